#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/match_format.h"
#include "result/result.h"
#include "rules/game_kind.h"

// What the command line asks for. A default-constructed value is the plain two-player
// game; every addition to it is switched on here and nowhere else.
struct Options {
    GameKind game = GameKind::X01;  // --game; X01 with the menu's rules unless given
    int computerLevel = 0;  // 0: two people; 1..5: player 2 is the computer at that level
    MatchFormat match;      // --legs and --sets; one leg unless given
    bool matchGiven = false;  // --legs or --sets was given
    bool hints = false;     // show a checkout route for the player to throw
    bool stats = false;     // show match statistics and a summary after a win
    bool caller = false;    // a voice calls the turns' totals, the win and the finishes
    // An array class rather than a built-in array: an Options is assigned whole when the
    // setup page starts a match.
    std::array<std::string, 2> playerNames = {"Player 1", "Player 2"};
    bool nameGiven[2] = {false, false};
    bool history = true;         // record every dart in the history database
    std::string practiceTarget;  // non-empty: a practice session at this target ("T20", "BULL")
    bool report = false;         // print a player's record and exit
    std::string reportName;
    std::string exportFile;  // non-empty: write the history's darts there ("-": stdout), exit
    std::string exportName;
    bool aimMap = false;  // show (or with pngFile, save) a player's aim map
    std::string aimMapName;
    std::string pngFile;
    bool regulation = false;  // with aimMap: the regulation board's map beside the game's
    int checkoutScore = 0;        // non-zero: print the routes for this score and exit
    int checkoutDarts = 3;        // with checkoutScore: darts in hand, 1 to 3
    bool straightOut = false;     // with checkoutScore: any dart finishes
    std::string preferredDouble;  // a double to finish on among near ties ("D16")
    // Online play: host a match on onlinePort, or join one at onlineHost:onlinePort; with a
    // room code, through the relay at onlineHost:onlinePort.
    enum class Online { None, Host, Join };
    Online online = Online::None;
    std::string onlineHost;
    int onlinePort = 27960;
    std::string room;
    // Backspace takes back the turn's last dart, between two people or in practice.
    bool takeBacks = false;
    std::string recordFile;  // non-empty: every tick's input of the session goes there
    std::string replayFile;  // non-empty: play that recording back instead of a session
    bool headless = false;   // with replayFile: without a window, to the history's rows alone
    // The run's random seed: the clock's unless a recording gives it. No option sets it.
    std::optional<std::uint32_t> seed;
    // The session is a recording played back: the setup page starts no online match.
    bool replaying = false;
    // Where the session's history rows go; empty: the player's own (historyPath()). No
    // option sets it.
    std::string historyFile;
    // For the launcher: print how the command line would run (launchPlanText) and exit.
    bool launchPlan = false;
    // Play in this folder, with file names given relative to the one it was started in.
    std::string playIn;
    bool help = false;
    bool version = false;
};

// Reads argv[1..argc-1]; a command line refused gives one line saying what was wrong.
Result<Options> parseOptions(int argc, const char* const* argv);

// The text of --help, ending with a line feed.
std::string helpText();
const char* versionText();

// What the launcher needs to know of a command line the parse accepted, a line each: "files"
// when the game plays and needs its pictures, sounds and settings folder, else "bare"; the
// folder it plays in; the player's own data folder ("" where there is no home).
std::string launchPlanText(const Options& options);
