#pragma once
// Invents words that look like a list of sample words (a letter-level Markov
// chain over windows of `order` letters) and never hands out the same word
// twice until Reset.
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/math/Random.h"

namespace Tolvane {

class NameGenerator {
public:
    // Draws made for one name before NextName gives up on finding a new one.
    static constexpr int MAX_ATTEMPTS = 20000;

    // sampleNames: comma-separated words; order and minLength are raised to 1.
    // The generator's own sequence is seeded from the clock and entropy.
    NameGenerator(std::string_view sampleNames, int order, int minLength);
    // The same with a fixed seed, for repeatable sequences.
    NameGenerator(std::string_view sampleNames, int order, int minLength, int seed);

    // A name not handed out before and at least minLength long, capitalised.
    // When none is found within MAX_ATTEMPTS draws (the reachable names ran
    // out, or there are no samples) the error is logged and the text is empty.
    std::string NextName();
    // A letter drawn from the followers of token; '?' for an unseen token.
    char GetLetter(std::string_view token);
    // Forgets the handed-out names, so that they can come again.
    void Reset() { _used.clear(); }

    const std::vector<std::string>& samples() const { return _samples; }
    int order() const { return _order; }
    int minLength() const { return _minLength; }

private:
    static std::string Capitalise(const std::string& name);
    std::string Grow();

    std::map<std::string, std::vector<char>, std::less<>> _chains;
    std::vector<std::string> _samples;
    std::unordered_set<std::string> _used;
    engine::SeededRandom _rnd;
    int _order = 1;
    int _minLength = 1;
};

} // namespace Tolvane
