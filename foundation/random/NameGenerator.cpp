/*
 * Builds a letter-level Markov model from the sample words and grows new words from it. The
 * constructor cuts the list into upper-case samples and records which letters follow each window
 * of _order letters. NextName then calls Grow repeatedly until a capitalised result is long enough
 * and absent from _used. Each attempt advances _rnd, so with a fixed seed the same calls give the
 * same names.
 */
#include "foundation/random/NameGenerator.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Tolvane {

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

} // namespace

NameGenerator::NameGenerator(std::string_view sampleNames, int order, int minLength)
    : NameGenerator(sampleNames, order, minLength, engine::SeededRandom::EntropySeed()) {}

NameGenerator::NameGenerator(std::string_view sampleNames, int order, int minLength, int seed)
    : _rnd(seed), _order(std::max(order, 1)), _minLength(std::max(minLength, 1)) {
    std::size_t start = 0;
    // The <= lets the text after the last comma, even an empty one, get its own pass; start then
    // becomes size + 1 and ends the loop.
    while (start <= sampleNames.size()) {
        const std::size_t comma = std::min(sampleNames.find(',', start), sampleNames.size());
        std::string entry(engine::text::TrimSpace(sampleNames.substr(start, comma - start)));
        std::transform(entry.begin(), entry.end(), entry.begin(), Upper);
        // A shorter entry has no window with a letter after it. With order 2, "OX" is dropped and
        // "CAT" is kept for its one step, CA to T.
        if (entry.size() >= static_cast<std::size_t>(_order) + 1) _samples.push_back(std::move(entry));
        start = comma + 1;
    }
    const auto order_ = static_cast<std::size_t>(_order);
    for (const std::string& sample : _samples) {
        // Followers are stored with repeats, so a frequent letter is drawn more often. With order
        // 2, "BEAR" adds A under BE and R under EA.
        for (std::size_t p = 0; p + order_ < sample.size(); ++p) {
            _chains[sample.substr(p, order_)].push_back(sample[p + order_]);
        }
    }
}

char NameGenerator::GetLetter(std::string_view token) {
    const auto it = _chains.find(token);
    if (it == _chains.end() || it->second.empty()) return '?';
    return it->second[static_cast<std::size_t>(_rnd.Next(0, static_cast<int>(it->second.size())))];
}

// Needs at least one sample, which NextName checks first. The chosen sample supplies the opening
// window and the maximum length.
std::string NameGenerator::Grow() {
    const std::string& sample = _samples[static_cast<std::size_t>(_rnd.Next(0, static_cast<int>(_samples.size())))];
    const auto order_ = static_cast<std::size_t>(_order);
    const int startRange = static_cast<int>(sample.size() - order_);
    std::string name = sample.substr(static_cast<std::size_t>(_rnd.Next(0, startRange)), order_);
    while (name.size() < sample.size()) {
        const auto it = _chains.find(std::string_view(name).substr(name.size() - order_));
        // A window seen only at the end of samples has no followers, so a name can end short of
        // its sample's length.
        if (it == _chains.end()) break;
        name.push_back(it->second[static_cast<std::size_t>(_rnd.Next(0, static_cast<int>(it->second.size())))]);
    }
    return Capitalise(name);
}

std::string NameGenerator::Capitalise(const std::string& name) {
    if (name.empty()) return name;
    // Without a space the first letter is left alone, as the constructor already made it upper
    // case.
    if (name.find(' ') == std::string::npos) {
        std::string out = name;
        std::transform(out.begin() + 1, out.end(), out.begin() + 1, Lower);
        return out;
    }
    std::string out;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t space = std::min(name.find(' ', start), name.size());
        std::string piece = name.substr(start, space - start);
        start = space + 1;
        if (piece.empty()) continue;
        if (piece.size() == 1) {
            piece[0] = Upper(piece[0]);
        } else {
            std::transform(piece.begin() + 1, piece.end(), piece.begin() + 1, Lower);
        }
        if (!out.empty()) out.push_back(' ');
        out += piece;
    }
    return out;
}

std::string NameGenerator::NextName() {
    if (_samples.empty()) {
        engine::Log::Error("[NameGenerator] NextName - no sample of at least {0} letters", _order + 1);
        return {};
    }
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        std::string name = Grow();
        if (static_cast<int>(name.size()) < _minLength) continue;
        // The capitalised text is what is remembered; a repeat costs one attempt.
        if (!_used.insert(name).second) continue;
        return name;
    }
    engine::Log::Error("[NameGenerator] NextName - no new name after {0} tries ({1} handed out); call Reset",
                       MAX_ATTEMPTS, static_cast<int>(_used.size()));
    return {};
}

} // namespace Tolvane
