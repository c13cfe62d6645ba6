#pragma once

#include <cstddef>
#include <cstdint>

#include "match/hud_overlay.h"

// An overlay whose frame is drawn from a value of type `Shows` alone: shows() takes what
// the frame is to show from the play, and the draw steps are given only that value. So
// whatever they draw, the comparison of frames has seen.
template <class Shows>
class HudOverlayOf : public HudOverlay {
public:
    using HudOverlay::drawHud;
    using HudOverlay::drawOverBoard;

    // What it shows in the frame of `view`.
    virtual Shows shows(const TurnView& view) const = 0;

    HudShown shown(const TurnView& view) const final
    {
        const Shows now = shows(view);
        return HudShown::of(now, wantKey(now));
    }
    void drawHud(BITMAP* target, const HudArea& area, const HudShown& shown) final
    {
        drawShown(target, area, shown.as<Shows>());
    }
    void drawOverBoard(BITMAP* target, const HudShown& shown) final
    {
        drawShownOverBoard(target, shown.as<Shows>());
    }

protected:
    virtual void drawShown(BITMAP* target, const HudArea& area, const Shows& shows) = 0;
    virtual void drawShownOverBoard(BITMAP* target, const Shows& shows)
    {
        (void)target, (void)shows;
    }
    // What want() depends on: by default all it shows, which lays the panels out again
    // whenever it changes; an overlay whose wants never change says 0.
    virtual long wantKey(const Shows& shows) const
    {
        // FNV-1a over the value's bytes.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&shows);
        std::uint64_t hash = 14695981039346656037ULL;
        for (std::size_t i = 0; i < sizeof(Shows); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ULL;
        return static_cast<long>(hash);
    }
};
