/*
 * Lets many repeatable sequences share the engine's single global generator by swapping its state.
 * A seeded draw loads the sequence's saved state, draws and saves the new state, while g_current
 * remembers whose state stays loaded. An unseeded draw goes through LeaveSequence first, which
 * brings the free-running state back. Vector ranges, coin flips without an rng, lists and
 * dictionaries use whatever state is loaded, so right after a seeded draw they continue that
 * seed's sequence. The shared state has no locking, so calls must not overlap between threads.
 */
#include "foundation/random/RandomUtils.h"

#include <algorithm>

#include "foundation/random/NameGenerator.h"

namespace Tolvane {

namespace {

using engine::Random;

// The sequence whose state the global generator holds, or null while it runs
// free. Plain globals: sequences may be destroyed during static teardown.
RandomUtils::TVRandom* g_current = nullptr;
// The free-running state, parked while a sequence holds the generator.
Random::State g_freeState;
// g_freeState may be restored only once this is true, that is, after a sequence has taken over
// from the free-running generator.
bool g_haveFreeState = false;
// The free-running state is taken from entropy once, at the first unseeded draw.
bool g_freeSeeded = false;

// Map nodes keep their address when other seeds are added, which g_current and the references
// returned by Sequence rely on.
std::map<int, RandomUtils::TVRandom>& Sequences() {
    static std::map<int, RandomUtils::TVRandom> sequences;
    return sequences;
}

struct NameGenerators {
    std::unique_ptr<NameGenerator> first;
    std::unique_ptr<NameGenerator> second;
};

NameGenerators& Names() {
    static NameGenerators names;
    return names;
}

// A new name, or after every reachable one was handed out, a repeat: the
// nickname must not come back empty.
std::string NextOrRepeat(NameGenerator& generator) {
    std::string name = generator.NextName();
    if (name.empty()) {
        engine::Log::Warning("[RandomUtils] GetRandomName - name parts ran out, allowing repeats");
        generator.Reset();
        name = generator.NextName();
    }
    return name;
}

} // namespace

RandomUtils::TVRandom::TVRandom(int seed_) : seed(seed_), state(Random::SeedState(seed_)) {}

// Without this, g_current would go on pointing at a destroyed sequence. Destroying a mere copy
// changes nothing, because Forget compares addresses.
RandomUtils::TVRandom::~TVRandom() { RandomUtils::Forget(this); }

void RandomUtils::TVRandom::Init() {
    state = Random::SeedState(seed);
    // When this sequence holds the generator, restart the generator too, or
    // the next save would write the old position back.
    if (g_current == this) Random::SetState(state);
}

void RandomUtils::TVRandom::SaveState() { state = Random::state(); }

bool RandomUtils::CheckAddSeed(int seed) { return Sequences().try_emplace(seed, seed).second; }

void RandomUtils::InitState(int seed) {
    // A sequence just made already stands at its start, so only an existing one needs Init.
    if (!CheckAddSeed(seed)) Sequence(seed).Init();
}

// Draws made straight from the global generator move it but not the stored state of the sequence
// that holds it. Unless that position is saved here or by LeaveSequence, the next EnterSequence
// loads an older one. Does nothing while the generator runs free.
void RandomUtils::SaveCurrentState() {
    if (g_current) g_current->SaveState();
}

RandomUtils::TVRandom& RandomUtils::Sequence(int seed) { return Sequences().try_emplace(seed, seed).first->second; }

void RandomUtils::EnterSequence(TVRandom& sequence) {
    // The free state is parked only when coming from free running. On a switch from one sequence
    // to another the generator holds a seeded state, which must not overwrite the parked one.
    if (!g_current) {
        g_freeState = Random::state();
        g_haveFreeState = true;
    }
    Random::SetState(sequence.state);
    g_current = &sequence;
}

void RandomUtils::LeaveSequence() {
    if (g_current) {
        // The save must come before SetState, which overwrites the position being saved.
        g_current->SaveState();
        g_current = nullptr;
        if (g_haveFreeState) Random::SetState(g_freeState);
    }
    // Runs after the sequence was saved, so the entropy seeding replaces only the free-running
    // state and no sequence loses its place.
    if (!g_freeSeeded) {
        Random::InitState(engine::SeededRandom::EntropySeed());
        g_freeSeeded = true;
    }
}

// Unlike LeaveSequence it saves nothing, since the sequence is going away; it only hands the
// generator back to the free-running state.
void RandomUtils::Forget(const TVRandom* sequence) {
    if (g_current != sequence) return;
    g_current = nullptr;
    if (g_haveFreeState) Random::SetState(g_freeState);
}

int RandomUtils::Range(int seed, int min, int max) {
    CheckAddSeed(seed);
    return Range(&Sequence(seed), min, max);
}

float RandomUtils::Range(int seed, float min, float max) {
    CheckAddSeed(seed);
    return Range(&Sequence(seed), min, max);
}

float RandomUtils::Value(int seed) {
    CheckAddSeed(seed);
    return Value(&Sequence(seed));
}

int RandomUtils::Range(TVRandom* sequence, int min, int max) {
    if (!sequence) return Range(min, max);
    return Seeded(*sequence, [&] { return Random::Range(min, max); });
}

float RandomUtils::Range(TVRandom* sequence, float min, float max) {
    if (!sequence) return Range(min, max);
    return Seeded(*sequence, [&] { return Random::Range(min, max); });
}

float RandomUtils::Value(TVRandom* sequence) {
    if (!sequence) return Value();
    return Seeded(*sequence, [] { return Random::value(); });
}

int RandomUtils::Range(int min, int max) {
    return Unseeded([&] { return Random::Range(min, max); });
}

float RandomUtils::Range(float min, float max) {
    return Unseeded([&] { return Random::Range(min, max); });
}

float RandomUtils::Value() {
    return Unseeded([] { return Random::value(); });
}

int RandomUtils::Range(engine::SeededRandom& rng, int min, int max) { return rng.Next(min, max); }

// NextFloat stays below 1, yet rounding in the sum can still give max: for min 1 and max 2, 1 +
// 0.99999994 rounds to 2 in float.
float RandomUtils::Range(engine::SeededRandom& rng, float min, float max) { return min + (max - min) * NextFloat(rng); }

float RandomUtils::NextFloat(engine::SeededRandom& rng) {
    // Rounding to float can reach 1; keep the upper end open.
    const float v = static_cast<float>(rng.NextDouble());
    return v < 1.0f ? v : 0.99999994f;
}

float RandomUtils::Value(engine::SeededRandom& rng) { return NextFloat(rng); }

// The components are drawn in the order x, y, z; another order would change the vectors a given
// seed yields.
engine::Vector3 RandomUtils::Range(engine::Vector3 minRange, engine::Vector3 maxRange) {
    const float x = Random::Range(minRange.x, maxRange.x);
    const float y = Random::Range(minRange.y, maxRange.y);
    const float z = Random::Range(minRange.z, maxRange.z);
    return {x, y, z};
}

engine::Vector2 RandomUtils::Range(engine::Vector2 minRange, engine::Vector2 maxRange) {
    const float x = Random::Range(minRange.x, maxRange.x);
    const float y = Random::Range(minRange.y, maxRange.y);
    return {x, y};
}

bool RandomUtils::FlipACoin(float headsFavour) {
    if (headsFavour > 1.0f || headsFavour < 0.0f) {
        headsFavour = std::clamp(headsFavour, 0.0f, 1.0f);
        engine::Log::Error("[RandomUtils] Heads favour should be a number between 0 and 1.");
    }
    // The draw can be exactly 0, which would pass the <= test below, so a favour of 0 is settled
    // here. It also uses up no draw.
    if (headsFavour == 0.0f) return false;
    return Random::Range(0.0f, 1.0f) <= headsFavour;
}

bool RandomUtils::FlipACoin(const std::function<void()>& OnHeadsAction, const std::function<void()>& OnTailsAction,
                            float headsFavour) {
    if (!OnHeadsAction || !OnTailsAction) {
        throw std::invalid_argument("[RandomUtils] FlipACoin - both the heads and the tails action are required");
    }
    const bool heads = FlipACoin(headsFavour);
    if (heads) {
        OnHeadsAction();
    } else {
        OnTailsAction();
    }
    return heads;
}

bool RandomUtils::FlipACoin(engine::SeededRandom& rng, float headsFavour) {
    if (headsFavour > 1.0f || headsFavour < 0.0f) {
        headsFavour = std::clamp(headsFavour, 0.0f, 1.0f);
        engine::Log::Error("[RandomUtils] headsFavour should be a number between 0 and 1.");
    }
    if (headsFavour == 0.0f) return false;
    // The draw is below 1, so a favour of 1 always gives heads.
    return NextFloat(rng) <= headsFavour;
}

std::vector<int> RandomUtils::GetRandomIntList(int length, int min, int max) {
    std::vector<int> list;
    if (length <= 0) return list;
    list.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) list.push_back(Random::Range(min, max));
    return list;
}

std::vector<int> RandomUtils::GetRandomIntListRandomLength(int minLength, int maxLength, int min, int max) {
    // The length is drawn before the values and maxLength is exclusive: 2 and 5 give a list of 2,
    // 3 or 4 values.
    return GetRandomIntList(Random::Range(minLength, maxLength), min, max);
}

std::map<int, int> RandomUtils::GetRandomIntDictionary(int length, int minKey, int maxKey, int minValue, int maxValue) {
    std::map<int, int> dict;
    // Subtracts in 64 bits, as a range from -2000000000 to 2000000000 has 4000000000 keys, too
    // many for int. An inverted range counts as 0 keys and gives an empty map.
    const std::int64_t keys = std::max<std::int64_t>(0, static_cast<std::int64_t>(maxKey) - minKey);
    if (length > keys) {
        engine::Log::Error("[RandomUtils] GetRandomIntDictionary - length {0} is more than the {1} keys in [{2}, {3})",
                           length, keys, minKey, maxKey);
        length = static_cast<int>(keys);
    }
    // A key already present is drawn again without drawing a value. The cut above guarantees an
    // end, but filling a range completely takes many retries: the last free key out of 10 needs 10
    // draws on average. A negative length skips the loop.
    while (static_cast<int>(dict.size()) < length) {
        const int key = Random::Range(minKey, maxKey);
        if (dict.count(key) != 0) continue;
        dict.emplace(key, Random::Range(minValue, maxValue));
    }
    return dict;
}

std::map<int, int> RandomUtils::GetRandomIntDictionaryRandomLength(int minLength, int maxLength, int minKey, int maxKey,
                                                                   int minValue, int maxValue) {
    return GetRandomIntDictionary(Random::Range(minLength, maxLength), minKey, maxKey, minValue, maxValue);
}

// The letters come from the two generators' own entropy-seeded sequences, while the choice to add
// a second part uses the global generator. Seeding the global generator therefore repeats that
// choice, not the names.
std::string RandomUtils::GetRandomName(int length) {
    NameGenerators& names = Names();
    if (!names.first) {
        names.first = std::make_unique<NameGenerator>(FIRST_NAME_SAMPLES, 2, 6);
        names.second = std::make_unique<NameGenerator>(SECOND_NAME_SAMPLES, 2, 3);
    }
    const std::string first = NextOrRepeat(*names.first);
    const std::string second = Random::value() > 0.5f ? NextOrRepeat(*names.second) : std::string();
    // length decides only whether the second part is kept; the first is never cut and may itself
    // be longer. With length 10, "Dragon" and "Beard" make 11 letters, so "Dragon" is returned,
    // and "Beard" still counts as handed out.
    if (first.size() + second.size() > static_cast<std::size_t>(std::max(length, 0))) return first;
    return first + second;
}

void RandomUtils::ResetForTests() {
    // Goes first because destroying the sequence that holds the generator calls Forget, which
    // still needs g_haveFreeState to restore the free-running state.
    Sequences().clear();
    g_current = nullptr;
    g_haveFreeState = false;
    g_freeSeeded = false;
    Names().first.reset();
    Names().second.reset();
}

} // namespace Tolvane
