#pragma once

#include <memory>
#include <string>
#include <vector>

#include "practice/aim_map_sheet.h"
#include "practice/expected_score_source.h"
#include "practice/practice_dart.h"
#include "result/result.h"
#include "result/status.h"

// A player's aim map from their recorded practice darts, outside a practice session: for
// `--aim-map NAME` in the window and `--aim-map NAME --png FILE` without one. Needs the
// library started (a headless start is enough) and a colour depth set; opens no window.
class AimMapExport {
public:
    // What to draw: the sheet's size and texts, and the regulation board's map beside the
    // game's when `regulation` (a source for it) is given.
    struct Request {
        int width = 640;
        int height = 480;
        const char* title = "";
        const char* footer = "";
        ExpectedScoreSource* regulation = nullptr;
    };

    // The sheet; failed when there are too few darts, they do not spread, the expected
    // scores fail or there is no memory.
    static Result<std::unique_ptr<AimMapSheet>> build(const PracticeDart* darts, int count,
                                                      const int rims[6],
                                                      ExpectedScoreSource& source,
                                                      const Request& request);
    // Whose darts and how many, the name cut to leave room for the count in `width` pixels of
    // the game's small font.
    static std::string caption(const std::string& name, int darts, int width);
    // The same sheet written to `path` as a PNG, from the darts as the history reads them.
    static Status savePng(const std::vector<PracticeDart>& darts, const int rims[6],
                          ExpectedScoreSource& source, const Request& request,
                          const std::string& path);
};
