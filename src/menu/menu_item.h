#pragma once

#include <string>
#include <vector>

#include "scene/object.h"

// One menu line: a label, an optional list of options of which one is shown,
// drifting slowly around its home position while the menu is shown.
class MenuItem : public Object {
public:
    // Consumes two values of rand(): the horizontal speed bound first. The drift reads
    // `tickRate` (ticks per second) afresh at every step; it must outlive the item.
    MenuItem(int x, int y, const std::string& label, const std::vector<std::string>& options,
             int current, bool actionEntry, const int& tickRate);

    void draw(BITMAP* target) override;
    void update() override;
    void nextOption();
    // The label, and " - " with the current option when there are options.
    const std::string& text() const { return shown; }

    std::string label;
    std::vector<std::string> options;
    int current = 0;
    bool actionEntry = false;
    bool highlighted = false;
    float homeX = 0.0f;
    float homeY = 0.0f;
    float velX = 0.0f;
    float velY = 0.0f;
    float limitX = 0.0f;
    float limitY = 0.0f;
    bool risingX = true;
    bool risingY = true;

private:
    void compose();
    float freshLimit() const;

    const int* tickRate;

    // The text as drawn, composed when the option changes rather than in every frame.
    std::string shown;
};
