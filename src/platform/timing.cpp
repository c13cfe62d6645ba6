#include "platform/timing.h"

std::atomic<int> tickCount{0};
std::atomic<bool> closeRequested{false};

void onTimerTick()
{
    ++tickCount;
}

void onCloseButton()
{
    closeRequested = true;
}
