/*
 * Feeds Allegro's keyboard hooks from a queue that tests fill.
 */
#include "support/scripted_keys.h"

#include <allegro.h>

std::deque<int> pendingKeys;

namespace {

int scriptedKeypressed()
{
    return pendingKeys.empty() ? 0 : 1;
}

int scriptedReadkey()
{
    // Returns at once on an empty queue, where the real readkey would wait.
    if (pendingKeys.empty())
        return 0;
    const int k = pendingKeys.front();
    pendingKeys.pop_front();
    return k;
}

}  // namespace

void installScriptedKeys()
{
    install_keyboard_hooks(scriptedKeypressed, scriptedReadkey);
    pendingKeys.clear();
}
