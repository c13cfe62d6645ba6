#include "app/options.h"

#include <cstring>

namespace {

const char* const HELP =
    "Usage: tarvelin [OPTION]...\n"
    "A two-player X01 darts game: 301, 501, 701 or 901 counted down to exactly zero.\n"
    "Without options the plain two-player game starts.\n"
    "\n"
    "  --computer LEVEL   player 2 is the computer, LEVEL 1 (weakest) to 5 (strongest)\n"
    "  --legs N           play a match: first to N legs (1 to 11), the throw alternating\n"
    "  --sets M           play a match of sets: first to M sets (1 to 7) of --legs legs (3)\n"
    "  --hints            show a checkout route when the player to throw can finish\n"
    "  --stats            show averages during the game and a summary after a win\n"
    "  --player1 NAME     player 1's name in the history (default \"Player 1\")\n"
    "  --player2 NAME     player 2's name in the history (default \"Player 2\")\n"
    "  --no-history       do not record the darts in the history\n"
    "  --practice TARGET  practise at a target: BULL, OUTER, T20, D16, S5 or 20\n"
    "  --report [NAME]    print a player's record from the history and exit\n"
    "  --aim-map [NAME]   show where a player should aim, from their practice darts\n"
    "  --png FILE         with --aim-map: save the map as a PNG picture and exit\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n";

const char* const VERSION = "tarvelin 1.0.0\n";

bool takesValue(const char* name)
{
    static const char* const withValue[] = {"--computer", "--player1", "--player2", "--practice",
                                            "--png",      "--legs",    "--sets"};
    for (const char* option : withValue)
        if (std::strcmp(name, option) == 0)
            return true;
    return false;
}

bool parseLevel(const std::string& text, int& level)
{
    if (text.size() != 1 || text[0] < '1' || text[0] > '5')
        return false;
    level = text[0] - '0';
    return true;
}

// A whole number from 1 to `most`, written plainly (no sign, no leading zero).
bool parseCount(const std::string& text, int most, int& count)
{
    if (text.empty() || text.size() > 2 || text[0] == '0')
        return false;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    if (n > most)
        return false;
    count = n;
    return true;
}

bool takeMatchOption(const std::string& arg, const std::string& value, MatchFormat& match,
                     std::string& error)
{
    const bool legs = arg == "--legs";
    if (parseCount(value, legs ? MatchFormat::MOST_LEGS : MatchFormat::MOST_SETS,
                   legs ? match.legs : match.sets))
        return true;
    error = legs ? "--legs takes a number of legs from 1 to 11, not \"" + value + "\""
                 : "--sets takes a number of sets from 1 to 7, not \"" + value + "\"";
    return false;
}

}  // namespace

const char* helpText()
{
    return HELP;
}

const char* versionText()
{
    return VERSION;
}

ParseResult parseOptions(int argc, const char* const* argv, Options& options, std::string& error)
{
    bool legsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (takesValue(arg.c_str())) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return ParseResult::Error;
            }
            value = argv[++i];
        }
        // An optional NAME is the next argument when it does not look like an option.
        const bool nextIsName = i + 1 < argc && argv[i + 1][0] != '-';

        if (arg == "--computer") {
            if (!parseLevel(value, options.computerLevel)) {
                error = "--computer takes a level from 1 to 5, not \"" + value + "\"";
                return ParseResult::Error;
            }
        } else if (arg == "--legs" || arg == "--sets") {
            if (!takeMatchOption(arg, value, options.match, error))
                return ParseResult::Error;
            legsGiven = legsGiven || arg == "--legs";
        } else if (arg == "--hints") {
            options.hints = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--player1" || arg == "--player2") {
            const int index = arg == "--player1" ? 0 : 1;
            if (value.empty()) {
                error = arg + " needs a name";
                return ParseResult::Error;
            }
            options.playerNames[index] = value;
            options.nameGiven[index] = true;
        } else if (arg == "--no-history") {
            options.history = false;
        } else if (arg == "--practice") {
            // An empty target would quietly start a match instead.
            if (value.empty()) {
                error = "--practice needs a target";
                return ParseResult::Error;
            }
            options.practiceTarget = value;
        } else if (arg == "--report") {
            options.report = true;
            if (nextIsName)
                options.reportName = argv[++i];
        } else if (arg == "--aim-map") {
            options.aimMap = true;
            if (nextIsName)
                options.aimMapName = argv[++i];
        } else if (arg == "--png") {
            options.pngFile = value;
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            error = "unknown option \"" + arg + "\" (see tarvelin --help)";
            return ParseResult::Error;
        }
    }
    if (options.match.sets > 0 && !legsGiven)
        options.match.legs = MatchFormat::LEGS_PER_SET;
    // Practice is one player's, turn after turn: there are no legs to win.
    if (options.match.isMatch() && !options.practiceTarget.empty()) {
        error = "--legs and --sets play a match, not a practice session";
        return ParseResult::Error;
    }
    if (!options.pngFile.empty() && !options.aimMap) {
        error = "--png needs --aim-map";
        return ParseResult::Error;
    }
    return ParseResult::Ok;
}
