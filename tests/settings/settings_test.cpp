/*
 * Exercises loading and saving of darts.ini in a temporary working directory: the values used when
 * the file, a key or a usable number is absent, the text a save writes, and the X01 rules derived
 * from the settings. Round trips go through loadSettings, a change to some members and
 * saveSettings, then reset the object before loading again, so that what is checked came from the
 * file and not from memory.
 */
#include "settings/settings.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/settings_keys.h"
#include "support/headless.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startHeadless();
    }

    TempWorkDir dir;
    // What is loaded and saved.
    Settings settings;
};

// The expected numbers are written out rather than taken from Settings(), so a changed initialiser
// fails here. Rims are left out, which lets tests that load a changed rim use this too.
void expectDefaults(const Settings& s)
{
    EXPECT_EQ(640, s.w);
    EXPECT_EQ(480, s.h);
    EXPECT_EQ(32, s.bpp);
    EXPECT_EQ(0, s.fullscreen);
    EXPECT_EQ(50, s.fps);
    EXPECT_EQ(2, s.difficulty);
    EXPECT_EQ(501, s.maxPoints);
    EXPECT_EQ(0, s.doubleIn);
    EXPECT_EQ(0, s.doubleOut);
}

const int defaultRims[6] = {3, 7, 48, 53, 88, 93};

}  // namespace

TEST_F(SettingsTest, MissingFileGivesCompiledInValuesAndTheDefaultRims)
{
    loadSettings("darts.ini", settings);
    expectDefaults(settings);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(defaultRims[i], settings.rims[i]) << "rim" << i + 1;
}

// The rims' defaults live in the initialisers, so a board made without loading any
// file (the asset generator's pad) has them; loading starts them afresh all the same.
TEST_F(SettingsTest, RimsStartFromTheirDefaultsWithOrWithoutLoading)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(defaultRims[i], settings.rims[i]) << "rim" << i + 1;
    // 60 is no rim's default, so a rim that loading left alone would show below.
    for (int& rim : settings.rims)
        rim = 60;
    loadSettings("darts.ini", settings);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(defaultRims[i], settings.rims[i]) << "rim" << i + 1;
}

TEST_F(SettingsTest, AFileWithOnlyOneRimChangesThatRimAlone)
{
    dir.write("darts.ini", "[BOARD]\nrim6 = 90\n");
    loadSettings("darts.ini", settings);
    expectDefaults(settings);
    EXPECT_EQ(90, settings.rims[5]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(defaultRims[i], settings.rims[i]);
}

TEST_F(SettingsTest, EveryKeyIsReadFromItsSection)
{
    // Every value differs from its default, so a key that isn't read is noticed. The 2 for
    // doubleOut also shows that the number is kept as written, not reduced to 1.
    dir.write("darts.ini", "[GENERAL]\nw = 800\nh = 600\nbpp = 16\nfullscreen = 1\nfps = 60\n"
                           "[GAME]\ndifficulty = 4\nmaxPoints = 701\ndoubleIn = 1\ndoubleOut = 2\n"
                           "[BOARD]\nrim1 = 1\nrim2 = 2\nrim3 = 3\nrim4 = 4\nrim5 = 5\nrim6 = 6\n");
    loadSettings("darts.ini", settings);
    EXPECT_EQ(800, settings.w);
    EXPECT_EQ(600, settings.h);
    EXPECT_EQ(16, settings.bpp);
    EXPECT_EQ(1, settings.fullscreen);
    EXPECT_EQ(60, settings.fps);
    EXPECT_EQ(4, settings.difficulty);
    EXPECT_EQ(701, settings.maxPoints);
    EXPECT_EQ(1, settings.doubleIn);
    EXPECT_EQ(2, settings.doubleOut);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(i + 1, settings.rims[i]);
}

TEST_F(SettingsTest, AKeyInTheWrongSectionIsNotRead)
{
    dir.write("darts.ini", "[GAME]\nw = 1024\n[GENERAL]\nmaxPoints = 301\n");
    loadSettings("darts.ini", settings);
    EXPECT_EQ(640, settings.w);
    EXPECT_EQ(501, settings.maxPoints);
}

// A file with one key, that key's name and the value expected after loading. Some rows hold
// acceptable values, to mark where the range ends.
struct BadValue {
    const char* file;
    const char* key;
    int expected;
};

// Walks the key table for the name and reads the member through the entry's field. The section
// isn't compared, so this relies on names being unique across sections. An unknown name fails the
// test, and the 0 returned is only a filler.
int valueOf(Settings& s, const char* key)
{
    for (int k = 0; k < SETTINGS_KEY_COUNT; ++k) {
        if (std::string(SETTINGS_KEYS[k].name) == key)
            return SETTINGS_KEYS[k].field(s);
    }
    ADD_FAILURE() << "no key " << key;
    return 0;
}

// Each BadValue row runs as a test with its own fixture, so a rejected value must leave the
// default and not a value from another row.
class SettingsBadValueTest : public SettingsTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(SettingsBadValueTest, KeepsAValueTheGameCanUse)
{
    dir.write("darts.ini", GetParam().file);
    loadSettings("darts.ini", settings);
    EXPECT_EQ(GetParam().expected, valueOf(settings, GetParam().key)) << GetParam().file;
}

// The rows probe the accepted ranges. fps takes 1 and 1000 but not 0 or 5000000; difficulty takes
// -3 but falls back to 2 at -4. rim1 may be 0 while rim2 may not, and rim6 takes 100 but returns
// to 93 at 101. Text such as 12x, an empty value and 99999999999, too large for an int, count as
// unusable, while the space after 301 does no harm.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsBadValueTest,
    ::testing::Values(
        BadValue{"[GENERAL]\nfps = 0\n", "fps", 50}, BadValue{"[GENERAL]\nfps = -20\n", "fps", 50},
        BadValue{"[GENERAL]\nfps = 5000000\n", "fps", 50},
        BadValue{"[GENERAL]\nfps = 1\n", "fps", 1},
        BadValue{"[GENERAL]\nfps = 1000\n", "fps", 1000},
        BadValue{"[GAME]\ndifficulty = -4\n", "difficulty", 2},
        BadValue{"[GAME]\ndifficulty = -9\n", "difficulty", 2},
        BadValue{"[GAME]\ndifficulty = -3\n", "difficulty", -3},
        BadValue{"[GAME]\ndifficulty = 7\n", "difficulty", 7},
        BadValue{"[GENERAL]\nw = abc\n", "w", 640}, BadValue{"[GENERAL]\nh = 12x\n", "h", 480},
        BadValue{"[GENERAL]\nh = \n", "h", 480},
        BadValue{"[GAME]\nmaxPoints = 99999999999\n", "maxPoints", 501},
        BadValue{"[GAME]\nmaxPoints = 301 \n", "maxPoints", 301},
        BadValue{"[GAME]\nmaxPoints = -12\n", "maxPoints", -12},
        // Rims that crashed, froze or overflowed the painting keep their default.
        BadValue{"[BOARD]\nrim1 = -100\n", "rim1", 3}, BadValue{"[BOARD]\nrim1 = -1\n", "rim1", 3},
        BadValue{"[BOARD]\nrim5 = -100\n", "rim5", 88},
        BadValue{"[BOARD]\nrim6 = -2147483648\n", "rim6", 93},
        BadValue{"[BOARD]\nrim2 = 2147483647\n", "rim2", 7},
        BadValue{"[BOARD]\nrim4 = -2147483647\n", "rim4", 53},
        BadValue{"[BOARD]\nrim6 = 900000000\n", "rim6", 93},
        BadValue{"[BOARD]\nrim3 = 100000000\n", "rim3", 48},
        BadValue{"[BOARD]\nrim6 = 101\n", "rim6", 93}, BadValue{"[BOARD]\nrim2 = 0\n", "rim2", 7},
        // The edges of the range, and rims out of order, are taken as they are.
        BadValue{"[BOARD]\nrim1 = 0\n", "rim1", 0}, BadValue{"[BOARD]\nrim2 = 1\n", "rim2", 1},
        BadValue{"[BOARD]\nrim6 = 100\n", "rim6", 100},
        BadValue{"[BOARD]\nrim6 = 50\n", "rim6", 50},
        BadValue{"[BOARD]\nrim1 = 100\n", "rim1", 100}));

TEST_F(SettingsTest, SavingWritesAllFifteenKeysInTheirOrder)
{
    loadSettings("darts.ini", settings);
    settings.maxPoints = 701;
    settings.doubleOut = 1;
    ASSERT_TRUE(saveSettings("darts.ini", settings).ok());

    const std::string text = dir.read("darts.ini");
    const char* const order[] = {
        "[GENERAL]",      "w = 640",   "h = 480",        "bpp = 32",        "fps = 50",
        "fullscreen = 0", "[GAME]",    "difficulty = 2", "maxPoints = 701", "doubleIn = 0",
        "doubleOut = 1",  "[BOARD]",   "rim1 = 3",       "rim2 = 7",        "rim3 = 48",
        "rim4 = 53",      "rim5 = 88", "rim6 = 93"};
    size_t at = 0;
    for (const char* entry : order) {
        // Each search starts just past the previous hit, so an entry that exists only earlier in
        // the text isn't found and the order is checked too.
        const size_t found = text.find(entry, at);
        ASSERT_NE(std::string::npos, found) << entry << " missing or out of order in:\n" << text;
        at = found + 1;
    }
}

TEST_F(SettingsTest, WhatIsSavedIsReadBack)
{
    dir.write("darts.ini", "[BOARD]\nrim6 = 90\n");
    loadSettings("darts.ini", settings);
    settings.difficulty = 4;
    settings.doubleIn = 1;
    ASSERT_TRUE(saveSettings("darts.ini", settings).ok());

    settings = Settings();
    loadSettings("darts.ini", settings);
    EXPECT_EQ(4, settings.difficulty);
    EXPECT_EQ(1, settings.doubleIn);
    EXPECT_EQ(90, settings.rims[5]);
    EXPECT_EQ(88, settings.rims[4]);
}

TEST_F(SettingsTest, KeysMissingFromAFileWithoutBlankLinesLandInTheirOwnSections)
{
    // The file combines the awkward cases: an unusable fps, sections that lack keys and have no
    // blank line between them, an unknown key and an unknown section. The save has to add
    // maxPoints under [GAME] and w under [GENERAL], not at the end of the file, where they would
    // belong to [MINE].
    dir.write("darts.ini", "[GENERAL]\nfps = 0\n[GAME]\ndoubleIn = 1\n[BOARD]\nrim6 = 90\nextra = "
                           "5\n[MINE]\nkeep = yes\n");
    loadSettings("darts.ini", settings);
    settings.maxPoints = 701;
    settings.w = 800;
    ASSERT_TRUE(saveSettings("darts.ini", settings).ok());

    settings = Settings();
    loadSettings("darts.ini", settings);
    EXPECT_EQ(701, settings.maxPoints);
    EXPECT_EQ(800, settings.w);
    EXPECT_EQ(1, settings.doubleIn);
    EXPECT_EQ(90, settings.rims[5]);
    // These calls read the configuration Allegro holds after loadSettings, so they depend on that
    // call leaving darts.ini as the current one. They skip the range check: an fps of 0 still in
    // the file would appear as 0, where settings.fps would hide it as 50.
    EXPECT_EQ(50, get_config_int("GENERAL", "fps", 0))
        << "the value the game used, not the file's 0";
    EXPECT_EQ(5, get_config_int("BOARD", "extra", 0)) << "keys the game does not know are kept";
    EXPECT_STREQ("yes", get_config_string("MINE", "keep", ""));
    EXPECT_EQ(nullptr, get_config_string("BOARD", "maxPoints", nullptr));
}

TEST_F(SettingsTest, AFileWithEveryKeyIsUpdatedInPlaceWithItsComments)
{
    loadSettings("darts.ini", settings);
    ASSERT_TRUE(saveSettings("darts.ini", settings).ok());
    // The old text is read before write replaces the file, since arguments are evaluated before
    // the call. Every key is present now, so the save below has lines to change and none to add.
    dir.write("darts.ini", "# my settings\n" + dir.read("darts.ini"));
    loadSettings("darts.ini", settings);
    settings.difficulty = 0;
    ASSERT_TRUE(saveSettings("darts.ini", settings).ok());
    const std::string text = dir.read("darts.ini");
    EXPECT_NE(std::string::npos, text.find("# my settings"));
    EXPECT_NE(std::string::npos, text.find("difficulty = 0"));
}

TEST_F(SettingsTest, ASettingsPathThatIsADirectoryReadsAsMissingAndIsLeftAlone)
{
    ASSERT_TRUE(std::filesystem::create_directory("darts.ini"));
    loadSettings("darts.ini", settings);
    expectDefaults(settings);
    EXPECT_FALSE(saveSettings("darts.ini", settings).ok());
    EXPECT_TRUE(std::filesystem::is_directory("darts.ini"));
    // An empty directory shows that the failed save left no file inside it.
    EXPECT_TRUE(std::filesystem::is_empty("darts.ini"));
}

// Any value other than 0 switches a double rule on, as the file's readers have always taken it.
TEST(SettingsRules, TheRulesAreTheStartingScoreAndTheDoubleKeysOfTheSettingsGiven)
{
    struct Case {
        int maxPoints, doubleIn, doubleOut;
        bool in, out;
    };
    // The row with 7 and -1 rules out a test for exactly 1 or for greater than 0.
    const Case cases[] = {
        {501, 0, 0, false, false}, {301, 1, 0, true, false},  {701, 0, 1, false, true},
        {901, 7, -1, true, true},  {401, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        Settings chosen;
        chosen.maxPoints = c.maxPoints;
        chosen.doubleIn = c.doubleIn;
        chosen.doubleOut = c.doubleOut;
        const X01Rules rules = rulesOf(chosen);
        EXPECT_EQ(c.maxPoints, rules.maxPoints);
        EXPECT_EQ(c.in, rules.doubleIn) << c.doubleIn;
        EXPECT_EQ(c.out, rules.doubleOut) << c.doubleOut;
    }
}
