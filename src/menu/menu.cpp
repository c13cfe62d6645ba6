#include "menu/menu.h"

#include <allegro.h>

void Menu::action() {}

void Menu::draw(BITMAP* target)
{
    for (MenuItem& item : items)
        item.draw(target);
}

// A menu without lines ignores every key rather than index past its end.
void Menu::handleKey(int scancode)
{
    const int n = static_cast<int>(items.size());
    if (n == 0)
        return;

    switch (scancode) {
    case KEY_ENTER:
    case KEY_SPACE:
        items[selected].nextOption();
        if (items[selected].actionEntry) {
            action();
            closed = true;
        }
        break;
    case KEY_LEFT:
    case KEY_UP:
        items[selected].highlighted = false;
        selected -= 1;
        if (selected < 0)
            selected += n;
        items[selected].highlighted = true;
        break;
    case KEY_RIGHT:
    case KEY_DOWN:
        items[selected].highlighted = false;
        selected = (selected + 1) % n;
        items[selected].highlighted = true;
        break;
    default:
        break;
    }
}

void Menu::update()
{
    for (MenuItem& item : items)
        item.update();
}

void Menu::add(const MenuItem& item)
{
    items.push_back(item);
}

// On a menu without lines this does nothing at all, closed and selected included.
void Menu::resetSelection()
{
    if (items.empty())
        return;
    closed = false;
    selected = 0;
    for (MenuItem& item : items)
        item.highlighted = false;
    items[0].highlighted = true;
}
