#include "app/aim_map_png.h"

#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "app/practice_history.h"
#include "loading/fonts.h"
#include "practice/aim_map_export.h"
#include "practice/strategy_expected_scores.h"
#include "settings/settings.h"

int AimMapPng::run(const std::string& historyPath, const std::string& name,
                   const std::string& pngPath, bool regulation, std::FILE* err)
{
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(err, "tarvelin: the drawing library could not start\n");
        return 1;
    }
    // The map is the board's size and has its rims, as a game here would play.
    Settings settings;
    loadSettings("darts.ini", settings);
    set_color_depth(32);

    const Result<std::vector<PracticeDart>> read =
        PracticeHistory::read(historyPath, name, settings.rims);
    if (!read.ok()) {
        std::fprintf(err, "tarvelin: %s: %s\n", historyPath.c_str(), read.error().c_str());
        return 1;
    }
    const std::vector<PracticeDart>& darts = read.value();
    // The sheet is the window's size by the settings, the map as high as the board; an
    // unplayable size still gets a picture of the usual one.
    const bool sized = settings.h >= 200 && settings.h <= 4096 && settings.w >= settings.h / 2 &&
                       settings.w <= 8192;
    const int height = sized ? settings.h : 480;
    const int width = std::max(sized ? settings.w : 640, height * 4 / 3);
    loadFonts();
    StrategyExpectedScores scores;
    StrategyExpectedScores regulationScores(true);
    const std::string title = AimMapExport::caption(name, static_cast<int>(darts.size()), width);
    AimMapExport::Request request;
    request.width = width;
    request.height = height;
    request.title = title.c_str();
    request.regulation = regulation ? &regulationScores : nullptr;
    const Status saved = AimMapExport::savePng(darts, settings.rims, scores, request, pngPath);
    freeFonts();
    if (!saved.ok()) {
        std::fprintf(err, "tarvelin: %s\n", saved.error().c_str());
        return 1;
    }
    return 0;
}
