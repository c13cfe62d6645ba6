#include <allegro.h>

#include <cstdio>
#include <string>

#include "app/computer_play.h"
#include "app/game.h"
#include "app/options.h"
#include "app/scoring_aids.h"
#include "history/history_name.h"
#include "history/history_report.h"

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (parseOptions(argc, argv, options, error) != ParseResult::Ok) {
        std::fprintf(stderr, "tarvelin: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(helpText(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(versionText(), stdout);
        return 0;
    }
    // Read from the history alone: no window, no library.
    if (options.report)
        return printHistoryReport(historyPath(), options.reportName, stdout, stderr);

    Game game(options);
    const ErrorCode code = game.init();
    if (code.isError()) {
        allegro_message("%s", code.message());
        return 1;
    }
    // Each does nothing unless its options ask for it; the game keeps pointers into them.
    const ComputerPlay computer(game, options);
    ScoringAids aids(game, options);
    game.run();
    return 0;
}
END_OF_MAIN()
