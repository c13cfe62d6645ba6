#pragma once

// Whether a system error code (errno here, the last-error code on Windows, as SQLite keeps
// it) says the storage had no room: out of space, over quota or past a size limit.
bool isOutOfSpace(int systemError);
