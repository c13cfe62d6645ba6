#pragma once

#include "engine/match_engine.h"

// What a test sets up inside a match engine that no play reaches at once: the thrower, the
// turn's figures, the throw window or the pause. Reading goes through the engine's view.
class EngineSeam {
public:
    explicit EngineSeam(MatchEngine& engine) : engine(engine) {}

    void setCurrentPlayer(int player) { engine.thrower = player; }
    void setPoints(int points) { engine.lastPoints = points; }
    void setTurnTotal(int total) { engine.total = total; }
    TurnFlow& turn() { return engine.turn; }

private:
    MatchEngine& engine;
};
