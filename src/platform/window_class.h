#pragma once

// Gives the X11 window the class that desktops match against the menu entry's
// StartupWMClass (the library calls every window "allegro" otherwise). The library opens
// its window when it starts, so this has to come before that.
void nameWindowClass(const char* name, const char* className);
