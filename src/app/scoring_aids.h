#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "app/options.h"

class Caller;
class CheckoutAdvisor;
class CheckoutHintOverlay;
class Game;
class HistoryNotice;
class HistoryRecorder;
class MatchStats;
class StatsOverlay;

// The scoring aids the options ask for, registered with the game: the checkout hint
// (--hints), the statistics and their summary (--stats), the caller (--caller, which loads
// its voice only then) and the history of every dart
// (unless --no-history), with its notice in the window when it cannot record. Built after
// the game's init; going, it takes them back out of the game.
class ScoringAids {
public:
    // The history's rows go to `historyFile`; `messages` gets the one line the history
    // says when it cannot record.
    ScoringAids(Game& game, const Options& options, const std::string& historyFile,
                std::FILE* messages = stderr);
    ~ScoringAids();
    ScoringAids(const ScoringAids&) = delete;
    ScoringAids& operator=(const ScoringAids&) = delete;

    // Each null when its option is off (the recorder also when there is no board).
    CheckoutHintOverlay* hints() const { return hintOverlay.get(); }
    const MatchStats* stats() const { return matchStats.get(); }
    StatsOverlay* statsOverlay() const { return statsShown.get(); }
    HistoryRecorder* recorder() const { return history.get(); }
    const Caller* caller() const { return voiceCaller.get(); }

private:
    Game& game;
    std::unique_ptr<CheckoutAdvisor> advisor;
    std::unique_ptr<CheckoutHintOverlay> hintOverlay;
    std::unique_ptr<MatchStats> matchStats;
    std::unique_ptr<StatsOverlay> statsShown;
    std::unique_ptr<Caller> voiceCaller;
    std::unique_ptr<HistoryRecorder> history;
    std::unique_ptr<HistoryNotice> historyNotice;
};
