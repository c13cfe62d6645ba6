/*
 * Boils each practice session down to one spread in millimetres and words the series as a line of
 * text. spreads() measures the sessions and drops those it cannot use; line() lists the rest and
 * compares the last with the first, so the sessions must come in oldest first.
 */
#include "practice/spread_trend.h"

#include <cmath>
#include <cstdio>

#include "practice/aim_map_reading.h"
#include "practice/scatter_estimate.h"

namespace {

std::string number(const char* pattern, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string sessionsWord(size_t n)
{
    return std::to_string(n) + (n == 1 ? " session" : " sessions");
}

}  // namespace

std::vector<double> SpreadTrend::spreads(const std::vector<SessionDarts>& sessions)
{
    std::vector<double> out;
    for (const SessionDarts& session : sessions) {
        const ScatterEstimate estimate =
            ScatterEstimate::fromDarts(session.darts.data(), static_cast<int>(session.darts.size()));
        if (estimate.count() < MIN_DARTS || !estimate.positiveDefinite())
            continue;
        out.push_back(AimMapReading::spread(estimate) * session.mmPerUnit);
    }
    return out;
}

std::string SpreadTrend::line(const std::vector<SessionDarts>& sessions)
{
    const std::vector<double> mm = spreads(sessions);
    if (mm.empty())
        return "";
    std::string text;
    for (size_t i = 0; i < mm.size(); ++i) {
        // The first, then the latest that fit.
        if (mm.size() > SHOWN && i > 0 && i < mm.size() - (SHOWN - 1)) {
            // Of 10 spreads, indices 1 and 2 are skipped while 0 and 3 to 9 remain, eight in all;
            // the dots are added once for the whole gap.
            if (i == 1)
                text += "  ...";
            continue;
        }
        text += (text.empty() ? "" : "  ") + number("%.1f", mm[i]);
    }
    text += " mm";
    if (mm.size() == 1) {
        text += " in 1 session";
    } else {
        const double change = mm.back() - mm.front();
        // The rounded text is what gets tested, so a change of 0.04 mm reads as no change and not
        // as 0.0 mm wider.
        const std::string by = number("%.1f", std::fabs(change));
        text += ", " + (by == "0.0" ? std::string("no change")
                                    : by + " mm " + (change < 0 ? "narrower" : "wider")) +
                " over " + sessionsWord(mm.size());
    }
    const size_t left = sessions.size() - mm.size();
    if (left > 0)
        text += " (" + sessionsWord(left) + " of under " + std::to_string(MIN_DARTS) +
                " darts left out)";
    return text;
}
