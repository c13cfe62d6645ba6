#pragma once

#include <memory>
#include <string>
#include <vector>

#include "practice/aim_map_picture.h"
#include "practice/expected_score_source.h"
#include "practice/practice_dart.h"

// A player's aim map from their recorded practice darts, outside a practice session: for
// `--aim-map NAME` in the window and `--aim-map NAME --png FILE` without one. Needs the
// library started (a headless start is enough) and a colour depth set; opens no window.
class AimMapExport {
public:
    // The picture, size x size; null with a one-line `error` when there are too few darts,
    // they do not spread, the expected scores fail or there is no memory.
    static std::unique_ptr<AimMapPicture> build(const PracticeDart* darts, int count,
                                                const int rims[6], int size,
                                                ExpectedScoreSource& source, const char* caption,
                                                std::string& error);
    // What the picture says under the board: whose darts and how many, the count whole
    // and the name cut to leave room for it in `size` pixels. Needs the library's font.
    static std::string caption(const std::string& name, int darts, int size);
    // The same picture written to `path` as a PNG, from the darts as the history reads them.
    static bool savePng(const std::vector<PracticeDart>& darts, const int rims[6], int size,
                        ExpectedScoreSource& source, const char* caption, const std::string& path,
                        std::string& error);
};
