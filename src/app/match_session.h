#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "app/computer_play.h"
#include "app/cricket_play.h"
#include "app/online_play.h"
#include "app/options.h"
#include "app/practice_play.h"
#include "app/scoring_aids.h"
#include "app/solo_play.h"

class Game;

// What a match's options wire into the game: Cricket, the computer, the scoring aids,
// practice and the player elsewhere, each doing nothing unless the options ask for it. Made from a game whose scene
// is made; dropping it takes everything it registered back out of the game, so that the
// game can go on with another session from the next tick.
class MatchSession {
public:
    // `messages` gets the lines that say what the history cannot do; `online`, when given,
    // is the match agreed with the other side (OnlinePlay::connect), its options in `options`.
    MatchSession(Game& game, const Options& options, std::FILE* messages = stderr,
                 std::shared_ptr<OnlineSession> online = nullptr);
    ~MatchSession() = default;
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    const ScoringAids& aids() const { return scoring; }
    // Null unless the options practise at a target.
    const PracticePlay* practice() const { return practicePlay.get(); }

private:
    // The history this session writes and practice reads, chosen once for both.
    std::string historyFile;
    // Before the computer, which plays the game it referees.
    CricketPlay cricket;
    // Before the aids, so that its panel holds the top of the free area.
    SoloPlay solo;
    ComputerPlay computer;
    ScoringAids scoring;
    std::unique_ptr<PracticePlay> practicePlay;
    // Last, so that its sources are the players' and it goes first.
    std::shared_ptr<OnlineSession> online;
    std::unique_ptr<OnlinePlay> onlinePlay;
};
