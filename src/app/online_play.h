#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "result/result.h"
#include "settings/settings.h"

class Game;
class OnlineSession;

// An online match: the connection made and agreed before the window opens, then the two
// players' sources, the session as an observer and its label registered with the game.
// The joining side plays by the host's rules and board for the match only: its own
// "darts.ini" keeps its values.
class OnlinePlay {
public:
    // Waits for the other player (the host, with its game set up and "darts.ini" read) or
    // connects (the joiner, before its game is made: the host's format is the match's),
    // and agrees on the match; then `options` holds both names and the format. A host offers
    // the rules and rims of `own`, the settings its game plays by. `show` tells what it is
    // waiting for; a true `stop()` gives up. Fails, saying why, when there is no match to
    // play; null when the options ask for none. Shared, so that its holder need not know the
    // class (a build without online play has none).
    static Result<std::shared_ptr<OnlineSession>>
    connect(Options& options, const Settings& own,
            const std::function<void(const std::string&)>& show,
            const std::function<bool()>& stop);

    // Shows `text` alone in the middle of the window, for the wait before play.
    static void showWaiting(const std::string& text);

    // Registers the session with the game, which must have been set up; without a session
    // it leaves the game as it is. Must outlive the game's play.
    OnlinePlay(Game& game, OnlineSession* session);
    ~OnlinePlay();
    OnlinePlay(const OnlinePlay&) = delete;
    OnlinePlay& operator=(const OnlinePlay&) = delete;

private:
    // The sources, the label and the joiner's own settings, where online play is built.
    struct Parts;
    std::unique_ptr<Parts> parts;
};
