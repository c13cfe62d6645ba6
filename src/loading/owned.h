#pragma once

#include <allegro.h>

#include <memory>

// One owner for each library resource: the library's own destroy function runs when the
// owner goes, so no path can forget it or run it twice.
struct BitmapDestroyer {
    void operator()(BITMAP* bitmap) const { destroy_bitmap(bitmap); }
};
struct DatafileUnloader {
    void operator()(DATAFILE* data) const { unload_datafile(data); }
};

struct FontDestroyer {
    void operator()(FONT* f) const { destroy_font(f); }
};
struct SampleDestroyer {
    void operator()(SAMPLE* sample) const { destroy_sample(sample); }
};

using BitmapPtr = std::unique_ptr<BITMAP, BitmapDestroyer>;
// A datafile is an array of objects ended by DAT_END, so its owner indexes.
using DatafilePtr = std::unique_ptr<DATAFILE[], DatafileUnloader>;
using FontPtr = std::unique_ptr<FONT, FontDestroyer>;
using SamplePtr = std::unique_ptr<SAMPLE, SampleDestroyer>;
