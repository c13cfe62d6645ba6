#pragma once

#include <string>

#include "result/status.h"

// The file a chain of symbolic links finally names; `path` itself when it is no link.
// The end need not exist yet (a dangling link names the file it would create).
std::string finalTarget(const std::string& path);

// Puts `bytes` in place of the file at `path`, all or nothing: they go into a temporary
// file in the same directory (unnamed while written, where the file system allows),
// every write and the close are checked, the data is synced, renamed over `path`, and
// the directory is synced. An existing file keeps its permissions. On failure `path` is
// left exactly as it was, no temporary file remains, and the failure says what failed.
// A size limit of the process (RLIMIT_FSIZE) fails the write instead of killing it.
// Done with a note when only the sync of the directory failed after the rename.
// Only a regular file or a new name is replaced: anything else (a FIFO, a device, a
// directory) and a file without write permission (0444, for root too) are kept as they are.
//
// A link at `path` is refused unless `links` is ReplaceLink, where the link itself gives
// way to the new file and its target is never touched (for files that are the game's own).
// To write through a link, pass finalTarget of the path.
enum class LinkAtPath { Refuse, ReplaceLink };
Status replaceFile(const std::string& path, const std::string& bytes,
                   LinkAtPath links = LinkAtPath::Refuse);
