#include "history/history_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::string historyName(int player, int computerLevel, const std::string& givenName)
{
    if (player == 1 && computerLevel > 0)
        return "Computer " + std::to_string(computerLevel);
    return givenName;
}

std::string historyPath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            const passwd* entry = getpwuid(getuid());
            home = entry ? entry->pw_dir : nullptr;
        }
        if (!home || home[0] != '/')
            return std::string();
        base = std::string(home) + "/.local/share";
    }
    return base + "/tarvelin/history.sqlite3";
}
