/*
 * Keeps one process-wide xorshift generator in file-level state and implements separate
 * mt19937-based objects that never touch it. Shared draws all go through NextUInt, so the order of
 * calls to value, Range and insideUnitCircle decides what each one returns. InitState resets the
 * state, the remembered seed and the cosmetic count together; CosmeticSeed reads only the last
 * two. SeededRandom funnels its bounded draws through Below, while NextDouble reads the engine
 * directly.
 */
#include "engine/math/Random.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

// Matches what InitState(0) leaves behind, so a run that never seeds still gets a fixed sequence.
Random::State g_state = Random::SeedState(0);
std::uint32_t g_seed = 0;
std::uint32_t g_cosmeticCount = 0;

} // namespace

Random::State Random::SeedState(int seed) {
    State s;
    s.s0 = static_cast<std::uint32_t>(seed);
    // Unsigned arithmetic wraps modulo 2^32. The added 1 matters for seed 0: s0 is 0 and s1
    // becomes 1, so no seed yields the all-zero state.
    s.s1 = 1812433253u * (s.s0 ^ (s.s0 >> 30)) + 1u;
    s.s2 = 1812433253u * (s.s1 ^ (s.s1 >> 30)) + 2u;
    s.s3 = 1812433253u * (s.s2 ^ (s.s2 >> 30)) + 3u;
    return s;
}

void Random::InitState(int seed) {
    g_state = SeedState(seed);
    g_seed = static_cast<std::uint32_t>(seed);
    g_cosmeticCount = 0;
}

int Random::CosmeticSeed() {
    // splitmix64 over the seed and the count: nearby inputs give unrelated seeds.
    std::uint64_t x = (static_cast<std::uint64_t>(g_seed) << 32 | ++g_cosmeticCount) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<int>(static_cast<std::uint32_t>(x ^ (x >> 31)));
}

Random::State Random::state() { return g_state; }

// Leaves g_seed and g_cosmeticCount alone, so restoring a saved state does not rewind the cosmetic
// seeds.
void Random::SetState(State state) {
    if (state.s0 == 0 && state.s1 == 0 && state.s2 == 0 && state.s3 == 0) state = SeedState(0);
    g_state = state;
}

std::uint32_t Random::NextUInt() {
    // The oldest word feeds t before the shift below overwrites it; s3 still holds its old value
    // when the new one is computed.
    std::uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

float Random::value() {
    // 23 bits over 2^23 - 1 steps, so both 0 and 1 are reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened because the difference may not fit an int. Range(-2, 3) has span 5, so remainders 0
    // to 4 map to -2 to 2. An empty range returns earlier and consumes no draw.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::Range(float min, float max) {
    // std::lerp gives exactly max at t = 1, which min + (max - min) * t may miss.
    return std::lerp(min, max, value());
}

Vector2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The square root spreads points evenly by area: a quarter of the draws lie below 0.25 and
    // land within radius 0.5, which covers a quarter of the disc.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

SeededRandom::SeededRandom() : SeededRandom(EntropySeed()) {}

SeededRandom::SeededRandom(int seed) : engine_(static_cast<std::uint32_t>(seed)) {}

// The bound must not be zero, since it is a divisor; callers return early on empty ranges.
std::uint64_t SeededRandom::Below(std::uint64_t bound) {
    // Rejection sampling over 64 random bits: no modulo bias.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
    for (;;) {
        // Separate statements fix which engine output becomes the high half; operands of a single
        // expression could be evaluated in either order.
        const std::uint64_t hi = engine_();
        const std::uint64_t lo = engine_();
        const std::uint64_t r = (hi << 32) | lo;
        if (r < limit) return r % bound;
    }
}

int SeededRandom::Next() { return static_cast<int>(Below(2147483647u)); }

int SeededRandom::Next(int max) { return Next(0, max); }

int SeededRandom::Next(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

std::int64_t SeededRandom::NextInt64(std::int64_t min, std::int64_t max) {
    if (max <= min) return min;
    // Unsigned subtraction holds even the widest span, 2^64 - 1, where a signed one would
    // overflow.
    const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + Below(span));
}

double SeededRandom::NextDouble() {
    // Keeps 27 bits here and 26 below, joined as a * 2^26 + b and divided by 2^53. The largest
    // result is (2^53 - 1) / 2^53, still under 1.
    const std::uint32_t a = engine_() >> 5;
    const std::uint32_t b = engine_() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

int SeededRandom::EntropySeed() {
    static std::atomic<std::uint32_t> counter{0};
    std::uint32_t device = 0;
    try {
        std::random_device rd;
        device = rd();
    } catch (...) {
        // No entropy source: the clock and the counter still make seeds differ.
    }
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::uint64_t x = ticks ^ (static_cast<std::uint64_t>(device) << 32) ^
                      (static_cast<std::uint64_t>(counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull);
    // splitmix64 finaliser spreads nearby inputs over all bits.
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<int>(static_cast<std::uint32_t>(x));
}

} // namespace engine
