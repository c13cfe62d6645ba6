#pragma once

// Sleeps until a timer tick is pending or the close button was pressed, or `timeoutMs`
// milliseconds have passed, whichever comes first. Returns at once when a tick is already
// pending. The timer and close callbacks wake it.
void waitForTick(int timeoutMs);

// Wakes a waitForTick; called by the callbacks after they changed their flag.
void wakeTickWaiter();
