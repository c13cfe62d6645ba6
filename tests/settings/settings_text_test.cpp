#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/headless.h"

namespace {

// The lines of a text, split at "\n" with a "\r" before it kept.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

int count(const std::vector<std::string>& lines, const std::string& line)
{
    int n = 0;
    for (const std::string& l : lines)
        n += l == line;
    return n;
}

struct RoundTrip {
    std::string label;
    std::string file;
    std::vector<std::string> kept;  // lines that must come back exactly
    int w;                          // what the game reads for w after the round trip
};

std::vector<RoundTrip> roundTrips()
{
    return {
        {"a section name in other case", "[game]\nmaxPoints = 301\n", {"[game]"}, 640},
        {"a key name in other case",
         "[GAME]\nMAXPOINTS = 301\n[general]\nW = 800\n",
         {"[GAME]", "[general]"},
         800},
        {"a section in double brackets", "[[GENERAL]]\nw = 3\n", {"[[GENERAL]]", "w = 3"}, 640},
        {"comments, notes and a section of the player's own",
         "# mine\n[GAME]\nmaxPoints = 301\n; note\n[MINE]\nkeep = yes\nmaxPoints = 5\n",
         {"# mine", "; note", "[MINE]", "keep = yes", "maxPoints = 5"},
         640},
        {"CR LF line ends",
         "# mine\r\n[GAME]\r\nmaxPoints = 301\r\n[BOARD]\r\nrim6 = 90\r\n",
         {"# mine\r", "[GAME]\r", "maxPoints = 701\r", "[BOARD]\r", "rim6 = 90\r"},
         640},
        {"a key twice: the first is the game's",
         "[GAME]\nmaxPoints = 301\nmaxPoints = 901\n",
         {"maxPoints = 701", "maxPoints = 901"},
         640},
        {"a key in the second block of its section",
         "[GAME]\nx = 1\n[BOARD]\nrim6 = 90\n[GAME]\nmaxPoints = 301\n",
         {"x = 1", "rim6 = 90", "maxPoints = 701"},
         640},
        {"bytes above 127 in the player's lines",
         "[GAME]\nname = caf\xe9\nmaxPoints = 301\n\x80\xff\n",
         {"name = caf\xe9", "\x80\xff"},
         640},
        {"no line break at the end", "[BOARD]\nrim6 = 90", {"[BOARD]", "rim6 = 90"}, 640},
        {"keys before any section are not the game's",
         "w = 800\n[GENERAL]\nh = 600\n",
         {"w = 800", "h = 600"},
         640},
        {"a bracket the library does not take for a section",
         "[GENERAL\nw = 800\n",
         {"[GENERAL", "w = 800"},
         640},
    };
}

}  // namespace

// Loading, choosing in the menu and saving keeps the choice, every value the game read,
// and every line the game does not own; the names match as the library matches them.
TEST(SettingsText, loadSaveLoadKeepsTheValuesAndEveryOtherLine)
{
    startHeadless();
    for (const RoundTrip& c : roundTrips()) {
        SCOPED_TRACE(c.label);
        TempWorkDir dir;
        dir.write("darts.ini", c.file);
        Settings settings;
        loadSettings("darts.ini", settings);
        const Settings loaded = settings;
        settings.maxPoints = 701;
        settings.doubleOut = 1;
        ASSERT_TRUE(saveSettings("darts.ini", settings).ok());
        const std::string after = dir.read("darts.ini");

        settings = Settings();
        loadSettings("darts.ini", settings);
        EXPECT_EQ(701, settings.maxPoints) << after;
        EXPECT_EQ(1, settings.doubleOut);
        EXPECT_EQ(c.w, settings.w);
        EXPECT_EQ(loaded.rims[5], settings.rims[5]);
        const std::vector<std::string> lines = linesOf(after);
        for (const std::string& line : c.kept)
            EXPECT_EQ(1, count(lines, line)) << "'" << line << "' in:\n" << after;
        EXPECT_EQ(foreignEntries(c.file), foreignEntries(after));
    }
}

// Without a file the game writes what the library itself would have written.
TEST(SettingsText, aFreshFileHasTheLibrarysLayout)
{
    startHeadless();
    EXPECT_EQ("[GENERAL]\nw = 640\nh = 480\nbpp = 32\nfps = 50\nfullscreen = 0\n\n"
              "[GAME]\ndifficulty = 2\nmaxPoints = 501\ndoubleIn = 0\ndoubleOut = 0\n\n"
              "[BOARD]\nrim1 = 3\nrim2 = 7\nrim3 = 48\nrim4 = 53\nrim5 = 88\nrim6 = 93\n",
              withSettings("", Settings()));
}

// A missing key joins the first block of its section, after its last line, so the next
// section's heading still comes after it.
TEST(SettingsText, aMissingKeyJoinsItsSection)
{
    startHeadless();
    const std::string text =
        withSettings("[GAME]\ndoubleIn = 1\n\n[BOARD]\nrim6 = 90\n", Settings());
    EXPECT_NE(std::string::npos, text.find("[GAME]\ndoubleIn = 0\ndifficulty = 2\nmaxPoints = 501\n"
                                           "doubleOut = 0\n\n[BOARD]\nrim6 = 93\nrim1 = 3\n"))
        << text;
}
