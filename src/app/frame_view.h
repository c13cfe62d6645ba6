#pragma once

#include <type_traits>

#include "app/changed_boxes.h"
#include "app/frame_presenter.h"
#include "match/hud_overlay.h"

struct BITMAP;

// The score display as a frame shows it.
struct ScoreShown {
    enum PauseLine { NONE, NEXT_PLAYER, NEXT_TURN, NEXT_LEG };

    int pictures = 0;  // the score board's pictures, else the text display
    int x01 = 1;       // X01's starting score and rules, else the other game's name
    int solo = 0;      // played alone: no score for player 2
    int currentPlayer = 0;
    int scores[2] = {0, 0};
    int points = 0;
    int turnTotal = 0;
    int pauseLine = NONE;
    int maxPoints = 0;
    int doubleIn = 0;
    int doubleOut = 0;
    char gameName[40] = {};
};

// Something small drawn over the rest that moves by itself (the pointer, a dart, a menu
// line): where it is drawn, how it looks (a dart's spin, a line's font and option), and the
// box that holds all it draws, empty when it is not drawn.
struct FrameSprite {
    PresentBox box;
    int x = 0;
    int y = 0;
    long look = 0;
};

// All else a frame shows. Compared byte for byte, so every field counts; ordered so that
// no padding comes between them.
struct FrameScene {
    static constexpr int MOST_OVERLAYS = 12;

    // The pictures in use; the board's revision counts its marks.
    BITMAP* boardPicture = nullptr;
    BITMAP* padPicture = nullptr;
    BITMAP* holderPicture = nullptr;
    BITMAP* cursorPicture = nullptr;
    BITMAP* dartPicture = nullptr;
    BITMAP* menuPanel = nullptr;
    // Where the layout put each overlay's panel.
    HudArea places[MOST_OVERLAYS];
    long long pageRevision = 0;

    // The back buffer's clipping rectangle: drawing keeps inside it.
    int clipped = 0;
    int clip[4] = {0, 0, 0, 0};
    int boardRevision = 0;
    int boardX = 0;
    int boardY = 0;
    int padX = 0;
    int padY = 0;
    int menuShown = 0;
    int pageShown = 0;
    int menuLeft = 0;
    int menuTop = 0;
    int menuLines = 0;
    int overlayCount = 0;

    ScoreShown score;

    HudShown overlays[MOST_OVERLAYS];
};

// What one frame shows, taken once per frame from the play, the menu, the pointer and
// each overlay, and the only state the frame is composed from. Two equal views stand for
// the same frame; views that differ only in their sprites, for frames that differ only in
// the sprites' boxes. Fixed in size: taking one allocates nothing.
class FrameView {
public:
    static constexpr int MOST_DARTS = 3;
    static constexpr int MOST_LINES = 12;

    FrameScene scene;
    FrameSprite pointer;
    FrameSprite darts[MOST_DARTS];
    FrameSprite lines[MOST_LINES];
    int lineCount = 0;
    // More overlays or menu lines than a view holds: it matches no other view.
    bool overflow = false;

    // A view that stands for no frame: the screen holds something else.
    static FrameView none();
    bool valid() const { return known; }

    // False when anything but the sprites differs, or either view is not valid.
    bool sameScene(const FrameView& other) const;
    // Adds to `changed` the old and the new box of every sprite that moved or changed.
    // Only for views with the same scene.
    void addChangedSprites(const FrameView& before, ChangedBoxes& changed) const;

private:
    bool known = true;
};

static_assert(std::has_unique_object_representations_v<ScoreShown> &&
                  std::has_unique_object_representations_v<FrameSprite> &&
                  std::has_unique_object_representations_v<FrameScene>,
              "the parts of a view compared byte for byte have no padding");
