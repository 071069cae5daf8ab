// The localisation service serves the foundation's term texts once the program starts.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "foundation/text/TermTexts.h"
#include "services/localization/LocalizeUtils.h"

namespace {

TEST(LocalizeTerms, FoundationTermsAreFormattedByTheService) {
    engine::LogCapture capture;
    EXPECT_EQ(Tolvane::TermTexts::Format("{0}m", 4), "4m");
    // A faulty term is the service's error, logged in its words, with the term shown.
    EXPECT_EQ(Tolvane::TermTexts::Format("{1} left", 5), "{1} left");
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "LocalizeUtils:LocalizeFormat - FormatException at term={1} left"));
}

} // namespace
