#pragma once

// Gives up the processor for about one millisecond.
void pauseOneMillisecond();
