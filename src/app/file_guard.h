#pragma once

struct BITMAP;
struct DATAFILE;

// Every picture and datafile the game reads goes through these: a file that the library
// cannot load safely comes back as null, exactly like a missing one.
BITMAP* loadPicture(const char* fileName);
DATAFILE* loadDatafileSafely(const char* fileName);
