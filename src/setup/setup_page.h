#pragma once

#include <cstddef>
#include <string>

#include "engine/pointer_input.h"
#include "loading/owned.h"
#include "rules/x01.h"
#include "setup/match_setup.h"

struct BITMAP;

// What the page asks of the game after a key or a click.
enum class SetupCommand { None, Start, Back };

// The setup page, opened from the menu: a list of lines over the menu's panel, driven like
// the menu (up and left to the line above, down and right to the line below, Enter and
// Space step the line's value) and by the mouse (a click steps the line it is on). The names
// and the online addresses are typed on their lines. Lines the chosen game (or the way it is
// played online) leaves out are shown dimmed and skipped.
class SetupPage {
public:
    enum Line {
        LineStart,
        LinePlayer1,
        LinePlayer2,
        LineOpponent,  // player 2's name, or the computer's level
        LineGame,
        LineTarget,
        LineLegs,
        LineSets,
        LineHints,
        LineStats,
        LineCaller,
        LineOnline,
        LineAddress,  // the port to host on, the address to join or the relay's
        LineRoom,
        LineBack,
        LINE_COUNT
    };

    SetupPage();

    // Once the fonts are loaded and the mode is set: the panel and the lines' places.
    void layOut(int screenW, int screenH);
    // Shown, on its first line, with the X01 rules that the menu holds now.
    void open(const X01Rules& menuRules);
    void close() { isOpen = false; }
    // Laid out, so that it can be shown.
    bool valid() const { return step > 0; }
    bool shown() const { return isOpen; }

    // One key: its scancode and the character it typed (0 for none).
    SetupCommand handleKey(int scancode, int character);
    // The pointer in this tick; a press of a button (down now, up in the last tick) on a
    // line steps it as Enter does.
    SetupCommand pointer(const PointerInput& input);

    void draw(BITMAP* target) const;

    const MatchSetup& setup() const { return chosen; }
    void setSetup(const MatchSetup& setup);
    int selectedLine() const { return selected; }
    // Whether the line can be chosen with the game the setup holds.
    bool available(int line) const;
    // The line as drawn: its label, and " - " and its value when it has one.
    const std::string& text(int line) const { return texts[line]; }
    // The line's box on the screen: [x, x + w) x [y, y + h).
    void lineBox(int line, int& x, int& y, int& w, int& h) const;
    // Changes with everything the page shows.
    long revision() const { return changes; }
    // A line under the panel: why its Start did not start (until the next key or click).
    void tell(const std::string& note);
    const std::string& note() const { return told; }

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

private:
    SetupCommand activate();
    void move(int direction);
    void compose();
    // What the selected line types into: the text, how long it may grow, which characters.
    struct Typed {
        std::string* text = nullptr;
        std::size_t most = 0;
        bool (*allows)(char) = nullptr;
    };
    Typed typed();
    bool typesText() const;

    MatchSetup chosen;
    X01Rules rules;
    int selected = LineStart;
    bool isOpen = false;
    bool buttonWasDown = true;
    int lineTop[LINE_COUNT] = {};
    int step = 0;
    std::string texts[LINE_COUNT];
    std::string told;
    long changes = 0;
    BitmapPtr panel;
};
