/*
 * Builds recorded names and history file paths; an empty directory is returned as an empty path.
 */
#include "history/history_name.h"

#include "platform/directories.h"
#include "text/shown_name.h"

std::string historyName(int player, int computerLevel, const std::string& givenName)
{
    if (player == 1 && computerLevel > 0)
        return "Computer " + std::to_string(computerLevel);
    return ShownName::limited(givenName);
}

std::string onlineHistoryName(const std::string& givenName)
{
    // The mark is 9 ASCII characters, so size() counts characters. The name is cut 9 shorter
    // first, which keeps the mark whole.
    const std::string mark = " (online)";
    return ShownName::limited(givenName, ShownName::MOST_CHARACTERS - mark.size()) + mark;
}

std::string historyPath()
{
    const std::string directory = gameDirectory(XdgBase::Data);
    return directory.empty() ? directory : directory + "/history.sqlite3";
}

std::string replayHistoryPath()
{
    const std::string directory = gameDirectory(XdgBase::Cache);
    return directory.empty() ? directory : directory + "/replay-history.sqlite3";
}
