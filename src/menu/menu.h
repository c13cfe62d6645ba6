#pragma once

#include <vector>

#include "menu/menu_item.h"

// A vertical list of lines with one selected, driven by scancodes.
// handleKey and resetSelection need at least one line.
class Menu {
public:
    Menu() = default;
    virtual void action();
    virtual ~Menu() = default;
    virtual void draw(BITMAP* target);
    virtual void handleKey(int scancode);

    void update();
    void add(const MenuItem& item);
    void resetSelection();

    std::vector<MenuItem> items;
    int selected = 0;
    bool closed = false;
    bool quit = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
