/*
 * Checks how ShownName turns arbitrary bytes into text fit to show. The terminal form stays UTF-8,
 * while the window form has one byte per character and puts a question mark where a character has
 * no such byte. The second test covers cutting either form to a number of characters.
 */
#include "text/shown_name.h"

#include <gtest/gtest.h>

// Names that once reached the terminal raw: escapes cleared the screen and coloured the
// text, a newline broke the report's table, stray bytes printed as garbage.
TEST(ShownName, NothingATerminalActsOnGetsThrough)
{
    // Width counts characters after escaping: each ESC becomes the four characters \x1b, so the
    // red row is 4 + 3 + 4 + 4 + 3 = 18. Some literals are split because a hex escape would
    // otherwise swallow the digits or letters after it.
    const struct {
        const char* given;
        const char* terminal;
        const char* window;
        std::size_t width;
    } cases[] = {
        {"Ann", "Ann", "Ann", 3},
        {"Zo\xc3\xab", "Zo\xc3\xab", "Zo\xeb", 3},
        {"\x1b[2J\x1b[31mRed", "\\x1b[2J\\x1b[31mRed", "\\x1b[2J\\x1b[31mRed", 18},
        {"two\nlines\r", "two\\x0alines\\x0d", "two\\x0alines\\x0d", 16},
        {"bad\xff\xc3", "bad\xef\xbf\xbd\xef\xbf\xbd", "bad??", 5},
        {"over\xc0\xaflong", "over\xef\xbf\xbd\xef\xbf\xbdlong", "over??long", 10},
        {"c1\xc2\x9b" "31m", "c1\\x9b31m", "c1\\x9b31m", 9},
        {"\xe2\x80\xae" "desrever", "\\u202edesrever", "\\u202edesrever", 14},
        {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac", "??", 2},
        {"del\x7f", "del\\x7f", "del\\x7f", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const std::string terminal = ShownName::forTerminal(c.given);
        EXPECT_EQ(c.terminal, terminal);
        EXPECT_EQ(c.window, ShownName::forWindow(c.given));
        EXPECT_EQ(c.width, ShownName::width(terminal));
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative.
        for (unsigned char b : terminal)
            EXPECT_TRUE(b >= 0x20 && b != 0x7f) << "byte " << int(b);
    }
}

TEST(ShownName, CutBetweenCharacters)
{
    // The limit counts characters, not bytes: three of "Zoë Zoë" take four bytes. In the window
    // form the dots count too, so 8 leaves "Maxim" and three dots.
    const struct {
        const char* given;
        std::size_t characters;
        const char* limited;
        const char* window;  // forWindow in that many characters
    } cases[] = {
        {"Ann", 5, "Ann", "Ann"},
        {"Zo\xc3\xab Zo\xc3\xab", 3, "Zo\xc3\xab", "Zo\xeb"},
        {"Maximilian Longname", 8, "Maximili", "Maxim..."},
        {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", 2, "\xe6\x97\xa5\xe6\x9c\xac", "??"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(c.limited, ShownName::limited(c.given, c.characters));
        EXPECT_EQ(c.window, ShownName::forWindow(c.given, c.characters));
    }
    EXPECT_EQ(ShownName::MOST_CHARACTERS,
              ShownName::width(ShownName::limited(std::string(100, 'x'))));
}
