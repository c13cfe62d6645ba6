#include "app/aim_map_png.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "app/practice_history.h"
#include "practice/aim_map_export.h"
#include "practice/strategy_expected_scores.h"
#include "settings/settings.h"

int AimMapPng::run(const std::string& historyPath, const std::string& name,
                   const std::string& pngPath, std::FILE* err)
{
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(err, "tarvelin: the drawing library could not start\n");
        return 1;
    }
    // The map is the board's size and has its rims, as a game here would play.
    loadSettings("darts.ini");
    set_color_depth(32);

    std::vector<PracticeDart> darts;
    std::string error;
    if (!PracticeHistory::read(historyPath, name, settings.rims, darts, error)) {
        std::fprintf(err, "tarvelin: %s: %s\n", historyPath.c_str(), error.c_str());
        return 1;
    }
    // A settings file with an unplayable height still gets a picture of the usual size.
    const int size = settings.h >= 200 && settings.h <= 4096 ? settings.h : 480;
    StrategyExpectedScores scores;
    const std::string caption =
        AimMapExport::caption(name, static_cast<int>(darts.size()), size);
    if (!AimMapExport::savePng(darts, settings.rims, size, scores, caption.c_str(), pngPath,
                               error)) {
        std::fprintf(err, "tarvelin: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
