#pragma once
// Crash tests: a forked child writes in a loop and reports each write it saw
// succeed through a pipe; the parent kills it with SIGKILL at a random moment
// and learns the last write the child had confirmed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace engine::testing {

// Runs `body(ackFd)` in a child (it must never return), waits for its first
// report, lets it go on for `delay`, kills it and returns its last report.
// Records a test failure and returns nothing when any step goes wrong.
template <class Ack>
std::optional<Ack> RunAndKill(const std::function<void(int ackFd)>& body, std::chrono::microseconds delay) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no pipe";
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "no fork";
        return std::nullopt;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        body(pipeFds[1]);
        _exit(5);
    }
    ::close(pipeFds[1]);
    Ack ack{};
    const bool started = ::read(pipeFds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack);
    if (started) std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    Ack next{};
    while (::read(pipeFds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) ack = next;
    ::close(pipeFds[0]);
    if (!started || !WIFSIGNALED(status)) {
        ADD_FAILURE() << "the child stopped by itself: " << status;
        return std::nullopt;
    }
    return ack;
}

} // namespace engine::testing
