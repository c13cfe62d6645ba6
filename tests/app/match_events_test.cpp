/*
 * Checks how one engine event reaches the observers of a match. Trace turns each observer call
 * into a short word ending in a semicolon, so one string comparison covers which calls were made,
 * how often and with what number. The test fills an event, tells it to a MatchEvents holding two
 * traces, and expects the same text from both. A kind of event is covered once it has a row in the
 * table.
 */
#include "app/match_events.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/match_event.h"
#include "match/match_observer.h"

namespace {

// Writes down each call it is given.
class Trace : public MatchObserver {
public:
    // Stays empty until a call is made, which is what the rows with "" rely on.
    std::string calls;

    void matchStarted(const MatchFormat& format) override
    {
        calls += "match " + std::to_string(format.legs) + ";";
    }
    void gameStarted(const X01Rules& rules) override
    {
        calls += "game " + std::to_string(rules.maxPoints) + ";";
    }
    void turnStarted(int player) override { calls += "turn " + std::to_string(player) + ";"; }
    void dartThrown(const DartEvent& dart) override
    {
        calls += "dart " + std::to_string(dart.landing.points) + ";";
    }
    void dartTakenBack(int player) override { calls += "back " + std::to_string(player) + ";"; }
    void turnEnded(int player) override { calls += "ended " + std::to_string(player) + ";"; }
    void gameWon(int player) override { calls += "won " + std::to_string(player) + ";"; }
    void soloGameEnded(int result) override { calls += "solo " + std::to_string(result) + ";"; }
    void matchWon(int player) override { calls += "match won " + std::to_string(player) + ";"; }
};

TEST(MatchEventsTest, EachEventOfTheEngineIsTheObserversCallOrNone)
{
    struct Case {
        MatchEventKind kind;
        const char* call;  // "" for what only the game shows
    };
    const Case cases[] = {
        {MatchEventKind::MatchStarted, "match 3;"},
        {MatchEventKind::LegStarted, ""},
        {MatchEventKind::GameStarted, "game 701;"},
        {MatchEventKind::TurnStarted, "turn 1;"},
        {MatchEventKind::DartLanded, "dart 57;"},
        {MatchEventKind::Bust, ""},
        {MatchEventKind::TurnEnded, "ended 1;"},
        {MatchEventKind::TurnPassed, ""},
        {MatchEventKind::DartTakenBack, "back 1;"},
        {MatchEventKind::SoloGameEnded, "solo 44;"},
        {MatchEventKind::GameWon, "won 1;"},
        {MatchEventKind::LegWon, ""},
        {MatchEventKind::SetWon, ""},
        {MatchEventKind::MatchWon, "match won 1;"},
        {MatchEventKind::GameOver, ""},
        {MatchEventKind::MenuOpened, ""},
    };
    for (const Case& c : cases) {
        Trace first;
        Trace second;
        MatchEvents events;
        // The traces are declared before the MatchEvents that is given their addresses, so they
        // are destroyed after it.
        events.add(&first);
        events.add(&second);
        MatchEvent event;
        event.kind = c.kind;
        // The five numbers all differ, so a call fed from the wrong field shows: "solo 44;" would
        // read "solo 1;" if the player were passed instead of the result.
        event.player = 1;
        event.result = 44;
        event.landed.landing.points = 57;
        event.rules.maxPoints = 701;
        event.format.legs = 3;
        events.tell(event);
        EXPECT_EQ(c.call, first.calls) << static_cast<int>(c.kind);
        EXPECT_EQ(c.call, second.calls) << static_cast<int>(c.kind);
    }
}

}  // namespace
