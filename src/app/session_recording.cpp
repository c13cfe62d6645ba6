/*
 * Gathers what a run needs to be repeated, and repeats it: playback decodes the file, parses the
 * recorded command line again and drives a Game from the recorded ticks. The history file is
 * settled before the Game is built from the options, the settings and tick source are set before
 * init, and the session begins before the setup is offered. A failure to read, to accept the
 * options or to start ends with status 1, while trouble with the history only turns its rows off.
 */
#include "app/session_recording.h"

#include <allegro.h>

#include <cstdio>

#include "app/game.h"
#include "app/headless_screen.h"
#include "app/setup_options.h"
#include "history/history_database.h"
#include "history/history_name.h"
#include "history/replay_history.h"
#include "platform/regular_file.h"
#include "platform/tick_wait.h"
#include "platform/timing.h"
#include "replay/replay_ticks.h"
#include "setup/setup_file.h"

std::vector<std::string> recordedArguments(const std::vector<std::string>& arguments)
{
    std::vector<std::string> kept;
    // Starts at 1 to leave out the program's name. For "tarvelin --record a.rec --stats" only
    // "--stats" is kept.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--record" || a == "--play-in") {
            // Steps over the option's separate value as well; when the option comes last, the
            // index passes the end and the loop stops.
            ++i;
            continue;
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test for the form with the value attached.
        if (a.rfind("--record=", 0) == 0 || a.rfind("--play-in=", 0) == 0)
            continue;
        kept.push_back(a);
    }
    return kept;
}

Recording recordingHead(const Options& options, const Settings& played,
                        const std::vector<std::string>& arguments, const std::string& setupText)
{
    Recording head;
    // A run without a seed is stored as seed 0, which cannot be told from a seed that really was
    // 0.
    head.seed = options.seed.value_or(0);
    head.settings = played;
    head.arguments = arguments;
    head.setupText = setupText;
    return head;
}

Result<Options> optionsOfRecording(const Recording& recording)
{
    // parseOptions reads from argv[1], so a program name has to fill the first place. The other
    // pointers refer to the recording's own strings, which must stay unchanged until the parse
    // returns.
    std::vector<const char*> argv = {"tarvelin"};
    for (const std::string& argument : recording.arguments)
        argv.push_back(argument.c_str());
    Result<Options> given = parseOptions(static_cast<int>(argv.size()), argv.data());
    if (!given.ok())
        return Failure{"its command line is refused: " + given.error()};
    Options& parsed = given.value();
    // Accepts only a command line that leads to local play: one that prints or exports and exits,
    // goes online, or itself records or replays is refused.
    const bool session = !parsed.help && !parsed.version && !parsed.launchPlan &&
                         !parsed.report && parsed.exportFile.empty() && !parsed.aimMap &&
                         parsed.checkoutScore == 0 && parsed.online == Options::Online::None &&
                         parsed.recordFile.empty() && parsed.replayFile.empty();
    if (!session)
        return Failure{"its command line starts no game to play back"};
    // Set after the parse, since no option supplies these values.
    parsed.seed = recording.seed;
    parsed.replaying = true;
    // Replaying a game must not count it again in the player's own history. With no
    // place for its own, a replay keeps no rows rather than falling back to the player's.
    parsed.historyFile = replayHistoryPath();
    if (parsed.historyFile.empty())
        parsed.history = false;
    return given;
}

namespace {

bool readRecording(const std::string& path, Recording& recording)
{
    std::string bytes;
    // Asking for one byte beyond the limit lets an oversized file be told from one of exactly the
    // permitted size.
    const ReadStatus read = readRegularFile(path.c_str(), Recording::MOST_BYTES + 1, bytes);
    if (read != ReadStatus::Read) {
        std::fprintf(stderr, "tarvelin: %s: %s\n", path.c_str(),
                     read == ReadStatus::Missing ? "no such file" : "cannot be read as a file");
        return false;
    }
    Result<Recording> decoded = Recording::decode(bytes);
    if (!decoded.ok()) {
        std::fprintf(stderr, "tarvelin: %s: %s\n", path.c_str(), decoded.error().c_str());
        return false;
    }
    recording = std::move(decoded).value();
    // A recording that was cut short is still a success: the whole ticks it holds are played after
    // the warning.
    if (recording.cutOff)
        std::fprintf(stderr, "tarvelin: %s was cut off; its %u whole ticks are played\n",
                     path.c_str(), static_cast<unsigned>(recording.tickCount));
    return true;
}

}  // namespace

int replayRecording(const Options& given)
{
    Recording recording;
    if (!readRecording(given.replayFile, recording))
        return 1;
    Result<Options> recorded = optionsOfRecording(recording);
    if (!recorded.ok()) {
        std::fprintf(stderr, "tarvelin: %s: %s\n", given.replayFile.c_str(),
                     recorded.error().c_str());
        return 1;
    }
    Options& options = recorded.value();
    // Held to the replay's end: another replay started meanwhile takes the next one.
    ReplayHistory own;
    if (options.history) {
        const Status taken = own.take(options.historyFile);
        if (!taken.ok()) {
            std::fprintf(stderr, "tarvelin: %s; this replay keeps no history rows\n",
                         taken.error().c_str());
            options.history = false;
        } else {
            options.historyFile = own.path();
            if (own.number() > 1)
                std::fprintf(stderr, "tarvelin: another replay is running; this one's rows go to %s\n",
                             own.path().c_str());
        }
    }
    // Tested again because a failed claim has just switched the history off. Emptying waits for
    // the claim, so the file removed is the one this replay holds and not that of another replay
    // still running.
    if (options.history) {
        // Each replay's rows alone, so that they can be read as the replayed run's.
        const Status emptied = HistoryDatabase::remove(options.historyFile);
        if (!emptied.ok()) {
            std::fprintf(stderr, "tarvelin: %s: %s; the replay keeps no history rows\n",
                         options.historyFile.c_str(), emptied.error().c_str());
            options.history = false;
        }
    }
    // The tick source and the headless screen are declared before the game so that they are
    // destroyed after it; the game is given a pointer to `ticks`.
    ReplayTicks ticks(recording);
    HeadlessScreen headless;
    if (given.headless && !headless.start(recording.settings.w, recording.settings.h,
                                          recording.settings.bpp)) {
        std::fprintf(stderr, "tarvelin: the library did not start without a window\n");
        return 1;
    }
    Game game(options);
    game.useSettings(recording.settings);
    game.setTickSource(&ticks);
    // Whether to open a window is decided by this run's command line, `given`, while everything
    // about the game comes from the recorded options.
    const ErrorCode code = given.headless ? game.initHeadless() : game.init();
    if (code.isError()) {
        if (given.headless)
            std::fprintf(stderr, "tarvelin: %s", code.message());
        else
            allegro_message("%s", code.message());
        return 1;
    }
    game.beginSession();
    // The page opens on the setup it opened on then; a replay keeps no setup of its own.
    game.offerSetup(setupPresetBy(SetupFile::parse(recording.setupText), options), "");
    if (given.headless) {
        game.runHeadless();
        return 0;
    }
    game.run();
    // The last frame stays until a key or the close button.
    clear_keybuf();
    // Waits only if the recording was played to its end; leaving the game earlier returns at once.
    // The key buffer was cleared first so that a key pressed during playback does not dismiss the
    // last frame.
    while (ticks.finished() && !closeRequested.load() && !keypressed())
        waitForTick(100);
    return 0;
}
