#pragma once
// The engine's process-wide pseudo-random generator (xorshift128, a state of
// four 32-bit words that can be read and written) and SeededRandom, a
// stand-alone generator object for code that keeps its own sequence.
// Both are for the main thread.
#include <cstdint>
#include <random>

#include "engine/math/Vector2.h"

namespace engine {

class Random {
public:
    struct State {
        std::uint32_t s0 = 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        std::uint32_t s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    // Restarts the generator from a seed: the same seed gives the same sequence.
    static void InitState(int seed);
    // The state InitState(seed) would set, without touching the generator.
    // Word 0 is the seed; words 1 to 3 follow the Mersenne-twister
    // initialisation w[i] = 1812433253 * (w[i-1] ^ (w[i-1] >> 30)) + i.
    static State SeedState(int seed);

    static State state();
    // An all-zero state would stick at zero; it is replaced by SeedState(0).
    static void SetState(State state);

    // In [0, 1], both ends included.
    static float value();
    // In [min, max): max excluded; min when max <= min.
    static int Range(int min, int max);
    // In [min, max], both ends included (either order).
    static float Range(float min, float max);
    // A point inside (or on) the unit circle.
    static Vector2 insideUnitCircle();

    // The next raw 32-bit output.
    static std::uint32_t NextUInt();

    // A seed for a cosmetic generator of its own (a sound's clip, a shake, scenery):
    // made from the last InitState seed and how many such seeds were handed out since,
    // never drawn from the shared sequence, so what is only seen or heard cannot change
    // the world, and the same seed still shows the same run.
    static int CosmeticSeed();
};

// A seeded generator object: Next(min, max) in [min, max) and NextDouble in
// [0, 1). Same seed, same sequence, on every platform (mt19937 with its own
// bounded draws, not the library's distributions).
class SeededRandom {
public:
    // Seeded from EntropySeed().
    SeededRandom();
    explicit SeededRandom(int seed);

    // In [0, 2^31 - 1).
    int Next();
    // In [0, max); 0 when max <= 0.
    int Next(int max);
    // In [min, max); min when max <= min.
    int Next(int min, int max);
    // In [min, max) over 64 bits; min when max <= min.
    std::int64_t NextInt64(std::int64_t min, std::int64_t max);
    // In [0, 1), 53 random bits.
    double NextDouble();

    // A seed that differs between calls and between runs: the system's
    // entropy source mixed with the clock and a call counter.
    static int EntropySeed();

private:
    std::uint64_t Below(std::uint64_t bound);

    std::mt19937 engine_;
};

} // namespace engine
