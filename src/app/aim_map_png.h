#pragma once

#include <cstdio>
#include <string>

// `--aim-map NAME --png FILE`: the player's aim map from the history, saved as a PNG of the
// window's size by "darts.ini" (the map as high as the board, the rest beside it), without a
// window; with `regulation` the regulation board's map stands beside the game's. Needs no library started; starts it with
// no display.
class AimMapPng {
public:
    // The exit status: 0 when the picture is written, 1 with a "tarvelin: ..." line on `err`
    // when it is not (too few darts, saying how many more; no history; the file).
    static int run(const std::string& historyPath, const std::string& name,
                   const std::string& pngPath, bool regulation, std::FILE* err);
};
