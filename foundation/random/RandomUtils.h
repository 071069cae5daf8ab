#pragma once
// Random draws of the framework: repeatable sequences kept per integer seed on
// the engine's one global generator (its state is swapped in and out around
// each seeded draw), unseeded draws, draws from a caller's generator object, a
// biased coin flip, random elements and indexes, weighted choice, random
// vectors and test data, and random nicknames.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tolvane {

class NameGenerator;

class RandomUtils {
public:
    // One repeatable sequence: where the seed's draws stand.
    class TVRandom {
    public:
        explicit TVRandom(int seed);
        TVRandom(const TVRandom&) = default;
        TVRandom& operator=(const TVRandom&) = default;
        ~TVRandom();

        // Starts the sequence over. The global generator is left as it was,
        // so whatever sequence it holds now is not disturbed.
        void Init();
        // state := the global generator's state.
        void SaveState();

        int seed = 0;
        engine::Random::State state;
    };

    // Samples of the nickname's two parts (comma-separated).
    static constexpr std::string_view FIRST_NAME_SAMPLES =
        "captain,major,doctor,baron,duke,count,lady,sir,chief,master,lord,general,agent,professor,marshal,"
        "swift,silent,brave,lucky,mighty,crazy,happy,sneaky,golden,crimson,frosty,dizzy,jolly,clever,wild,"
        "noble,rusty,stormy,sunny,tiny,grumpy,falcon,tiger,rocket,pirate,ninja,wizard,knight,panda,dragon,"
        "comet,thunder,cactus,muffin,badger,otter,raven,wolf,fox,spark,blaze,ember,river,pixel,turbo,nova,"
        "oliver,sophie,max,leo,emma,lucas,mia,noah,ruby,jack,smith,jones,taylor,brown,walker,parker,baker,"
        "turner,ninja,McKay,LeBlanc,ox,jo,al,ed,io,oz,ty,bo,42,99,07,777,101,360,500,<3,^^,~~~,-=-,+_+";
    static constexpr std::string_view SECOND_NAME_SAMPLES =
        "bear,cat,dog,fish,bird,frog,star,moon,sun,king,queen,boss,hero,chef,cake,pie,bean,rock,wave,leaf,"
        "pilot,rider,hunter,runner,rambler,dash,bolt,jet,kid,pal,buddy,champ,legend,sam,tom,ann,kim,zoe,ben,"
        "lily,ella,finn,ivy,amy,joe,dan,77,12,123,007,365,404,808,999,2000,:-)";

    // --- sequences ---------------------------------------------------------------
    // Makes the seed's sequence when it has none; true when it was made.
    static bool CheckAddSeed(int seed);
    // Makes or restarts the seed's sequence: its next draw is its first.
    static void InitState(int seed);
    // Saves the global generator's state into the sequence that holds it.
    static void SaveCurrentState();

    // --- seeded draws ------------------------------------------------------------
    static int Range(int seed, int min, int max);       // [min, max)
    static float Range(int seed, float min, float max); // [min, max]
    static float Value(int seed);                       // [0, 1]
    // On a sequence; a null sequence gives the unseeded draw.
    static int Range(TVRandom* sequence, int min, int max);
    static float Range(TVRandom* sequence, float min, float max);
    static float Value(TVRandom* sequence);

    // --- unseeded draws (seeded sequences are not disturbed) ----------------------
    static int Range(int min, int max);       // [min, max)
    static float Range(float min, float max); // [min, max]
    static float Value();                     // [0, 1]

    // --- draws from a caller's generator ------------------------------------------
    static int Range(engine::SeededRandom& rng, int min, int max); // [min, max)
    static float Range(engine::SeededRandom& rng, float min, float max);
    static float NextFloat(engine::SeededRandom& rng); // [0, 1)
    static float Value(engine::SeededRandom& rng);     // [0, 1)

    // --- straight from the global generator in its current state -----------------
    static engine::Vector3 Range(engine::Vector3 minRange, engine::Vector3 maxRange);
    static engine::Vector2 Range(engine::Vector2 minRange, engine::Vector2 maxRange);

    // false for 0, true for 1; outside [0, 1] the value is clamped and an error logged.
    static bool FlipACoin(float headsFavour = 0.5f);
    // Flips and runs the action of the outcome; both actions are required
    // (std::invalid_argument otherwise, before anything is drawn).
    static bool FlipACoin(const std::function<void()>& OnHeadsAction, const std::function<void()>& OnTailsAction,
                          float headsFavour = 0.5f);
    static bool FlipACoin(engine::SeededRandom& rng, float headsFavour = 0.5f);

    // A uniformly chosen element; std::out_of_range for an empty collection.
    template <class C> static auto GetRandom(const C& data) -> std::remove_cvref_t<decltype(*std::begin(data))> {
        return PickAt(data, engine::Random::Range(0, Size(data)));
    }
    template <class C>
    static auto GetRandom(const C& data, engine::SeededRandom& rng)
        -> std::remove_cvref_t<decltype(*std::begin(data))> {
        return PickAt(data, rng.Next(0, Size(data)));
    }
    // An index in [0, count); 0 for an empty collection.
    template <class C> static int GetRandomIndex(const C& data) { return engine::Random::Range(0, Size(data)); }
    template <class C> static int GetRandomIndex(const C& data, engine::SeededRandom& rng) {
        return rng.Next(0, Size(data));
    }

    // length integers in [min, max); empty for a length of 0 or less.
    static std::vector<int> GetRandomIntList(int length, int min, int max);
    static std::vector<int> GetRandomIntListRandomLength(int minLength, int maxLength, int min, int max);
    // length distinct keys in [minKey, maxKey), each with a value in
    // [minValue, maxValue). A length above the number of distinct keys is
    // cut to it (and logged) instead of drawing for ever.
    static std::map<int, int> GetRandomIntDictionary(int length, int minKey, int maxKey, int minValue, int maxValue);
    static std::map<int, int> GetRandomIntDictionaryRandomLength(int minLength, int maxLength, int minKey, int maxKey,
                                                                 int minValue, int maxValue);

    // A key chosen with probability weight / total, walking the entries in
    // the container's order, on a new generator made from seed. Entries of
    // weight 0 or less are never chosen; with no positive weight the result
    // is T's default value. Works with std::map, std::vector<std::pair>, ...
    template <class M> static auto WeightedRandom(const M& dict, int seed) {
        using T = std::remove_cvref_t<decltype(std::begin(dict)->first)>;
        std::int64_t total = 0;
        for (const auto& [key, weight] : dict) {
            if (weight > 0) total += static_cast<std::int64_t>(weight);
        }
        if (total <= 0) {
            if (std::begin(dict) != std::end(dict)) {
                engine::Log::Warning("[RandomUtils] WeightedRandom - no entry has a positive weight");
            }
            return T{};
        }
        engine::SeededRandom rng(seed);
        const std::int64_t r = rng.NextInt64(0, total);
        std::int64_t sum = 0;
        for (const auto& [key, weight] : dict) {
            if (weight <= 0) continue;
            sum += static_cast<std::int64_t>(weight);
            if (sum > r) return T(key);
        }
        return T{};
    }
    // The same with a fresh seed for each call.
    template <class M> static auto WeightedRandom(const M& dict) {
        return WeightedRandom(dict, engine::SeededRandom::EntropySeed());
    }

    // A nickname of two invented parts (the second in about half of the
    // cases); the first part alone when both would exceed length.
    static std::string GetRandomName(int length);

    // Forgets every sequence and the nickname generators (tests).
    static void ResetForTests();

private:
    friend class TVRandom;

    template <class C> static int Size(const C& data) {
        return static_cast<int>(std::distance(std::begin(data), std::end(data)));
    }
    template <class C>
    static auto PickAt(const C& data, int index) -> std::remove_cvref_t<decltype(*std::begin(data))> {
        if (index < 0 || index >= Size(data)) throw std::out_of_range("[RandomUtils] GetRandom - empty collection");
        auto it = std::begin(data);
        std::advance(it, index);
        return *it;
    }

    static TVRandom& Sequence(int seed);
    // Seeded draw: swap the sequence's state in, draw, save it back.
    template <class F> static auto Seeded(TVRandom& sequence, F draw) {
        EnterSequence(sequence);
        auto result = draw();
        sequence.SaveState();
        return result;
    }
    // Unseeded draw: park the sequence that holds the generator, bring back
    // the free-running state.
    template <class F> static auto Unseeded(F draw) {
        LeaveSequence();
        return draw();
    }
    static void EnterSequence(TVRandom& sequence);
    static void LeaveSequence();
    static void Forget(const TVRandom* sequence);
};

} // namespace Tolvane
