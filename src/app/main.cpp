#include <allegro.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/aim_map_png.h"
#include "app/aim_map_window.h"
#include "app/checkout_command.h"
#include "app/game.h"
#include "app/online_play.h"
#include "app/options.h"
#include "app/practice_trend_report.h"
#include "app/session_recording.h"
#include "app/setup_options.h"
#include "history/history_export.h"
#include "history/history_name.h"
#include "history/history_report.h"
#include "platform/child_task.h"
#include "platform/directories.h"
#include "platform/process_control.h"
#include "platform/program_arguments.h"
#include "platform/timing.h"
#include "replay/tick_recorder.h"
#include "settings/settings.h"
#include "setup/setup_file.h"
#include "strategy/target.h"

namespace {

// The other player found and the match agreed, or false with a line on stderr. A host waits
// in its window, offering the rules and rims of `own`; a joiner before it has one.
bool connectOnline(Options& options, const Settings& own, std::shared_ptr<OnlineSession>& online)
{
    const bool hosts = options.online == Options::Online::Host;
    const auto tell = [](const std::string& text) {
        std::fprintf(stderr, "tarvelin: %s\n", text.c_str());
    };
    Result<std::shared_ptr<OnlineSession>> met = OnlinePlay::connect(
        options, own, hosts ? OnlinePlay::showWaiting : std::function<void(const std::string&)>(tell),
        [hosts] { return hosts && (closeRequested.load() || key[KEY_ESC] != 0); });
    if (!met.ok()) {
        std::fprintf(stderr, "tarvelin: online: %s\n", met.error().c_str());
        return false;
    }
    online = std::move(met).value();
    return true;
}

// False, with a line on stderr, when the launcher's folder to play in cannot be entered.
bool enterPlayFolder(const std::string& folder)
{
    if (folder.empty())
        return true;
    const Status entered = changeDirectory(folder);
    if (!entered.ok())
        std::fprintf(stderr, "tarvelin: cannot play in %s\n", entered.error().c_str());
    return entered.ok();
}

// The game in its window: a replay, or a session of the options, recorded if they ask.
int playSession(Options& options, const std::vector<std::string>& arguments,
                const std::string& aimMapName)
{
    if (!options.replayFile.empty())
        return replayRecording(options);
    // A recorded run's randomness comes from a seed the recording keeps.
    if (!options.recordFile.empty())
        options.seed = std::random_device{}();
    // A joiner plays the host's match, whose format the game is made with.
    std::shared_ptr<OnlineSession> online;
    // A joiner offers nothing: it plays by what the host offers.
    if (options.online == Options::Online::Join && !connectOnline(options, Settings(), online))
        return 1;
    Game game(options);
    const ErrorCode code = game.init();
    if (code.isError()) {
        allegro_message("%s", code.message());
        return 1;
    }
    if (options.aimMap) {
        AimMapWindow::show(game, historyPath(), aimMapName, options.regulation);
        return 0;
    }
    // A host waits in its window, by its own rules, until the other player has come; the
    // names it learnt are the session's.
    if (options.online == Options::Online::Host) {
        if (!connectOnline(options, game.currentSettings(), online))
            return 1;
        game.setOptions(options);
    }
    // Each addition does nothing unless its options ask for it.
    game.beginSession(online);
    // The page opens on the last setup started from it, with this run's options over it. An
    // online match is the host's: no page starts another.
    const std::string setupPath = SetupFile::defaultPath();
    const MatchSetup keptSetup = SetupFile::load(setupPath);
    if (!online)
        game.offerSetup(setupPresetBy(keptSetup, options), setupPath);
    // Made after the game, so that it ends first and the file is whole when the game goes.
    LiveTicks live;
    std::optional<TickRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder.emplace(live, options.recordFile,
                         recordingHead(options, game.currentSettings(), recordedArguments(arguments),
                                       SetupFile::withSetup("", keptSetup)));
        // A recording that cannot be made does not stop the game.
        if (recorder->problem().empty())
            game.setTickSource(&*recorder);
        else
            std::fprintf(stderr, "tarvelin: not recording: %s\n", recorder->problem().c_str());
    }
    game.run();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // A datafile check where children are new starts of the program rather than forks.
    int childStatus = 0;
    if (runChildTaskIfAsked(programArguments(argc, argv), childStatus))
        return childStatus;
    // A write past a file size limit then fails like a full disk, which the settings and the
    // history report and survive, instead of killing the game with SIGXFSZ.
    ignoreFileSizeSignal(true);
    Result<Options> parsed = parseOptions(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "tarvelin: %s\n", parsed.error().c_str());
        return 2;
    }
    Options& options = parsed.value();
    if (options.launchPlan) {
        std::fputs(launchPlanText(options).c_str(), stdout);
        return 0;
    }
    if (!enterPlayFolder(options.playIn))
        return 1;
    if (options.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(versionText(), stdout);
        return 0;
    }
    const Target preferredDouble = Target::parse(options.preferredDouble).value_or(Target{});
    if (options.checkoutScore > 0)
        return printCheckout(stdout, options.checkoutScore, options.checkoutDarts,
                             !options.straightOut, preferredDouble);
    // Read from the history alone: no window, no library.
    if (options.report) {
        const int status = printHistoryReport(historyPath(), options.reportName, stdout, stderr);
        const bool practised = PracticeTrendReport::print(historyPath(), options.reportName,
                                                          status == 0, stdout, stderr);
        return practised ? 0 : status;
    }
    if (!options.exportFile.empty())
        return exportHistory(historyPath(), options.exportFile, options.exportName, stdout,
                             stderr);
    const std::string aimMapName =
        options.aimMapName.empty() ? options.playerNames[0] : options.aimMapName;
    if (options.aimMap && !options.pngFile.empty())
        return AimMapPng::run(historyPath(), aimMapName, options.pngFile, options.regulation,
                              stderr);
    return playSession(options, programArguments(argc, argv), aimMapName);
}
END_OF_MAIN()
