#pragma once

#include <cstddef>

struct BITMAP;
struct DATAFILE;

// Every picture and datafile the game reads goes through these: a file that the library
// cannot load safely comes back as null, exactly like a missing one. Only a regular file
// is read, once, without blocking and up to a bound; the library then decodes exactly
// the bytes that were checked, from memory.
// Pictures must be TGA by content (the name is not looked at); they are checked by
// tgaIsSafe (loading/tga_check.h).
BITMAP* loadPicture(const char* fileName);
// The datafile is first loaded in a throw-away child process (see DatafileTrial, which
// also lets the check run while the game goes on starting up); only bytes that survive
// that are loaded here.
DATAFILE* loadDatafileSafely(const char* fileName);
DATAFILE* loadDatafileFromMemory(const unsigned char* data, std::size_t size);

// True when the datafile has an object at `index` (counted up to its end marker) of the
// given DAT_* type, with its data loaded. Null or a negative index give false.
bool datafileObjectIs(const DATAFILE* data, int index, int type);
