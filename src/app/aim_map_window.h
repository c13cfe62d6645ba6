#pragma once

#include <string>

class Game;

// `--aim-map [NAME]` in the game's window: the player's aim map from the history over the
// board with the figures beside it (and the regulation board's map when asked for), or how
// many more practice darts it needs. Any key or the window's close button ends it.
class AimMapWindow {
public:
    // `game` has its window and scene (after init). Returns when the player is done.
    static void show(Game& game, const std::string& historyPath, const std::string& name,
                     bool regulation);
};
