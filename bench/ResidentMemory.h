#pragma once
// The process's resident memory, for the benchmarks' memory-growth lines.
#include <unistd.h>

#include <fstream>

inline double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}
