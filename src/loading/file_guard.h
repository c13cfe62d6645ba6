#pragma once

struct BITMAP;
struct DATAFILE;

// Every picture and datafile the game reads goes through these: a file that the library
// cannot load safely comes back as null, exactly like a missing one.
// Pictures must be TGA by content (the name is not looked at); they are checked by
// tgaIsSafe (loading/tga_check.h) and decoded from the very bytes that were checked.
BITMAP* loadPicture(const char* fileName);
// The datafile is first loaded in a throw-away child process with a memory, processor
// and wall-clock bound, and every glyph of every font in it is drawn there; only a file
// that survives that is loaded here. Costs one fork, a few milliseconds at start-up.
DATAFILE* loadDatafileSafely(const char* fileName);

// True when the datafile has an object at `index` (counted up to its end marker) of the
// given DAT_* type, with its data loaded. Null or a negative index give false.
bool datafileObjectIs(const DATAFILE* data, int index, int type);
