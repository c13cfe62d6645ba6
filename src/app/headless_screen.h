#pragma once

struct BITMAP;

// The library started without a display, with a screen of memory of the given size, so
// that the game's start-up, its ticks and its frames run as in a window that no one sees.
// Undone when it goes.
class HeadlessScreen {
public:
    HeadlessScreen() = default;
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // False when the library does not start or the screen cannot be made.
    bool start(int width, int height, int depth);

private:
    // What this made and must undo: nothing until start is called.
    BITMAP* made = nullptr;
};
