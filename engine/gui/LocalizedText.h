#pragma once
// A text that localises itself: it shows the current language's translation of its
// term ("Category/term"; without a translation the bare term's, else the bare term
// itself) and follows every language change. The
// secondary term names the font a language wants; the toolkit draws one font, so it
// is kept for the data and not applied.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class FieldVisitor;

class LocalizedText : public Script {
public:
    const std::string& term() const { return term_; }
    // Sets the term and shows its translation at once.
    void SetTerm(std::string term);
    std::string secondaryTerm;

    // Writes the translation into the Text on this object.
    void Refresh();
    void VisitFields(FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string term_;
    EventToken languageToken_;
};

} // namespace engine
