#pragma once

#include <string>

#include "platform/file_lock.h"
#include "result/status.h"

// Where a replay keeps its rows. Each replay running has a history of its own, so that one
// replay emptying its history at its start never takes the rows of another still playing:
// the first of up to MOST_AT_ONCE files beside `firstPath` ("replay-history.sqlite3",
// then "replay-history-2.sqlite3" ...) whose lock no other replay holds, held until this
// goes. A replay alone therefore always uses the first.
class ReplayHistory {
public:
    static const int MOST_AT_ONCE = 8;

    // Fails, saying why and with path() empty, when every one is held or a lock cannot be
    // made.
    Status take(const std::string& firstPath);
    const std::string& path() const { return taken; }
    // 1 for the first file, 2 for the next ...; 0 when none is held.
    int number() const { return held; }

    // The k-th file's name (k from 1).
    static std::string numbered(const std::string& firstPath, int k);

private:
    FileLock lock;
    std::string taken;
    int held = 0;
};
