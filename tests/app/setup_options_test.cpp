/*
 * Checks the two conversions between the setup page and the command line: optionsOfSetup turns a
 * page's MatchSetup into Options on top of a base, and setupPresetBy lays parsed options over a
 * kept MatchSetup. Command lines go through the real parser by way of parsed, so a preset or an
 * expected result is whatever the program's own arguments produce. Several tests join the two
 * directions, presetting a setup and converting it back or comparing the outcome with an
 * equivalent command line. Much of the rest pins what has to be dropped when the chosen game or
 * way online rules it out.
 */
#include "app/setup_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The arguments come by value, so the program's name can be put in front without touching the
// caller's list, which for the preset cases is a shared const parameter. A refused command line is
// recorded as a failure with the parser's message, and default options are returned so that the
// test runs on instead of reading a value that isn't there.
Options parsed(std::vector<const char*> args)
{
    // The parser is given an argv, whose first entry is the program's name; without this the first
    // real argument would stand in its place.
    args.insert(args.begin(), "tarvelin");
    const Result<Options> options = parseOptions(static_cast<int>(args.size()), args.data());
    EXPECT_TRUE(options.ok()) << options.error();
    return options.ok() ? options.value() : Options();
}

TEST(SetupOptionsTest, ThePagesSetupBecomesTheOptionsOfItsMatch)
{
    // These two base values have no counterpart set on the page below, so finding them again in
    // the result shows that the conversion starts from the base rather than from fresh options.
    Options base;
    base.history = false;
    base.preferredDouble = "D16";
    MatchSetup setup;
    setup.players[0].name = "Ann";
    setup.players[1].computer = true;
    setup.players[1].level = 4;
    setup.format.legs = 3;
    setup.format.sets = 2;
    setup.stats = true;
    setup.caller = true;
    const Options options = optionsOfSetup(base, setup);
    EXPECT_EQ(4, options.computerLevel);
    EXPECT_EQ("Ann", options.playerNames[0]);
    EXPECT_TRUE(options.nameGiven[0]);
    EXPECT_FALSE(options.nameGiven[1]);
    EXPECT_EQ("", options.practiceTarget);
    EXPECT_EQ(3, options.match.legs);
    EXPECT_EQ(2, options.match.sets);
    EXPECT_TRUE(options.stats);
    EXPECT_FALSE(options.hints);
    EXPECT_TRUE(options.caller);
    // What the page does not set stays as the command line had it.
    EXPECT_FALSE(options.history);
    EXPECT_EQ("D16", options.preferredDouble);
}

TEST(SetupOptionsTest, PracticeIsPlayerOnesAloneWhateverThePageKeptForTheOthers)
{
    // The computer and the legs are asked for twice, by the base (level 2, 5 legs) and by the page
    // (a computer, 7 legs). Practice has to clear both sources, so resetting only the page's part
    // would still fail here.
    Options base = parsed({"--computer", "2", "--legs", "5"});
    MatchSetup setup;
    setup.game = GameChoice::indexOf("practice");
    setup.target = *Target::parse("D16");
    setup.players[1].computer = true;
    setup.format.legs = 7;
    // Two spaces rather than an empty string, so a check for emptiness alone would let the blank
    // name through.
    setup.players[0].name = "  ";
    const Options options = optionsOfSetup(base, setup);
    EXPECT_EQ("D16", options.practiceTarget);
    EXPECT_EQ(0, options.computerLevel);
    EXPECT_FALSE(options.match.isMatch());
    EXPECT_EQ("Player 1", options.playerNames[0]) << "a blank name plays under the default";
}

// One command line laid over the same kept setup, with the page expected from it. A field the
// arguments leave alone is expected at its kept value, which makes each row also a check that
// nothing else moved.
struct PresetCase {
    std::vector<const char*> args;
    const char* computer;  // "" for a person, else the level
    const char* game;
    const char* names[2];
    int legs;
    int sets;
};

class SetupPresetTest : public ::testing::TestWithParam<PresetCase> {};

// The page opens on the kept setup with the command line's choices over it.
TEST_P(SetupPresetTest, TheCommandLinePresetsThePage)
{
    MatchSetup kept;
    kept.players[0].name = "Kept";
    kept.players[1].computer = true;
    kept.players[1].level = 5;
    kept.game = GameChoice::indexOf("practice");
    kept.format.legs = 2;
    const MatchSetup setup = setupPresetBy(kept, parsed(GetParam().args));
    // The flag and the level are folded into one string, so a level left over behind a person
    // isn't compared: "5" is a computer at level 5, "" is a person whatever the level says.
    const std::string computer =
        setup.players[1].computer ? std::to_string(setup.players[1].level) : std::string();
    EXPECT_EQ(GetParam().computer, computer);
    EXPECT_EQ(std::string(GetParam().game), setup.gameChoice().key);
    EXPECT_EQ(GetParam().names[0], setup.players[0].name);
    EXPECT_EQ(GetParam().names[1], setup.players[1].name);
    EXPECT_EQ(GetParam().legs, setup.format.legs);
    EXPECT_EQ(GetParam().sets, setup.format.sets);
}

// With no arguments the kept page survives whole. Asking for a computer, a second player or sets
// moves the kept practice to x01, while a first player's name doesn't. Naming player 2 also
// replaces the computer by a person. "--sets 2" gives 3 legs instead of the kept 2, and the long
// name is cut to its first 16 characters.
INSTANTIATE_TEST_SUITE_P(
    Options, SetupPresetTest,
    ::testing::Values(PresetCase{{}, "5", "practice", {"Kept", "Player 2"}, 2, 0},
                      PresetCase{{"--computer", "3"}, "3", "x01", {"Kept", "Player 2"}, 2, 0},
                      PresetCase{{"--player2", "Bob"}, "", "x01", {"Kept", "Bob"}, 2, 0},
                      PresetCase{{"--practice", "bull", "--player1", "Zoe"},
                                 "5", "practice", {"Zoe", "Player 2"}, 2, 0},
                      PresetCase{{"--sets", "2"}, "5", "x01", {"Kept", "Player 2"}, 3, 2},
                      PresetCase{{"--player1", "A-very-long-name-indeed"},
                                 "5", "practice", {"A-very-long-name", "Player 2"}, 2, 0}));

TEST(SetupOptionsTest, TheAidsAskedForAreSwitchedOnAndThePracticeTargetTaken)
{
    const MatchSetup setup =
        setupPresetBy(MatchSetup(), parsed({"--practice", "D16", "--stats", "--caller"}));
    EXPECT_TRUE(setup.stats);
    EXPECT_TRUE(setup.caller);
    EXPECT_FALSE(setup.hints);
    EXPECT_EQ("D16", setup.target.name());
    // Made into options again, it is the same match.
    const Options options = optionsOfSetup(Options(), setup);
    EXPECT_EQ("D16", options.practiceTarget);
    EXPECT_TRUE(options.stats);
    EXPECT_TRUE(options.caller);
    // A default setup leaves the caller off, so the true above can only have come from the command
    // line.
    EXPECT_FALSE(optionsOfSetup(Options(), MatchSetup()).caller);
}

// Hints kept from an earlier X01 setup stay off in practice, which the command line refuses.
TEST(SetupOptionsTest, PracticeLeavesTheKeptHintsOff)
{
    // The same setup is converted twice with only the game changed: hints come back with x01, so
    // practice suppresses them in the options and doesn't clear the page's own choice.
    MatchSetup setup;
    setup.hints = true;
    setup.game = GameChoice::indexOf("practice");
    EXPECT_FALSE(optionsOfSetup(Options(), setup).hints);
    setup.game = GameChoice::indexOf("x01");
    EXPECT_TRUE(optionsOfSetup(Options(), setup).hints);
}

// Cricket from the page plays Cricket, without the X01 aids the command line refuses beside it.
TEST(SetupOptionsTest, CricketIsPlayedWithoutTheX01Aids)
{
    MatchSetup setup;
    setup.hints = true;
    setup.stats = true;
    setup.caller = true;
    // No level is set, so the 3 expected below is the default of a setup's computer. Unlike
    // practice and the solo games, Cricket keeps its computer opponent.
    setup.players[1].computer = true;
    setup.game = GameChoice::indexOf("cricket");
    const Options options = optionsOfSetup(Options(), setup);
    EXPECT_EQ(GameKind::Cricket, options.game);
    EXPECT_EQ(3, options.computerLevel);
    EXPECT_FALSE(options.hints);
    EXPECT_FALSE(options.stats);
    EXPECT_TRUE(options.caller) << "Cricket's win is called";
    EXPECT_EQ("cricket", std::string(setupPresetBy(MatchSetup(), parsed({"--game", "cricket"}))
                                        .gameChoice()
                                        .key));
}

// Each solo game from the page is player 1's alone, without a computer, a match or the
// X01 aids kept from an earlier setup, and the command line's --game presets it.
TEST(SetupOptionsTest, ASoloGameIsPlayer1sAlone)
{
    const struct {
        const char* key;
        GameKind kind;
    } games[] = {{"around-the-clock", GameKind::AroundTheClock},
                 {"bobs-27", GameKind::Bobs27},
                 {"121", GameKind::OneTwoOne}};
    for (const auto& game : games) {
        MatchSetup setup;
        setup.hints = true;
        setup.stats = true;
        setup.players[1].computer = true;
        setup.format.legs = 3;
        setup.game = GameChoice::indexOf(game.key);
        // Stops the whole test on a key that isn't found, before a negative index is used to
        // convert the setup.
        ASSERT_GE(setup.game, 0) << game.key;
        const Options options = optionsOfSetup(Options(), setup);
        EXPECT_EQ(game.kind, options.game) << game.key;
        EXPECT_EQ(0, options.computerLevel) << game.key;
        EXPECT_FALSE(options.match.isMatch()) << game.key;
        EXPECT_FALSE(options.hints) << game.key;
        EXPECT_FALSE(options.stats) << game.key;
        EXPECT_TRUE(options.practiceTarget.empty()) << game.key;
        EXPECT_EQ(game.key,
                  std::string(setupPresetBy(MatchSetup(), parsed({"--game", game.key})).gameChoice().key));
    }
}

// Each way online becomes the options --host, --join, --host-room and --join-room give.
TEST(SetupOptionsTest, TheWayOnlineBecomesTheOnlineOptions)
{
    const struct {
        const char* game;
        OnlineChoice::Way way;
        std::vector<const char*> args;  // the same match from the command line
    } cases[] = {
        {"x01", OnlineChoice::Way::Off, {}},
        {"x01", OnlineChoice::Way::Host, {"--host", "4000"}},
        {"x01", OnlineChoice::Way::Join, {"--join", "192.168.1.20:4001"}},
        {"cricket", OnlineChoice::Way::HostRoom,
         {"--game", "cricket", "--host-room", "club-7", "--relay", "relay.example:5000"}},
        {"x01", OnlineChoice::Way::JoinRoom,
         {"--join-room", "club-7", "--relay", "relay.example:5000"}},
        // Practice is played here alone, whatever the page kept of the way online.
        {"practice", OnlineChoice::Way::Join, {"--practice", "T20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        MatchSetup setup;
        setup.game = GameChoice::indexOf(c.game);
        setup.players[1].computer = true;  // nobody's online
        // Every row fills in all the online fields and changes only the way, so details belonging
        // to another way must not leak: the Host row still holds a room name, yet its room has to
        // equal that of a plain "--host 4000".
        setup.online.way = c.way;
        setup.online.port = "4000";
        setup.online.address = "192.168.1.20:4001";
        setup.online.room = "club-7";
        setup.online.relay = "relay.example:5000";
        // A page's Start after an online match plays what the page holds now.
        Options base = parsed({"--host", "5000"});
        const Options options = optionsOfSetup(base, setup);
        const Options expected = parsed(c.args);
        EXPECT_EQ(expected.online, options.online);
        EXPECT_EQ(expected.onlineHost, options.onlineHost);
        EXPECT_EQ(expected.onlinePort, options.onlinePort);
        EXPECT_EQ(expected.room, options.room);
        EXPECT_EQ(expected.game, options.game);
        // The computer set above survives only offline, at its default level 3. The practice row
        // expects 0 as well, since its way is Join.
        EXPECT_EQ(c.way == OnlineChoice::Way::Off ? 3 : 0, options.computerLevel);
    }
    // A host that typed no port hosts on the usual one.
    MatchSetup setup;
    setup.online.way = OnlineChoice::Way::Host;
    EXPECT_EQ(27960, optionsOfSetup(Options(), setup).onlinePort);
}

TEST(SetupOptionsTest, TheComputerOrPracticeAskedForPresetsThePageOffline)
{
    // Legs say nothing about where the match is played, so the kept Join stays; a computer or
    // practice is played here and turns it off.
    MatchSetup kept;
    kept.online.way = OnlineChoice::Way::Join;
    EXPECT_EQ(OnlineChoice::Way::Join, setupPresetBy(kept, parsed({"--legs", "3"})).online.way);
    EXPECT_EQ(OnlineChoice::Way::Off, setupPresetBy(kept, parsed({"--computer", "2"})).online.way);
    EXPECT_EQ(OnlineChoice::Way::Off, setupPresetBy(kept, parsed({"--practice", "D16"})).online.way);
}

}  // namespace
