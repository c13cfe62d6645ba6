/*
 * Passes each event on to the registered observers, one after another in the order they were
 * added, before returning to the caller. Events come in by a direct call or through tell, which
 * picks the call from the event's kind and hands over the field that kind uses. The loops walk the
 * list itself, so an observer must not add or remove observers while it is being told.
 */
#include "app/match_events.h"

#include <algorithm>

void MatchEvents::add(MatchObserver* observer)
{
    // Null is dropped here because the loops call through the pointers unchecked. An observer
    // added twice is told twice.
    if (observer)
        observers.push_back(observer);
}

void MatchEvents::remove(const MatchObserver* observer)
{
    // Takes out every entry of this observer and keeps the others in order; one that was not added
    // changes nothing.
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void MatchEvents::gameStarted(const X01Rules& rules)
{
    for (MatchObserver* observer : observers)
        observer->gameStarted(rules);
}

void MatchEvents::turnStarted(int player)
{
    for (MatchObserver* observer : observers)
        observer->turnStarted(player);
}

void MatchEvents::dartThrown(const DartEvent& dart)
{
    for (MatchObserver* observer : observers)
        observer->dartThrown(dart);
}

void MatchEvents::dartTakenBack(int player)
{
    for (MatchObserver* observer : observers)
        observer->dartTakenBack(player);
}

void MatchEvents::turnEnded(int player)
{
    for (MatchObserver* observer : observers)
        observer->turnEnded(player);
}

void MatchEvents::gameWon(int player)
{
    for (MatchObserver* observer : observers)
        observer->gameWon(player);
}

void MatchEvents::soloGameEnded(int result)
{
    for (MatchObserver* observer : observers)
        observer->soloGameEnded(result);
}

void MatchEvents::matchStarted(const MatchFormat& format)
{
    for (MatchObserver* observer : observers)
        observer->matchStarted(format);
}

void MatchEvents::matchWon(int player)
{
    for (MatchObserver* observer : observers)
        observer->matchWon(player);
}

// No event kind leads here from tell, so the view has to come by a direct call.
void MatchEvents::ticked(const TurnView& view)
{
    for (MatchObserver* observer : observers)
        observer->ticked(view);
}

void MatchEvents::tell(const MatchEvent& event)
{
    switch (event.kind) {
    case MatchEventKind::MatchStarted:
        matchStarted(event.format);
        break;
    case MatchEventKind::GameStarted:
        gameStarted(event.rules);
        break;
    case MatchEventKind::TurnStarted:
        turnStarted(event.player);
        break;
    case MatchEventKind::DartLanded:
        dartThrown(event.landed);
        break;
    case MatchEventKind::DartTakenBack:
        dartTakenBack(event.player);
        break;
    case MatchEventKind::TurnEnded:
        turnEnded(event.player);
        break;
    case MatchEventKind::SoloGameEnded:
        soloGameEnded(event.result);
        break;
    case MatchEventKind::GameWon:
        gameWon(event.player);
        break;
    case MatchEventKind::MatchWon:
        matchWon(event.player);
        break;
    // These kinds reach no observer. With no default label, a compiler that checks switches over
    // enums can point out a kind not listed.
    case MatchEventKind::LegStarted:
    case MatchEventKind::TurnPassed:
    case MatchEventKind::Bust:
    case MatchEventKind::LegWon:
    case MatchEventKind::SetWon:
    case MatchEventKind::GameOver:
    case MatchEventKind::MenuOpened:
        break;
    }
}
