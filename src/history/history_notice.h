#pragma once

#include <string>
#include <vector>

#include "history/history_recorder.h"
#include "match/hud_overlay_of.h"

// Two short lines in the HUD's free area while the history is not recording as it
// should: waiting for a lock or for space (and how many turns it keeps meanwhile), or
// stopped for the run. Nothing at all while it records, so the frame is as it always was.
// A player who started the game from the desktop sees no terminal, so this is where they
// learn of it.
// The history's status as the notice shows it.
struct HistoryShown {
    int state = 0;
    int problem = 0;
    int turnsKept = 0;
};

class HistoryNotice : public HudOverlayOf<HistoryShown> {
public:
    explicit HistoryNotice(const HistoryRecorder& recorder) : recorder(recorder) {}

    // Both lines, or in its short form "History stopped" or "History waiting"; nothing
    // while it records.
    HudWant want(int width, FONT* text) const override;
    HistoryShown shows(const TurnView& view) const override;

    // The two lines for a status; empty for one that shows nothing.
    static void lines(const HistoryRecorder::Status& status, char first[32], char second[32]);

protected:
    void drawShown(BITMAP* target, const HudArea& area, const HistoryShown& shows) override;

private:
    const HistoryRecorder& recorder;
    // The lines as last wrapped, for the status and the area they were wrapped for.
    std::vector<std::string> worded;
    HistoryShown wrappedFor{-1, -1, -1};
    int wrappedWidth = -1;
    FONT* wrappedFont = nullptr;
};
