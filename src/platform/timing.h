#pragma once

#include <atomic>

// Timer ticks that have arrived and are not yet worked off. The library's timer
// thread adds, the main loop takes away.
extern std::atomic<int> tickCount;
// Set once by the window's close button; never cleared.
extern std::atomic<bool> closeRequested;

void onTimerTick();
void onCloseButton();
