#include "platform/display_hold.h"

// A Windows desktop never resets under a starting program: there is nothing to hold.
DisplayHold::DisplayHold() = default;

DisplayHold::~DisplayHold() = default;

void DisplayHold::release() {}
