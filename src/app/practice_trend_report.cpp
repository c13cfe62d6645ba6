/*
 * Prints one spread line per player from the sessions PracticeHistory groups, writing the heading
 * only when a first line exists, so a history with nothing to show leaves `out` untouched.
 */
#include "app/practice_trend_report.h"

#include <vector>

#include "app/practice_history.h"
#include "practice/spread_trend.h"
#include "text/shown_name.h"

bool PracticeTrendReport::print(const std::string& historyPath, const std::string& name,
                                bool afterRecords, std::FILE* out, std::FILE* err)
{
    const Result<PracticeHistory::Sessions> read = PracticeHistory::readSessions(historyPath, name);
    if (!read.ok()) {
        std::fprintf(err, "tarvelin: history: %s: %s\n", historyPath.c_str(),
                     read.error().c_str());
        // The same result as for nothing printed; only the message on `err` tells a failed read
        // apart.
        return false;
    }
    const std::vector<std::string>& players = read.value().players;
    const std::vector<std::vector<SessionDarts>>& sessions = read.value().sessions;
    bool printed = false;
    for (size_t i = 0; i < players.size(); ++i) {
        const std::string line = SpreadTrend::line(sessions[i]);
        // A player with no trend line is passed over before the heading test, so such players
        // alone bring out no heading.
        if (line.empty())
            continue;
        if (!printed)
            std::fprintf(out, "%sPractice spread by session, oldest first (mm, one standard "
                              "deviation):\n",
                         afterRecords ? "\n" : "");
        printed = true;
        std::fprintf(out, "  %s: %s\n", ShownName::forTerminal(players[i]).c_str(), line.c_str());
    }
    return printed;
}
