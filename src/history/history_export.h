#pragma once

#include <cstdio>
#include <string>

// Writes every dart of the history at `path` (of the player called `name` alone when it is
// not empty, matched as the report matches it) as comma-separated text with a header line,
// to `file`, or to `out` when `file` is "-". The file is written all or nothing, as the
// settings are: a link is followed to its target, and anything but a regular file or a new
// name is refused. The history is only read. Problems go to `err`. Returns the exit
// status: 0 when the darts were written, 1 when there were none or something failed (then
// `file` is left as it was).
//
// One record per dart, a game's darts by turn, then player, then dart:
//   game, started_at, set, leg, turn, dart, player (the stored name), seat (1 or 2),
//   aim (the practice target; empty in a match, where the history keeps no aim),
//   x, y (board radii from the centre, to the right and downwards),
//   x_mm, y_mm (the same in millimetres of a regulation board: the double's outer rim
//   is 170 mm), ring, sector, points, score_before, score_after, bust (0 or 1),
//   rules ("501 double out", "301 double in, straight out", "practice").
int exportHistory(const std::string& path, const std::string& file, const std::string& name,
                  std::FILE* out, std::FILE* err);
