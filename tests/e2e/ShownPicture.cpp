// A picture of the English edition filled as the results screen fills it, in the terminal's
// UTF-8: for the end-to-end tests that compare other output with the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console.h"
#include "Edition.h"

std::string ShownPicture(std::string_view picture, const std::vector<double>& values) {
    const Outcome<std::string> filled = FormatPicture(
        picture, std::vector<PictureValue>(values.begin(), values.end()), EnglishEdition.pictures);
    EXPECT_EQ(NoError, filled.error);
    std::string text;
    for (const char c : filled.value) text += c == '\xDF' ? "\xEF\xBE\x9F" : std::string(1, c);
    return text;
}
