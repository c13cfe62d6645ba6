#include "platform/window_class.h"

// The library registers its window class itself, and Windows matches a shortcut to its
// program, not to a class name: nothing to name.
void nameWindowClass(const char*, const char*) {}
