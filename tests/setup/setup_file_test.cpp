/*
 * Checks the text form of a match setup without touching the disk. withSetup merges a setup into
 * existing text and parse reads one back, so the tests mostly run a value through both and compare
 * whole MatchSetup objects. The rest pin the rules for text written by hand: bad values fall back
 * to defaults one key at a time, the first key in the section wins, and lines the game does not
 * own stay in place.
 */
#include "setup/setup_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Gives the written fields values away from their defaults, so a key that is not saved or not read
// shows up as a difference in the round trip. The name holds "=" and "#" to prove that neither
// ends a value.
MatchSetup everythingChanged()
{
    MatchSetup setup;
    setup.players[0].name = "Ann = Lee #1";
    setup.players[1].name = "Bob";
    setup.players[1].computer = true;
    setup.players[1].level = 4;
    setup.game = GameChoice::indexOf("practice");
    setup.target = *Target::parse("D16");
    setup.format.legs = 11;
    setup.format.sets = 7;
    setup.hints = true;
    setup.stats = true;
    setup.caller = true;
    setup.online.way = OnlineChoice::Way::JoinRoom;
    setup.online.port = "4000";
    setup.online.address = "192.168.1.20:4001";
    setup.online.room = "club-7";
    setup.online.relay = "relay.example:5000";
    return setup;
}

TEST(SetupFileTest, ASavedSetupReadsBackAsItWas)
{
    const MatchSetup setup = everythingChanged();
    // Guards the test itself: with a setup equal to the defaults, a parse that read nothing would
    // pass too.
    ASSERT_NE(MatchSetup(), setup);
    const std::string text = SetupFile::withSetup("", setup);
    EXPECT_EQ(setup, SetupFile::parse(text));
    EXPECT_EQ(0u, text.find("[setup]\n"));
    EXPECT_NE(std::string::npos, text.find("\ncomputer = 4\n"));
    EXPECT_NE(std::string::npos, text.find("\ngame = practice\n"));
    EXPECT_NE(std::string::npos, text.find("\ncaller = 1\n"));
    EXPECT_NE(std::string::npos, text.find("\nonline = join-room\n"));
    EXPECT_NE(std::string::npos, text.find("\nrelay = relay.example:5000\n"));
    // Written over its own text it stays the same.
    EXPECT_EQ(text, SetupFile::withSetup(text, setup));
    // A person's level is kept for when the computer is chosen again, but not written.
    MatchSetup person = setup;
    person.players[1].computer = false;
    const MatchSetup read = SetupFile::parse(SetupFile::withSetup(text, person));
    EXPECT_FALSE(read.players[1].computer);
    // The setup held level 4, but a person is written as "computer = 0", which has no room for the
    // level, so reading gives the default 3.
    EXPECT_EQ(3, read.players[1].level);
}

struct BadValue {
    const char* line;
};

// GoogleTest finds this by its name and prints the offending line for a failed case instead of the
// raw bytes of the struct.
void PrintTo(const BadValue& value, std::ostream* os)
{
    *os << value.line;
}

class SetupFileBadValueTest : public ::testing::TestWithParam<BadValue> {};

// Each bad value keeps its key's default and leaves the others read.
TEST_P(SetupFileBadValueTest, KeepsTheDefault)
{
    // The good hints line comes after the bad one, so a parser that gave up at the first error
    // would fail here.
    const std::string text =
        std::string("[setup]\n") + GetParam().line + "\nhints = 1\n";
    MatchSetup expected;
    expected.hints = true;
    EXPECT_EQ(expected, SetupFile::parse(text)) << GetParam().line;
}

// Several cases sit just past a limit: legs 11 and sets 7 survive the round trip above, so 12 and
// 8 are the first refused. Others have trailing characters, extra zeros, a missing value or a word
// where a digit belongs.
INSTANTIATE_TEST_SUITE_P(
    Values, SetupFileBadValueTest,
    ::testing::Values(BadValue{"legs = 0"}, BadValue{"legs = 12"}, BadValue{"legs = 3x"},
                      BadValue{"legs = -3"}, BadValue{"legs = 0003"}, BadValue{"sets = 8"},
                      BadValue{"sets ="}, BadValue{"computer = 6"}, BadValue{"computer = yes"},
                      BadValue{"game = golf"}, BadValue{"target = T21"}, BadValue{"target = 0"},
                      BadValue{"stats = 2"}, BadValue{"stats = true"}, BadValue{"caller = on"},
                      BadValue{"player1 ="}, BadValue{"player2 =    "}, BadValue{"online = maybe"},
                      BadValue{"port = 0"}, BadValue{"port = 65536"}, BadValue{"port = 27960x"},
                      BadValue{"address = host/../etc"}, BadValue{"address = :4000"},
                      BadValue{"address = a123456789b123456789c123456789d123456789e"},
                      BadValue{"room = club 7"}, BadValue{"relay = host:0"}));

TEST(SetupFileTest, KeysAreReadInTheirSectionOnlyTheFirstOfEachCountingInAnyCase)
{
    const std::string text =
        "legs = 5\n"
        "[other]\n"
        "legs = 6\n"
        "[ SETUP ]\n"
        "Legs=7\n"
        "legs = 8\n"
        "  player1 =   Ann Lee  \n"
        "# legs = 9\n"
        "GAME = Practice\n"
        "target = bull\n";
    const MatchSetup setup = SetupFile::parse(text);
    // Of the five legs values, 5 stands before any section, 6 is in another section, 8 is a repeat
    // and 9 is in a comment, which leaves 7.
    EXPECT_EQ(7, setup.format.legs);
    EXPECT_EQ("Ann Lee", setup.players[0].name);
    EXPECT_EQ("practice", std::string(setup.gameChoice().key));
    EXPECT_EQ("BULL", setup.target.name());
}

TEST(SetupFileTest, ANameIsCutToTheLengthThePageTypes)
{
    const MatchSetup setup = SetupFile::parse("[setup]\nplayer2 = " + std::string(30, 'z') + "\n");
    EXPECT_EQ(std::string(MatchSetup::NAME_CHARACTERS, 'z'), setup.players[1].name);
    // Cut between characters, never inside one.
    std::string accented;
    for (int i = 0; i < 20; ++i)
        accented += "\xc3\xa9";
    const MatchSetup cut = SetupFile::parse("[setup]\nplayer1 = " + accented + "\n");
    // Each accented letter is two bytes in UTF-8, so 20 letters make 40 bytes. The limit counts
    // letters, hence twice NAME_CHARACTERS in bytes.
    EXPECT_EQ(2 * MatchSetup::NAME_CHARACTERS, cut.players[0].name.size());
}

TEST(SetupFileTest, EveryLineTheGameDoesNotOwnIsKeptWhereItStood)
{
    const std::string before =
        "; the player's own notes\n"
        "[window]\n"
        "size = big\n"
        "\n"
        "[setup]\n"
        "legs = 2\n"
        "colour = blue\n"
        "# a comment\n"
        "legs = 9\n"
        "\n"
        "[later]\n"
        "x=1";
    MatchSetup setup;
    setup.format.legs = 4;
    const std::string after = SetupFile::withSetup(before, setup);
    // Only the first legs line changes, from 2 to 4. The missing keys go after the section's last
    // line but before the blank line, so they stay above [later], and the unfinished last line
    // gains a line break.
    const std::string expected =
        "; the player's own notes\n"
        "[window]\n"
        "size = big\n"
        "\n"
        "[setup]\n"
        "legs = 4\n"
        "colour = blue\n"
        "# a comment\n"
        "legs = 9\n"
        "player1 = Player 1\n"
        "player2 = Player 2\n"
        "computer = 0\n"
        "game = x01\n"
        "target = T20\n"
        "sets = 0\n"
        "hints = 0\n"
        "stats = 0\n"
        "caller = 0\n"
        "online = off\n"
        "port = \n"
        "address = \n"
        "room = \n"
        "relay = \n"
        "\n"
        "[later]\n"
        "x=1\n";
    EXPECT_EQ(expected, after);
    EXPECT_EQ(setup, SetupFile::parse(after));
}

TEST(SetupFileTest, WithoutASetupSectionOneIsAddedAtTheEnd)
{
    const std::string after = SetupFile::withSetup("[window]\nsize = big", MatchSetup());
    // The last line had no line break; one is added, then a blank line, so the new heading does
    // not run into "size = big".
    EXPECT_EQ(0u, after.find("[window]\nsize = big\n\n[setup]\nplayer1 = Player 1\n"));
    EXPECT_EQ(MatchSetup(), SetupFile::parse(after));
}

}  // namespace
