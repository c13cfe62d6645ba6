#include "rules/x01.h"

bool applyDart(X01State& state, const X01Rules& rules, int points, int multiplier)
{
    if (state.remaining - points < 0) {
        state.dartCount = 0;
        // On the turn's first dart nothing has been counted yet, so there is nothing to undo.
        if (state.turnStart != -1) {
            state.remaining = state.turnStart;
            state.turnStart = -1;
        }
        return true;
    }

    if (state.turnStart == -1)
        state.turnStart = state.remaining;

    const bool waitingForDouble =
        rules.doubleIn && state.remaining == rules.maxPoints && multiplier != 2;
    if (!waitingForDouble)
        state.remaining -= points;

    bool bust = false;
    // Nothing can finish from 1, and zero counts only when reached with a double.
    if (rules.doubleOut && ((state.remaining == 0 && multiplier != 2) || state.remaining == 1)) {
        bust = true;
        state.remaining = state.turnStart;
        state.dartCount = 0;
    }

    if (state.dartCount == 0)
        state.turnStart = -1;
    return bust;
}
