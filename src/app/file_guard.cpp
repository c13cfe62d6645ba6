/*
 * Passes both loads straight to Allegro, which returns null on failure.
 */
#include "app/file_guard.h"

#include <allegro.h>

BITMAP* loadPicture(const char* fileName)
{
    return load_bitmap(fileName, nullptr);
}

DATAFILE* loadDatafileSafely(const char* fileName)
{
    return load_datafile(fileName);
}
