/*
 * Checks that EchoText returns texts of at most kEchoCharacters characters unchanged and cuts
 * longer ones to kEchoCharacters characters plus an ellipsis, counting characters rather than
 * bytes.
 */
#include "platform/MessageEcho.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageEcho, CutsLongTextsOnACharacterWithAnEllipsis) {
    const std::string forty(kEchoCharacters, 'a');
    std::string japanese;
    // This is kEchoCharacters + 1 characters of three UTF-8 bytes each, so the cut must land at 3
    // * kEchoCharacters bytes, on a character boundary.
    for (std::size_t i = 0; i < kEchoCharacters + 1; ++i)
        japanese += "日";
    struct {
        const char* what;
        std::string text;
        std::string echoed;
    } const cases[] = {
        {"empty", "", ""},
        {"short", "abc", "abc"},
        {"just fits", forty, forty},
        {"one over", forty + "b", forty + "…"},
        {"a megabyte", std::string(1 << 20, 'x'), std::string(kEchoCharacters, 'x') + "…"},
        {"three bytes a character", japanese, japanese.substr(0, 3 * kEchoCharacters) + "…"},
    };
    for (const auto& [what, text, echoed] : cases)
        EXPECT_EQ(EchoText(text), echoed) << what;
}

} // namespace
