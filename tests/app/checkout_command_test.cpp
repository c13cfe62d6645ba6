/*
 * Runs printCheckout() on a temporary file, reads the output back as lines and compares the line
 * count and the first line with a table of cases; further lines must differ from the first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/checkout_command.h"

namespace {

std::vector<std::string> printedLines(int score, int darts, bool doubleOut)
{
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(printCheckout(out, score, darts, doubleOut), 0);
    // Reading shares the file position with writing, so it must go back to the start first.
    std::rewind(out);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out))
        text += buffer;
    std::fclose(out);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Case {
    int score;
    int darts;
    bool doubleOut;
    const char* first;
    size_t lines;
};

// The hint's route first, then up to two others, one a line; "no finish" alone otherwise.
TEST(CheckoutCommandTest, PrintsTheRouteAndAlternativesOrNoFinish)
{
    // The two cases of 50 with one dart differ only in doubleOut: the bull finishes only when no
    // double is needed. 181 is one above three treble 20s.
    const Case cases[] = {
        {40, 3, true, "D20", 3},        {100, 2, true, "T20 D20", 1}, {32, 1, true, "D16", 1},
        {121, 3, true, "BULL T13 D16", 3},
        {169, 3, true, "no finish", 1}, {50, 1, true, "no finish", 1},
        {50, 1, false, "BULL", 1},      {181, 3, false, "no finish", 1},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = printedLines(c.score, c.darts, c.doubleOut);
        // A wrong count stops the test here, as lines[0] below needs at least one line.
        ASSERT_EQ(lines.size(), c.lines) << c.score;
        EXPECT_EQ(lines[0], c.first) << c.score;
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_NE(lines[i], lines[0]) << c.score;
    }
}

}  // namespace
