/*
 * Checks the command line parser from the outside: which arguments it accepts, which options they
 * give and the exact sentence for each refusal. parse() runs a list of arguments as a program
 * would receive them, and asked() writes the resulting options as one line of text, so a table row
 * can hold both as plain strings. Further tests cover file paths, the agreement of the help text
 * with the refused pairs, the length of a match and the choice of game. The messages are compared
 * whole, so rewording one in the parser means changing its rows here.
 */
#include "app/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// What a command line asks for beyond the plain game, one word per field that differs
// from a default-constructed value.
std::string asked(const Options& o)
{
    // Fields tested below without this value are expected to be off or empty by default, and
    // history to be on. The row with no arguments checks that, as it expects an empty text.
    const Options plain;
    std::string text;
    // Words follow the order of the checks below and not that of the command line: "--take-backs
    // --player2 Bob" reads "player2=Bob take-backs". A new check therefore belongs where the rows
    // expect its word.
    auto add = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
    if (o.computerLevel != plain.computerLevel)
        add("computer=" + std::to_string(o.computerLevel));
    if (o.hints)
        add("hints");
    if (o.stats)
        add("stats");
    if (o.caller)
        add("caller");
    for (int p = 0; p < 2; ++p) {
        // The flag is checked along with the name, so a name stored without being marked as given
        // adds "(not given)" and fails its row. Index 0 is written as player1.
        if (o.playerNames[p] != plain.playerNames[p] || o.nameGiven[p])
            add("player" + std::to_string(p + 1) + "=" + o.playerNames[p] +
                (o.nameGiven[p] ? "" : "(not given)"));
    }
    if (!o.history)
        add("no-history");
    // The target is kept as typed, so "t20" is expected back in lower case. The same holds for the
    // preferred double, where "d20" stays "d20".
    if (!o.practiceTarget.empty())
        add("practice=" + o.practiceTarget);
    // The flag decides and not the name, because the name may be left out: "--report" gives
    // "report=" and "--report Ann" gives "report=Ann". The aim map is written in the same way.
    if (o.report)
        add("report=" + o.reportName);
    // Here the file name itself tells whether an export was asked for, so an empty one must never
    // be accepted. The refusal table has a row for that.
    if (!o.exportFile.empty())
        add("export=" + o.exportFile + (o.exportName.empty() ? "" : " for " + o.exportName));
    if (o.aimMap)
        add("aim-map=" + o.aimMapName);
    if (!o.pngFile.empty())
        add("png=" + o.pngFile);
    if (o.regulation)
        add("regulation");
    if (o.checkoutScore != plain.checkoutScore)
        add("checkout=" + std::to_string(o.checkoutScore));
    if (o.checkoutDarts != plain.checkoutDarts)
        add("darts=" + std::to_string(o.checkoutDarts));
    if (o.straightOut)
        add("straight-out");
    if (!o.preferredDouble.empty())
        add("double=" + o.preferredDouble);
    // Whatever is neither the default nor Host is written as "join". With a relay, the host and
    // port are the relay's and the room tells the match apart: "--host-room club-7 --relay
    // relay.example:99" gives "host=relay.example:99 room=club-7". A plain "--host" leaves the
    // host empty, hence "host=:27960".
    if (o.online != plain.online)
        add(std::string(o.online == Options::Online::Host ? "host" : "join") + "=" + o.onlineHost +
            ":" + std::to_string(o.onlinePort) + (o.room.empty() ? "" : " room=" + o.room));
    if (o.takeBacks)
        add("take-backs");
    if (!o.recordFile.empty())
        add("record=" + o.recordFile);
    if (!o.replayFile.empty())
        add("replay=" + o.replayFile);
    if (o.headless)
        add("headless");
    if (o.help)
        add("help");
    if (o.version)
        add("version");
    return text;
}

// A refused command line's options are the defaults, so a case reads what was accepted.
struct Parsed {
    bool ok;
    Options options;
    // Empty when the command line was accepted; the tests check this along with ok.
    std::string error;
};

// Puts a program name in front, as argv has one at index 0 and the options start after it. The
// list is taken by value, so the row it came from stays unchanged. The value of the result is read
// only on success, and its error in both cases.
Parsed parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "tarvelin");
    const Result<Options> result = parseOptions(static_cast<int>(args.size()), args.data());
    return {result.ok(), result.ok() ? result.value() : Options(), result.error()};
}

// Each row must be accepted without an error and give exactly the expected text, so an option that
// also set another written field would fail. asked() writes neither the match format nor the game:
// for "--host 4000 --legs 3" the row shows that the two go together, while the number of legs is
// checked in a later test.
TEST(OptionsTest, AcceptedCommandLines)
{
    // A flag may be repeated, as "--hints --hints" shows, while an option with a value may not, as
    // the refusal table shows. An optional name ends at the next option: in "--aim-map --png
    // map.png" the map has no name and the file goes to --png.
    const struct {
        std::vector<const char*> args;
        const char* asked;
    } cases[] = {
        {{}, ""},
        {{"--computer", "3", "--hints", "--stats"}, "computer=3 hints stats"},
        {{"--computer=5"}, "computer=5"},
        {{"--caller", "--computer", "2"}, "computer=2 caller"},
        {{"--practice", "T20", "--caller"}, "caller practice=T20"},
        {{"--hints", "--hints"}, "hints"},
        {{"--player1", "Ann", "--player2", "Zoë O'Neil", "--no-history"},
         "player1=Ann player2=Zoë O'Neil no-history"},
        {{"--practice", "t20", "--player1", "Ann", "--stats", "--no-history"},
         "stats player1=Ann no-history practice=t20"},
        {{"--computer", "1", "--player1", "Ann"}, "computer=1 player1=Ann"},
        {{"--report"}, "report="},
        {{"--report", "Ann"}, "report=Ann"},
        {{"--export", "darts.csv"}, "export=darts.csv"},
        {{"--export", "-", "Zoë, \"Z\""}, "export=- for Zoë, \"Z\""},
        {{"--export", "my darts.csv", "Ann", "--help"}, "export=my darts.csv for Ann help"},
        {{"--aim-map"}, "aim-map="},
        {{"--aim-map", "--png", "map.png"}, "aim-map= png=map.png"},
        {{"--png", "my map.png", "--aim-map", "Ann"}, "aim-map=Ann png=my map.png"},
        {{"--aim-map", "Ann", "--regulation"}, "aim-map=Ann regulation"},
        {{"--regulation", "--aim-map", "--png", "m.png"}, "aim-map= png=m.png regulation"},
        {{"--help"}, "help"},
        {{"--computer", "2", "--version"}, "computer=2 version"},
        {{"--checkout", "121"}, "checkout=121"},
        {{"--checkout", "999", "--darts", "2", "--straight-out"},
         "checkout=999 darts=2 straight-out"},
        {{"--checkout", "41", "--double", "d20"}, "checkout=41 double=d20"},
        {{"--hints", "--double", "D16"}, "hints double=D16"},
        {{"--host"}, "host=:27960"},
        {{"--host", "4000", "--legs", "3"}, "host=:4000"},
        {{"--host", "--player1", "Ann"}, "player1=Ann host=:27960"},
        {{"--join", "example.org"}, "join=example.org:27960"},
        {{"--join", "127.0.0.1:65535", "--player2", "Bob"}, "player2=Bob join=127.0.0.1:65535"},
        {{"--host-room", "club-7", "--relay", "relay.example:99"}, "host=relay.example:99 room=club-7"},
        {{"--relay", "10.0.0.1", "--join-room", "A_b"}, "join=10.0.0.1:27960 room=A_b"},
        {{"--take-backs", "--player2", "Bob"}, "player2=Bob take-backs"},
        {{"--take-backs", "--practice", "D16"}, "practice=D16 take-backs"},
        {{"--game", "cricket", "--take-backs", "--legs", "2"}, "take-backs"},
        {{"--record", "game.tvr", "--computer", "4", "--stats"}, "computer=4 stats record=game.tvr"},
        {{"--replay", "game.tvr"}, "replay=game.tvr"},
        {{"--headless", "--replay", "game.tvr"}, "replay=game.tvr headless"},
        {{"--replay", "game.tvr", "--version"}, "replay=game.tvr version"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.args);
        SCOPED_TRACE(c.asked);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(asked(parsed.options), c.asked);
    }
}

// Rows sit on both sides of a limit where they can: port 65535 is accepted above and 65536 refused
// here, and so are the scores 999 and 1000. Numbers must be written plainly, so "02" is no number
// of legs.
TEST(OptionsTest, RefusedCommandLinesSayWhyInOneLine)
{
    const std::string takesBull = "--practice takes BULL, 25 (or OUTER) or a ring and a sector "
                                  "such as T20, D16, S5 or 5, not ";
    // The two names before this text come in a fixed order, whatever order they were typed in:
    // "--checkout 40 --caller" is answered with "--caller and --checkout".
    const std::string apart = " do not go together (see tarvelin --help)";
    // Some rows have a second thing in them that must not win. "--help" does not excuse a refused
    // pair, and after "--player1" it is not taken as a name. "--double D16 --practice T20" is told
    // what the double needs, not that two options clash.
    const struct {
        std::vector<const char*> args;
        std::string error;
    } cases[] = {
        {{"--computer", "9"}, "--computer takes a level from 1 to 5, not \"9\""},
        {{"--computer", "33"}, "--computer takes a level from 1 to 5, not \"33\""},
        {{"--computer", ""}, "--computer takes a level from 1 to 5, not \"\""},
        {{"--computer"}, "--computer needs a value"},
        {{"--hints", "--computer"}, "--computer needs a value"},
        {{"--computer", "3", "--computer", "3"}, "--computer is given more than once"},
        {{"--report", "Ann", "--report", "Bob"}, "--report is given more than once"},
        {{"--player1", "--help"}, "--player1 needs a name, not \"--help\""},
        {{"--player2", ""}, "--player2 needs a name"},
        {{"--report", "-x"}, "\"-x\" is not an option (see tarvelin --help)"},
        {{"--practice", "T21"}, takesBull + "\"T21\""},
        {{"--practice", ""}, "--practice needs a target"},
        {{"--png", ""}, "--png needs a file name"},
        {{"--png", "map.png"}, "--png needs --aim-map"},
        {{"--regulation"}, "--regulation needs --aim-map"},
        {{"--practice", "T20", "--regulation"}, "--regulation needs --aim-map"},
        {{"--bogus"}, "\"--bogus\" is not an option (see tarvelin --help)"},
        {{"--report", "Ann", "Bob"}, "\"Bob\" is not an option (see tarvelin --help)"},
        {{"--export"}, "--export needs a value"},
        {{"--export", ""}, "--export needs a file name"},
        {{"--export", "a.csv", ""}, "--export needs a name"},
        {{"--export", "a.csv", "-x"}, "\"-x\" is not an option (see tarvelin --help)"},
        {{"--export", "a.csv", "Ann", "Bob"}, "--export takes FILE [NAME] and no more"},
        {{"--export", "a.csv", "--export", "b.csv"}, "--export is given more than once"},
        {{"--export", "a.csv", "Ann", "--export", "b.csv"}, "--export is given more than once"},
        {{"--export", "a.csv", "--stats"}, "--stats and --export" + apart},
        {{"--caller", "--report"}, "--caller and --report" + apart},
        {{"--checkout", "40", "--caller"}, "--caller and --checkout" + apart},
        {{"--computer", "2", "--export", "-"}, "--computer and --export" + apart},
        {{"--export", "-", "--report"}, "--report and --export" + apart},
        {{"--export", "-", "--aim-map"}, "--export and --aim-map" + apart},
        {{"--checkout", "40", "--export", "-"}, "--export and --checkout" + apart},
        {{"--practice", "T20", "--computer", "3"}, "--computer and --practice" + apart},
        {{"--aim-map", "--practice", "T20"}, "--practice and --aim-map" + apart},
        {{"--player2", "Bob", "--computer", "2"}, "--computer and --player2" + apart},
        {{"--report", "--no-history"}, "--no-history and --report" + apart},
        {{"--report", "--no-history", "--help"}, "--no-history and --report" + apart},
        {{"--aim-map", "Ann", "--player1", "Bob"}, "--player1 and --aim-map" + apart},
        {{"--practice", "T20", "--player2", "Bob"}, "--player2 and --practice" + apart},
        {{"--report", "--aim-map"}, "--report and --aim-map" + apart},
        {{"--legs", "2", "--practice", "T20"}, "--legs and --practice" + apart},
        // Before, taken: under double in its "Start on D20" was drawn over the session's lines.
        {{"--practice", "T20", "--hints"}, "--hints and --practice" + apart},
        {{"--legs", "02"}, "--legs takes a number of legs from 1 to 11, not \"02\""},
        {{"--sets", "8"}, "--sets takes a number of sets from 1 to 7, not \"8\""},
        {{"--checkout", "0"}, "--checkout takes a score from 1 to 999, not \"0\""},
        {{"--checkout", "1000"}, "--checkout takes a score from 1 to 999, not \"1000\""},
        {{"--checkout", "40", "--darts", "4"},
         "--darts takes a number of darts from 1 to 3, not \"4\""},
        {{"--darts", "2"}, "--darts needs --checkout"},
        {{"--straight-out"}, "--straight-out needs --checkout"},
        {{"--hints", "--double", "T20"}, "--double takes a double from D1 to D20, not \"T20\""},
        // Before, "tarvelin:  needs a value": the launcher's options had no name in a refusal.
        {{"--play-in"}, "--play-in needs a value"},
        {{"--play-in", ""}, "--play-in needs a file name"},
        // Before, each was taken and the double weighed nothing.
        {{"--double", "D16"}, "--double needs --hints or --checkout"},
        {{"--double", "D16", "--practice", "T20"}, "--double needs --hints or --checkout"},
        {{"--double", "D16", "--report"}, "--double needs --hints or --checkout"},
        {{"--aim-map", "--double", "D16"}, "--double needs --hints or --checkout"},
        {{"--host", "0"}, "--host takes a port from 1 to 65535, not \"0\""},
        {{"--host", "65536"}, "--host takes a port from 1 to 65535, not \"65536\""},
        {{"--join"}, "--join needs a value"},
        {{"--join", "a b"}, "--join takes HOST or HOST:PORT (a port from 1 to 65535), not \"a b\""},
        {{"--join", "host:"}, "--join takes HOST or HOST:PORT (a port from 1 to 65535), not \"host:\""},
        {{"--join", "/etc/passwd"},
         "--join takes HOST or HOST:PORT (a port from 1 to 65535), not \"/etc/passwd\""},
        {{"--host-room", "a/b", "--relay", "r"},
         "--host-room takes a code of up to 24 letters, digits, '-' and '_', not \"a/b\""},
        {{"--host-room", "club"}, "--host-room needs --relay"},
        {{"--relay", "r"}, "--relay needs --host-room or --join-room"},
        {{"--host", "--join", "h"}, "--host and --join" + apart},
        {{"--host", "--computer", "3"}, "--computer and --host" + apart},
        {{"--join", "h", "--legs", "2"}, "--legs and --join" + apart},
        {{"--join", "h", "--player1", "Ann"}, "--player1 and --join" + apart},
        {{"--host", "--player2", "Bob"}, "--player2 and --host" + apart},
        {{"--host", "--relay", "r"}, "--host and --relay" + apart},
        {{"--practice", "T20", "--host"}, "--practice and --host" + apart},
        // A take-back is the players' own agreement: not with the computer nor online.
        {{"--take-backs", "--computer", "3"}, "--computer and --take-backs" + apart},
        {{"--host", "--take-backs"}, "--host and --take-backs" + apart},
        {{"--take-backs", "--join", "h"}, "--join and --take-backs" + apart},
        {{"--take-backs", "--join-room", "c", "--relay", "r"}, "--join-room and --take-backs" + apart},
        {{"--record", "g.tvr", "--host"}, "--host and --record" + apart},
        {{"--record", "g.tvr", "--report"}, "--report and --record" + apart},
        {{"--record", "g.tvr", "--replay", "h.tvr"}, "--record and --replay" + apart},
        {{"--replay", "g.tvr", "--stats"}, "--stats and --replay" + apart},
        {{"--replay", "g.tvr", "--take-backs"}, "--take-backs and --replay" + apart},
        {{"--headless"}, "--headless needs --replay"},
        {{"--record", ""}, "--record needs a file name"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.args);
        // The expected sentence labels the row, since several rows differ only in their arguments.
        SCOPED_TRACE(c.error);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error, c.error);
    }
}

// Told to play elsewhere, the game still finds a file where the player named it.
TEST(OptionsTest, FileNamesKeepTheirFolderWhenTheGamePlaysElsewhere)
{
    char here[4096];
    // getcwd returns null when the path does not fit the buffer. The test must stop there, because
    // the expected paths below are built from its text.
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // A relative path is joined to the folder the program was started in only when --play-in is
    // given, and an absolute one is left alone. In the third row --play-in comes after the file,
    // so the path can be settled only once the whole line is read.
    const struct {
        std::vector<const char*> args;
        std::string png;
    } cases[] = {
        {{"--aim-map", "--png", "map.png"}, "map.png"},
        {{"--play-in", "/elsewhere", "--aim-map", "--png", "map.png"}, std::string(here) + "/map.png"},
        {{"--aim-map", "--png", "sub/map.png", "--play-in", "/x"}, std::string(here) + "/sub/map.png"},
        {{"--play-in", "/elsewhere", "--aim-map", "--png", "/tmp/map.png"}, "/tmp/map.png"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.args);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.options.pngFile, c.png);
    }
    // The export's file too; "-" is the standard output wherever the game plays.
    EXPECT_EQ(parse({"--play-in", "/x", "--export", "d.csv"}).options.exportFile,
              std::string(here) + "/d.csv");
    EXPECT_EQ(parse({"--play-in", "/x", "--export", "-", "Ann"}).options.exportFile, "-");
    // A recording to be written and one to be replayed follow the same rule as the picture. The
    // replay keeps its own folder part, "r/g.tvr" becoming the current folder plus "/r/g.tvr".
    EXPECT_EQ(parse({"--play-in", "/x", "--record", "g.tvr"}).options.recordFile,
              std::string(here) + "/g.tvr");
    EXPECT_EQ(parse({"--replay", "r/g.tvr", "--play-in", "/x"}).options.replayFile,
              std::string(here) + "/r/g.tvr");
}

// Every pair the parser refuses is one the help text names, on the line of the option it
// lists first.
TEST(OptionsTest, HelpNamesEveryPairThatIsRefused)
{
    const std::string help = helpText();
    // The text is cut to begin at the newline before the heading, so a mention of an option higher
    // up in the help cannot match. If the heading is reworded, find() gives npos, substr() throws
    // and the test fails.
    const std::string refused = help.substr(help.find("\nThese are refused together:\n"));
    // Each option has a value that is accepted, so a refusal comes from the pair. The order of the
    // list matters too: the help line is looked up under the earlier option, and the error must
    // name that one first. A new option has to go where both agree.
    const std::vector<std::vector<const char*>> options = {
        {"--computer", "3"}, {"--legs", "2"},  {"--sets", "2"},      {"--hints"},
        {"--stats"},         {"--player1", "Ann"},
        {"--player2", "Bob"}, {"--no-history"}, {"--practice", "T20"}, {"--report"},
        {"--export", "-"},   {"--aim-map"},       {"--checkout", "40"}};
    int pairs = 0;
    for (size_t i = 0; i < options.size(); ++i) {
        const std::string first = options[i][0];
        const size_t start = refused.find("\n  " + first + " with ");
        // Takes one line of the help, from its leading newline to the next one; searching from
        // start + 1 skips the leading one. On a last line without a newline the length is larger
        // than what is left, and substr() stops at the end. An option without a line gets an empty
        // string, so every later option must then be accepted with it.
        const std::string line = start == std::string::npos
                                     ? std::string()
                                     : refused.substr(start, refused.find('\n', start + 1) - start);
        // Starting after i tries each pair once and never an option with itself, which would be
        // refused as repeated.
        for (size_t j = i + 1; j < options.size(); ++j) {
            const std::string second = options[j][0];
            std::vector<const char*> args = options[i];
            args.insert(args.end(), options[j].begin(), options[j].end());
            const Parsed parsed = parse(args);
            SCOPED_TRACE(first + " " + second + ": " + parsed.error);
            const bool apart = !parsed.ok;
            pairs += apart;
            // The added comma lets the last name on the line match like the others. With the space
            // in front and the comma behind, only a whole name counts, so a longer option that
            // begins with the same letters is not mistaken for it. The check works both ways: a
            // pair named in the help but accepted fails as well.
            EXPECT_EQ((line + ",").find(" " + second + ",") != std::string::npos, apart);
            if (apart) {
                EXPECT_EQ(parsed.error, first + " and " + second +
                                            " do not go together (see tarvelin --help)");
            }
        }
    }
    // The 13 options make 78 pairs, of which 48 must be refused. The count catches a rule dropped
    // from the parser and the help at once, which the comparison above would let pass because the
    // two still agree.
    EXPECT_EQ(pairs, 48);
}

// A match's format from --legs and --sets: sets alone are of three legs.
TEST(OptionsTest, LegsAndSetsMakeTheMatch)
{
    // No sets asked for is 0, not 1. The three legs that come with sets apply only when --legs is
    // absent: "--sets 7 --legs 1" keeps one leg, although --legs is read last.
    struct Case {
        std::vector<const char*> args;
        int legs, sets;
    } const cases[] = {
        {{}, 1, 0},
        {{"--legs", "2"}, 2, 0},
        {{"--legs", "11"}, 11, 0},
        {{"--sets", "2"}, 3, 2},
        {{"--sets", "7", "--legs", "1"}, 1, 7},
        {{"--legs", "4", "--sets", "1", "--computer", "3"}, 4, 1},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.args);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.options.match.legs, c.legs);
        EXPECT_EQ(parsed.options.match.sets, c.sets);
    }
}

// Judges only that there is a refusal with a message on one line; the wording of some of these
// cases is held by the refusal table.
TEST(OptionsTest, LegsAndSetsOutOfRangeOrWithPracticeAreRefused)
{
    // 12 legs and 8 sets are the first numbers past the limits of 11 and 7, and 0 is the first
    // below both. "2.5" must not be read as 2.
    const std::vector<const char*> bad[] = {
        {"--legs", "0"},
        {"--legs", "12"},
        {"--legs", "02"},
        {"--legs", "-1"},
        {"--legs", "x"},
        {"--legs", ""},
        {"--legs"},
        {"--sets", "0"},
        {"--sets", "8"},
        {"--sets", "2.5"},
        {"--legs", "2", "--practice", "T20"},
        {"--sets", "1", "--practice", "BULL"},
    };
    for (const auto& args : bad) {
        const Parsed parsed = parse(args);
        EXPECT_FALSE(parsed.ok) << args[0];
        EXPECT_FALSE(parsed.error.empty());
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

// --game: X01 unless asked, Cricket by name, and X01's own aids refused with Cricket.
TEST(OptionsTest, GameIsX01UnlessCricketIsAsked)
{
    const std::string apart = " do not go together (see tarvelin --help)";
    // A clash that depends on the game names it, as in "--game cricket and --hints". One that
    // holds for whatever game is given, even x01, says just "--game", as with --report, --checkout
    // and --join. Names are matched by case, so "Cricket" is refused. The game in a row with an
    // error is not compared.
    const struct {
        std::vector<const char*> args;
        GameKind game;
        std::string error;
    } cases[] = {
        {{}, GameKind::X01, ""},
        {{"--game", "x01"}, GameKind::X01, ""},
        {{"--game", "cricket"}, GameKind::Cricket, ""},
        {{"--game", "cricket", "--computer", "4", "--legs", "3"}, GameKind::Cricket, ""},
        {{"--game", "x01", "--hints", "--stats"}, GameKind::X01, ""},
        {{"--game", "x01", "--practice", "T20"}, GameKind::X01, ""},
        {{"--game", "chess"}, GameKind::X01, "--game takes x01, cricket, around-the-clock, bobs-27 or 121, not \"chess\""},
        {{"--game", "Cricket"}, GameKind::X01, "--game takes x01, cricket, around-the-clock, bobs-27 or 121, not \"Cricket\""},
        {{"--game"}, GameKind::X01, "--game needs a value"},
        {{"--game", "cricket", "--game", "x01"}, GameKind::X01, "--game is given more than once"},
        {{"--game", "cricket", "--hints"}, GameKind::X01, "--game cricket and --hints" + apart},
        {{"--stats", "--game", "cricket"}, GameKind::X01, "--game cricket and --stats" + apart},
        {{"--game", "cricket", "--practice", "T20"}, GameKind::X01,
         "--game cricket and --practice" + apart},
        {{"--game", "cricket", "--report"}, GameKind::X01, "--game and --report" + apart},
        {{"--checkout", "40", "--game", "x01"}, GameKind::X01, "--game and --checkout" + apart},
        {{"--game", "around-the-clock"}, GameKind::AroundTheClock, ""},
        {{"--game", "bobs-27", "--player1", "Ann"}, GameKind::Bobs27, ""},
        {{"--game", "121", "--no-history"}, GameKind::OneTwoOne, ""},
        {{"--game", "Bobs-27"}, GameKind::X01,
         "--game takes x01, cricket, around-the-clock, bobs-27 or 121, not \"Bobs-27\""},
        {{"--game", "121", "--computer", "2"}, GameKind::X01, "--game 121 and --computer" + apart},
        {{"--player2", "Bob", "--game", "bobs-27"}, GameKind::X01,
         "--game bobs-27 and --player2" + apart},
        {{"--game", "around-the-clock", "--legs", "2"}, GameKind::X01,
         "--game around-the-clock and --legs" + apart},
        {{"--game", "121", "--practice", "T20"}, GameKind::X01, "--game 121 and --practice" + apart},
        {{"--game", "bobs-27", "--stats"}, GameKind::X01, "--game bobs-27 and --stats" + apart},
        {{"--game", "121", "--report"}, GameKind::X01, "--game and --report" + apart},
        // Online plays the two-player games only.
        {{"--host", "--game", "bobs-27"}, GameKind::X01, "--game bobs-27 and --host" + apart},
        {{"--game", "around-the-clock", "--host-room", "c", "--relay", "r"}, GameKind::X01,
         "--game around-the-clock and --host-room" + apart},
        // The host's game is the match's; the joiner plays whatever the host set up.
        {{"--host", "--game", "cricket", "--legs", "3"}, GameKind::Cricket, ""},
        {{"--game", "cricket", "--host-room", "c", "--relay", "r"}, GameKind::Cricket, ""},
        {{"--join", "h", "--game", "cricket"}, GameKind::X01, "--game and --join" + apart},
        {{"--game", "x01", "--join-room", "c", "--relay", "r"}, GameKind::X01,
         "--game and --join-room" + apart},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.args);
        // The first row has no arguments, so there is no first element to use as its label.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        EXPECT_EQ(parsed.error, c.error);
        // ok and an empty error must go together, so neither a success with a message nor a
        // refusal without one passes.
        EXPECT_EQ(parsed.ok, c.error.empty());
        // parse() gives default options for a refused line, so its game would say nothing about
        // the arguments.
        if (c.error.empty()) {
            EXPECT_EQ(parsed.options.game, c.game);
        }
    }
}

}  // namespace
