#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "engine/match_format.h"
#include "platform/directories.h"
#include "strategy/target.h"
#include "text/net_address.h"

namespace {

const char* const USAGE =
    "Usage: tarvelin [OPTION]...\n"
    "A two-player X01 darts game: 301, 501, 701 or 901 counted down to exactly zero.\n"
    "Without options the plain two-player game starts.\n"
    "Tab in the menu opens the setup page: each player or the computer, X01, Cricket,\n"
    "practice or a solo game, legs and sets, hints, statistics and the caller. Its Start\n"
    "plays that match and keeps it in setup.ini for next time; the options below preset\n"
    "the page.\n"
    "\n";

const char* const VERSION = "tarvelin 1.0.0\n";

const char* const LAUNCHER_GROUP = "launcher";

// Where the descriptions start in --help; a longer name and value push theirs to a line of
// their own.
const size_t HELP_COLUMN = 21;

std::string levelCheck(const std::string& text)
{
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '5')
        return std::string();
    return "takes a level from 1 to 5, not \"" + text + "\"";
}

// A name that looks like an option is an option forgotten its value, as in
// "--player1 --help", not a player.
std::string nameCheck(const std::string& text)
{
    if (text.empty())
        return "needs a name";
    if (text[0] == '-')
        return "needs a name, not \"" + text + "\"";
    return std::string();
}

std::string fileCheck(const std::string& text)
{
    return text.empty() ? "needs a file name" : std::string();
}

std::string targetCheck(const std::string& text)
{
    if (text.empty())
        return "needs a target";
    if (Target::parse(text))
        return std::string();
    return "takes BULL, 25 (or OUTER) or a ring and a sector such as T20, D16, S5 or 5, not \"" +
           text + "\"";
}

// A whole number from 1 to `most`, written plainly (no sign, no leading zero).
bool isCount(const std::string& text, int most)
{
    if (text.empty() || text.size() > std::to_string(most).size() || text[0] == '0')
        return false;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    return n <= most;
}

std::string legsCheck(const std::string& text)
{
    return isCount(text, MatchFormat::MOST_LEGS)
               ? std::string()
               : "takes a number of legs from 1 to 11, not \"" + text + "\"";
}

std::string setsCheck(const std::string& text)
{
    return isCount(text, MatchFormat::MOST_SETS)
               ? std::string()
               : "takes a number of sets from 1 to 7, not \"" + text + "\"";
}

std::string scoreCheck(const std::string& text)
{
    return isCount(text, 999) ? std::string()
                              : "takes a score from 1 to 999, not \"" + text + "\"";
}

std::string dartsCheck(const std::string& text)
{
    return isCount(text, 3) ? std::string()
                            : "takes a number of darts from 1 to 3, not \"" + text + "\"";
}

std::string doubleCheck(const std::string& text)
{
    const auto target = Target::parse(text);
    return target && target->ring == Ring::Double
               ? std::string()
               : "takes a double from D1 to D20, not \"" + text + "\"";
}

bool portOf(const std::string& text, int& port)
{
    const std::optional<int> given = NetAddress::parsePort(text);
    if (given)
        port = *given;
    return given.has_value();
}

std::string portCheck(const std::string& text)
{
    return NetAddress::parsePort(text) ? std::string()
                                       : "takes a port from 1 to 65535, not \"" + text + "\"";
}

bool addressOf(const std::string& text, std::string& host, int& port)
{
    const std::optional<NetAddress> address = NetAddress::parse(text);
    if (!address)
        return false;
    host = address->host;
    port = address->port;
    return true;
}

std::string addressCheck(const std::string& text)
{
    return NetAddress::parse(text)
               ? std::string()
               : "takes HOST or HOST:PORT (a port from 1 to 65535), not \"" + text + "\"";
}

std::string roomCheck(const std::string& text)
{
    return NetAddress::isRoomCode(text)
               ? std::string()
               : "takes a code of up to 24 letters, digits, '-' and '_', not \"" + text + "\"";
}

std::string gameCheck(const std::string& text)
{
    return parseGameKind(text)
               ? std::string()
               : "takes x01, cricket, around-the-clock, bobs-27 or 121, not \"" + text + "\"";
}

using Check = std::string (*)(const std::string&);

template <typename Store>
void valued(CLI::App& app, const std::string& name, const std::string& value, Check check,
            const std::string& description, Store store)
{
    app.add_option_function<std::string>(name, store, description)
        ->type_name(value)
        ->check(check, "", "")
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

// A NAME is taken only when the next argument does not look like an option.
void optionalName(CLI::App& app, const std::string& name, const std::string& description,
                  bool& given, std::string& value)
{
    app.add_option_function<std::string>(
           name,
           [&given, &value](const std::string& v) {
               given = true;
               value = v;
           },
           description)
        ->type_name("[NAME]")
        ->expected(0, 1)
        ->check([](const std::string& v) { return v.empty() ? v : nameCheck(v); }, "", "")
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

void excludes(CLI::App& app, const std::string& option, std::initializer_list<const char*> others)
{
    for (const char* other : others)
        app.get_option(option)->excludes(other);
}

// FILE and an optional NAME, checked here rather than by a validator, which could not tell
// the one from the other; a NAME that looks like an option is an option. Run at each
// occurrence, so that a second one is refused rather than taken as its NAME.
void declareExport(CLI::App& app, Options& options)
{
    app.add_option_function<std::vector<std::string>>(
           "--export",
           [&options](const std::vector<std::string>& v) {
               if (!options.exportFile.empty())
                   throw CLI::ValidationError("--export", "is given more than once");
               std::string problem = fileCheck(v[0]);
               if (problem.empty() && v.size() > 1)
                   problem = nameCheck(v[1]);
               if (!problem.empty())
                   throw CLI::ValidationError("--export", problem);
               options.exportFile = v[0];
               options.exportName = v.size() > 1 ? v[1] : std::string();
           },
           "write the history's darts as CSV to FILE (- for stdout), NAME's alone if given")
        ->type_name("FILE [NAME]")
        ->expected(1, 2)
        ->trigger_on_parse();
}

// The checkout calculator, which prints and exits, and the double a player prefers.
void declareCheckout(CLI::App& app, Options& options)
{
    valued(app, "--checkout", "SCORE", scoreCheck,
           "print the route the hint would show for SCORE and up to two others, and exit",
           [&](const std::string& v) { options.checkoutScore = std::stoi(v); });
    valued(app, "--darts", "N", dartsCheck, "with --checkout: darts in hand, 1 to 3 (3)",
           [&](const std::string& v) { options.checkoutDarts = std::stoi(v); });
    app.add_flag("--straight-out", options.straightOut,
                 "with --checkout: any dart finishes, not only a double");
    valued(app, "--double", "D", doubleCheck,
           "with --hints or --checkout: finish on this double (D16) where routes are about"
           " as likely",
           [&](const std::string& v) { options.preferredDouble = v; });
    app.get_option("--darts")->needs("--checkout");
    app.get_option("--straight-out")->needs("--checkout");
}

// Online play, directly or through a relay.
void declareOnline(CLI::App& app, Options& options)
{
    app.add_option_function<std::string>(
           "--host",
           [&options](const std::string& v) {
               options.online = Options::Online::Host;
               if (!v.empty())
                   portOf(v, options.onlinePort);
           },
           "wait for a player on another computer, on PORT (27960); player 1 is yours")
        ->type_name("[PORT]")
        ->expected(0, 1)
        ->check([](const std::string& v) { return v.empty() ? v : portCheck(v); }, "", "")
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    valued(app, "--join", "HOST[:PORT]", addressCheck,
           "play the match hosted at HOST; the host's rules hold, player 2 is yours",
           [&options](const std::string& v) {
               options.online = Options::Online::Join;
               addressOf(v, options.onlineHost, options.onlinePort);
           });
    valued(app, "--host-room", "CODE", roomCheck, "with --relay: host a match in room CODE",
           [&options](const std::string& v) {
               options.online = Options::Online::Host;
               options.room = v;
           });
    valued(app, "--join-room", "CODE", roomCheck, "with --relay: join the match in room CODE",
           [&options](const std::string& v) {
               options.online = Options::Online::Join;
               options.room = v;
           });
    valued(app, "--relay", "HOST[:PORT]", addressCheck,
           "meet the other player through the tarvelin-relay at HOST",
           [&options](const std::string& v) {
               addressOf(v, options.onlineHost, options.onlinePort);
           });
}

// Taking back darts, and recording a session's ticks to play them back.
void declareReplay(CLI::App& app, Options& options)
{
    app.add_flag("--take-backs", options.takeBacks,
                 "Backspace takes back a dart of the turn (two people or practice)");
    valued(app, "--record", "FILE", fileCheck,
           "record the session's every tick to FILE, to play it back",
           [&](const std::string& v) { options.recordFile = v; });
    valued(app, "--replay", "FILE", fileCheck,
           "play the recording in FILE back in the window",
           [&](const std::string& v) { options.replayFile = v; });
    app.add_flag("--headless", options.headless,
                 "with --replay: play it back without a window");
    app.get_option("--headless")->needs("--replay");
}

// A recording plays what was recorded, alone; what cannot be played back is not recorded.
void excludeReplay(CLI::App& app)
{
    // The other side of an online match is not this computer's to record.
    excludes(app, "--take-backs",
             {"--computer", "--report", "--export", "--aim-map", "--checkout", "--host", "--join",
              "--host-room", "--join-room"});
    excludes(app, "--record",
             {"--report", "--export", "--aim-map", "--checkout", "--host", "--join", "--host-room",
              "--join-room", "--relay", "--replay"});
    for (const CLI::Option* option : app.get_options()) {
        const std::string name = option->get_name();
        // --help and --version answer before anything plays.
        if (name != "--replay" && name != "--headless" && name != "--record" &&
            name != "--help" && name != "--version" && option->get_group() != LAUNCHER_GROUP)
            app.get_option("--replay")->excludes(name);
    }
}

void excludeOnline(CLI::App& app)
{
    // One way online at a time, and a match of two people.
    const std::initializer_list<const char*> alone = {"--computer", "--practice", "--report",
                                                      "--export",   "--aim-map",  "--checkout"};
    for (const char* online : {"--host", "--join", "--host-room", "--join-room"}) {
        excludes(app, online, alone);
        for (const char* other : {"--host", "--join", "--host-room", "--join-room"})
            if (std::string(other) != online)
                app.get_option(online)->excludes(other);
    }
    excludes(app, "--relay", alone);
    excludes(app, "--relay", {"--host", "--join"});
    app.get_option("--host-room")->needs("--relay");
    app.get_option("--join-room")->needs("--relay");
    // The host's setup (its game too) is the match's; each side names its own player.
    excludes(app, "--join", {"--game", "--legs", "--sets", "--player1"});
    excludes(app, "--join-room", {"--game", "--legs", "--sets", "--player1"});
    excludes(app, "--host", {"--player2"});
    excludes(app, "--host-room", {"--player2"});
}

// Which options do not go together, for the refusals and the help's list of them.
void excludeTogether(CLI::App& app)
{
    app.get_option("--png")->needs("--aim-map");
    excludes(app, "--game", {"--report", "--export", "--aim-map"});
    app.get_option("--regulation")->needs("--aim-map");
    excludes(app, "--computer",
             {"--player2", "--practice", "--report", "--export", "--aim-map"});
    // Practice is one player's, turn after turn: there are no legs to win.
    excludes(app, "--legs", {"--practice", "--report", "--export", "--aim-map"});
    excludes(app, "--sets", {"--practice", "--report", "--export", "--aim-map"});
    // A practice score never comes down to a finish, and the hint's lines are the session's.
    excludes(app, "--hints", {"--practice", "--report", "--export", "--aim-map"});
    excludes(app, "--stats", {"--report", "--export", "--aim-map"});
    excludes(app, "--caller", {"--report", "--export", "--aim-map"});
    // --aim-map's NAME is player 1's unless given.
    excludes(app, "--player1", {"--report", "--export", "--aim-map"});
    excludes(app, "--player2", {"--practice", "--report", "--export", "--aim-map"});
    excludes(app, "--no-history", {"--report", "--export", "--aim-map"});
    excludes(app, "--practice", {"--report", "--export", "--aim-map"});
    excludes(app, "--report", {"--export", "--aim-map"});
    excludes(app, "--export", {"--aim-map"});
    excludes(app, "--checkout",
             {"--game", "--computer", "--legs", "--sets", "--hints", "--stats", "--caller", "--player1", "--player2",
              "--no-history", "--practice", "--report", "--export", "--aim-map"});
    excludeOnline(app);
    excludeReplay(app);
}

// The whole command line: one statement per option, then which of them do not go together.
// The help text and the refusals are made from this alone.
void declare(CLI::App& app, Options& options)
{
    valued(app, "--game", "GAME", gameCheck,
           "x01 (the menu's 301 to 901, the default), cricket, or one player's around-the-clock, "
           "bobs-27 or 121",
           [&](const std::string& v) { options.game = *parseGameKind(v); });
    valued(app, "--computer", "LEVEL", levelCheck,
           "player 2 is the computer, LEVEL 1 (weakest) to 5 (strongest)",
           [&](const std::string& v) { options.computerLevel = v[0] - '0'; });
    valued(app, "--legs", "N", legsCheck,
           "play a match: first to N legs (1 to 11), the throw alternating",
           [&](const std::string& v) {
               options.match.legs = std::stoi(v);
               options.matchGiven = true;
           });
    valued(app, "--sets", "M", setsCheck,
           "play a match of sets: first to M sets (1 to 7) of --legs legs (3)",
           [&](const std::string& v) {
               options.match.sets = std::stoi(v);
               options.matchGiven = true;
           });
    app.add_flag("--hints", options.hints,
                 "show a checkout route when the player to throw can finish");
    app.add_flag("--stats", options.stats,
                 "show averages during the game and a summary after a win");
    app.add_flag("--caller", options.caller,
                 "a voice calls each turn's score, \"game shot\" and what a finish requires");
    for (int player = 0; player < 2; ++player) {
        const std::string number = std::to_string(player + 1);
        std::string description = "player " + number;
        description += "'s name in the history (default \"Player " + number + "\")";
        valued(app, "--player" + number, "NAME", nameCheck, description,
               [&options, player](const std::string& v) {
                   options.playerNames[player] = v;
                   options.nameGiven[player] = true;
               });
    }
    app.add_flag_callback("--no-history", [&] { options.history = false; },
                          "do not record the darts in the history");
    valued(app, "--practice", "TARGET", targetCheck,
           "practise at a target: BULL, OUTER, T20, D16, S5 or 20",
           [&](const std::string& v) { options.practiceTarget = v; });
    optionalName(app, "--report", "print a player's record from the history and exit",
                 options.report, options.reportName);
    declareExport(app, options);
    optionalName(app, "--aim-map", "show where a player should aim, from their practice darts",
                 options.aimMap, options.aimMapName);
    valued(app, "--png", "FILE", fileCheck,
           "with --aim-map: save the map as a PNG picture and exit",
           [&](const std::string& v) { options.pngFile = v; });
    app.add_flag("--regulation", options.regulation,
                 "with --aim-map: a regulation board's map beside the game's");
    declareCheckout(app, options);
    declareOnline(app, options);
    declareReplay(app, options);
    // The launcher's, left out of the help. In a group of their own, not the library's
    // hidden one, whose options have no name to put in a refusal ("tarvelin:  needs a value").
    app.add_flag("--launch-plan", options.launchPlan)->group(LAUNCHER_GROUP);
    app.add_option("--play-in", options.playIn)->group(LAUNCHER_GROUP)->check(fileCheck, "", "");
    // Plain flags rather than the library's, which would answer before the rest is checked.
    app.set_help_flag();
    app.add_flag("--help", options.help, "show this help and exit");
    app.add_flag("--version", options.version, "show the version and exit");

    excludeTogether(app);
}

bool declaredBefore(const CLI::App& app, const CLI::Option* first, const CLI::Option* second)
{
    for (const CLI::Option* option : app.get_options()) {
        if (option == first)
            return true;
        if (option == second)
            return false;
    }
    return false;
}

bool listed(const std::set<CLI::Option*>& others, const CLI::Option* option)
{
    return others.count(const_cast<CLI::Option*>(option)) > 0;
}

// The first pair of given options where one excludes (or needs, and lacks) the other, in
// the order of the help text.
std::string givenTogether(const CLI::App& app, bool needed)
{
    for (const CLI::Option* option : app.get_options()) {
        if (option->count() == 0)
            continue;
        const std::set<CLI::Option*>& others = needed ? option->get_needs() : option->get_excludes();
        for (const CLI::Option* other : app.get_options()) {
            if (!listed(others, other))
                continue;
            if (needed && other->count() == 0)
                return option->get_name() + " needs " + other->get_name();
            if (!needed && other->count() > 0)
                return option->get_name() + " and " + other->get_name() +
                       " do not go together (see tarvelin --help)";
        }
    }
    return "these options do not go together (see tarvelin --help)";
}

// The library's own words for a bad value, a missing one and a repeat, in the game's.
std::string optionError(const CLI::App& app, const CLI::ParseError& error)
{
    std::string what = error.what();
    for (const CLI::Option* option : app.get_options()) {
        const std::string name = option->get_name();
        if (what.compare(0, name.size() + 1, name + ":") != 0)
            continue;
        if (dynamic_cast<const CLI::ValidationError*>(&error))
            return name + " " + what.substr(what.find(": ") + 2);
        // Only --export takes more than one value: a third is not another occurrence.
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) &&
            option->get_items_expected_max() > 1 &&
            static_cast<int>(option->results().size()) > option->get_items_expected_max())
            return name + " takes " + option->get_type_name() + " and no more";
        if (option->count() > 1)
            return name + " is given more than once";
        return name + " needs " + (option->get_type_name() == "NAME" ? "a name" : "a value");
    }
    return what;
}

}  // namespace

std::string helpText()
{
    CLI::App app;
    Options ignored;
    declare(app, ignored);
    std::string text = USAGE;
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_group() == LAUNCHER_GROUP)
            continue;
        std::string name = "  " + option->get_name() + " " + option->get_type_name();
        while (name.back() == ' ')
            name.pop_back();
        name += name.size() + 2 <= HELP_COLUMN ? std::string(HELP_COLUMN - name.size(), ' ')
                                               : "\n" + std::string(HELP_COLUMN, ' ');
        text += name + option->get_description() + "\n";
    }
    text += "\nThese are refused together:\n";
    for (const CLI::Option* option : app.get_options()) {
        std::string others;
        for (const CLI::Option* other : app.get_options())
            if (listed(option->get_excludes(), other) && declaredBefore(app, option, other))
                others += (others.empty() ? "" : ", ") + other->get_name();
        if (!others.empty())
            text += "  " + option->get_name() + " with " + others + "\n";
    }
    return text;
}

std::string launchPlanText(const Options& options)
{
    const bool bare = options.help || options.version || options.report ||
                      !options.exportFile.empty();
    const std::string config = xdgBaseDirectory(XdgBase::Config);
    const std::string data = xdgBaseDirectory(XdgBase::Data);
    return std::string(bare ? "bare" : "files") + "\n" + (config.empty() ? "" : config + "/tarvelin") +
           "\n" + (data.empty() ? "" : data + "/tarvelin") + "\n";
}

const char* versionText()
{
    return VERSION;
}

Result<Options> parseOptions(int argc, const char* const* argv)
{
    Options options;
    CLI::App app;
    declare(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ExtrasError&) {
        return Failure{"\"" + app.remaining().front() + "\" is not an option (see tarvelin --help)"};
    } catch (const CLI::ExcludesError&) {
        return Failure{givenTogether(app, false)};
    } catch (const CLI::RequiresError&) {
        return Failure{givenTogether(app, true)};
    } catch (const CLI::ParseError& e) {
        return Failure{optionError(app, e)};
    }
    if (app.count("--relay") > 0 && options.room.empty())
        return Failure{"--relay needs --host-room or --join-room"};
    // The double weighs the routes of the hint or of the calculator; with neither it would
    // be taken and do nothing. CLI11's needs() wants every option it names, not one of them.
    if (!options.preferredDouble.empty() && !options.hints && options.checkoutScore == 0)
        return Failure{"--double needs --hints or --checkout"};
    // X01's own aids and practice have no Cricket to show.
    if (options.game == GameKind::Cricket) {
        for (const char* x01Only : {"--practice", "--hints", "--stats"})
            if (app.count(x01Only) > 0)
                return Failure{std::string("--game cricket and ") + x01Only +
                               " do not go together (see tarvelin --help)"};
    }
    // A solo game is player 1's alone, one game at a time, with its own panel.
    if (soloGame(options.game)) {
        for (const char* twoPlayer :
             {"--computer", "--player2", "--legs", "--sets", "--practice", "--hints", "--stats",
              "--host", "--host-room"})
            if (app.count(twoPlayer) > 0)
                return Failure{std::string("--game ") + gameKindName(options.game) + " and " +
                               twoPlayer + " do not go together (see tarvelin --help)"};
    }
    if (options.match.sets > 0 && app.count("--legs") == 0)
        options.match.legs = MatchFormat::LEGS_PER_SET;
    // The game will play elsewhere; a name given relative keeps meaning where it was given.
    if (!options.playIn.empty()) {
        // Every option whose value names a file.
        for (std::string* file :
             {&options.pngFile, &options.exportFile, &options.recordFile, &options.replayFile})
            if (!file->empty() && (*file)[0] != '/' && *file != "-")
                *file = currentDirectory() + "/" + *file;
    }
    return options;
}
