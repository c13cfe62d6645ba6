#pragma once

struct DATAFILE;

// The datafile at `path`, loaded, when every object it lists is whole and every glyph of
// every font in it draws; null otherwise. Drawing every glyph reads every byte of it, so a
// font that would fault does so here rather than in a frame.
DATAFILE* loadCheckedDatafile(const char* path);
