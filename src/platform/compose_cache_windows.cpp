#include "platform/compose_cache.h"

// No X input method, no compose table to keep.
void keepComposeCache()
{
}
