/*
 * Turns recorded practice darts into darts paired with the point they were aimed at, in two
 * shapes: one flat list measured against the caller's rims, and lists grouped by player and
 * session, each measured against the rims recorded with that session. Both hand a read error
 * straight back and skip whatever has a target that Target::parse refuses.
 */
#include "app/practice_history.h"

#include "history/recorded_practice_dart.h"
#include "practice/board_rings.h"
#include "strategy/target.h"

Result<std::vector<PracticeDart>> PracticeHistory::read(const std::string& path,
                                                        const std::string& name,
                                                        const int rims[6])
{
    const Result<std::vector<RecordedPracticeDart>> read = readPracticeDarts(path, name);
    if (!read.ok())
        return Failure{read.error()};
    const std::vector<RecordedPracticeDart>& recorded = read.value();
    std::vector<PracticeDart> darts;
    darts.reserve(recorded.size());
    // Most darts share a target with the one before, so its aim point is worked out once a run.
    std::string lastTarget;
    bool first = true;
    bool lastKnown = false;
    float aimX = 0.0f;
    float aimY = 0.0f;
    for (const RecordedPracticeDart& r : recorded) {
        // For the targets T20, T20, D16 the parse runs twice, and the second dart reuses aimX and
        // aimY. A target that cannot be read is remembered through lastKnown, so its whole run is
        // dropped after one attempt.
        if (first || r.target != lastTarget) {
            first = false;
            lastTarget = r.target;
            const std::optional<Target> target = Target::parse(r.target);
            lastKnown = target.has_value();
            if (lastKnown) {
                const Point2 aim = target->centre(rims);
                aimX = static_cast<float>(aim.x);
                aimY = static_cast<float>(aim.y);
            }
        }
        if (lastKnown)
            darts.push_back({r.x, r.y, aimX, aimY});
    }
    return darts;
}

Result<PracticeHistory::Sessions> PracticeHistory::readSessions(const std::string& path,
                                                                const std::string& name)
{
    const Result<std::vector<RecordedPracticeSession>> read = readPracticeSessions(path, name);
    if (!read.ok())
        return Failure{read.error()};
    Sessions found;
    std::vector<std::string>& players = found.players;
    std::vector<std::vector<SessionDarts>>& sessions = found.sessions;
    for (const RecordedPracticeSession& r : read.value()) {
        const std::optional<Target> target = Target::parse(r.target);
        if (!target)
            continue;
        // Only the last name is compared, so sessions must arrive grouped by player: A, A, B makes
        // two entries, but A, B, A would make three. Both vectors grow together, which keeps
        // players[i] and sessions[i] paired.
        if (players.empty() || players.back() != r.player) {
            players.push_back(r.player);
            sessions.emplace_back();
        }
        const Point2 aim = target->centre(r.rims);
        SessionDarts session;
        session.mmPerUnit = BoardRings::game(r.rims).mmPerUnit();
        for (const RecordedPracticeDart& d : r.darts)
            session.darts.push_back(
                {d.x, d.y, static_cast<float>(aim.x), static_cast<float>(aim.y)});
        sessions.back().push_back(std::move(session));
    }
    return found;
}
