/*
 * Runs a match tick by tick: the pointer takes and throws a dart, the dart is scored, and what
 * followed is queued in `happened` for the caller to read and clear. playTick leads to throwDart,
 * which leaves the turn open, starts a pause or ends the match. Once a pause has run down,
 * passTurn goes on to the next turn or, with `legDone` set, to the next leg. `thrower` is shared
 * by these steps and goes into their events, so it changes only after the old turn's events are
 * told.
 */
#include "engine/match_engine.h"

MatchEngine::MatchEngine() : own{X01Player(playing.rules), X01Player(playing.rules)} {}

void MatchEngine::configure(const PlaySettings& given)
{
    // Assigned in place: the engine's own players were built on `playing.rules` and read the new
    // values from there.
    playing = given;
}

void MatchEngine::seat(X01Player& first, X01Player& second)
{
    seats[0] = &first;
    seats[1] = &second;
}

void MatchEngine::tell(MatchEventKind kind, int player)
{
    MatchEvent event;
    event.kind = kind;
    event.player = player;
    happened.push(event);
}

void MatchEngine::turnStarts()
{
    seats[thrower]->startTurn();
    darts.startTurn();
    ++turns[thrower];
    tell(MatchEventKind::TurnStarted, thrower);
}

void MatchEngine::matchStarts()
{
    MatchEvent started;
    started.kind = MatchEventKind::MatchStarted;
    started.format = match.format();
    happened.push(started);
}

void MatchEngine::gameStarts()
{
    MatchEvent started;
    started.kind = MatchEventKind::GameStarted;
    started.rules = playing.rules;
    happened.push(started);
    turns[0] = 0;
    turns[1] = 0;
    turnStarts();
}

void MatchEngine::begin()
{
    // Unlike startLeg, this neither resets the players nor tells LegStarted.
    if (scoring)
        scoring->startGame();
    matchStarts();
    gameStarts();
}

void MatchEngine::newGame()
{
    // Reset first, because startLeg asks the match who throws first; after a reset that is player
    // 0.
    match.reset();
    matchStarts();
    startLeg();
}

void MatchEngine::startLeg()
{
    // Must come before `thrower` changes, as TurnEnded names the player whose turn was pending.
    endPendingTurn();
    resetPlayers();
    tell(MatchEventKind::LegStarted, match.firstThrower());
    thrower = match.firstThrower();
    lastPoints = 0;
    total = 0;
    legDone = false;
    turn.startGame();
    if (scoring)
        scoring->startGame();
    gameStarts();
}

void MatchEngine::resetPlayers()
{
    seats[0]->reset();
    seats[1]->reset();
}

void MatchEngine::tick(const PlayInput& input)
{
    // Play comes first: a dart that wins the match in this tick leaves Backspace and Escape
    // without effect.
    playTick(input.pointer);
    if (turn.playPhase() == Phase::GameOver)
        return;
    if (input.takeBack && playing.backspaceTakesBack)
        takeBackDart();
    if (input.escape) {
        turn.showMenu();
        tell(MatchEventKind::MenuOpened, thrower);
    }
}

void MatchEngine::playTick(const PointerInput& pointer)
{
    // A button held in the holder area renews the window each tick. At 50 fps and difficulty 2 it
    // is 50 / 6 = 8 ticks, the first of which is used up in this same tick.
    if (pointer.buttons != 0 && pad.inHolderArea(pointer) && turn.playPhase() != Phase::Pause)
        turn.takeDart(playing.throwWindow());

    if (turn.dartInHand()) {
        const bool runOut = turn.lowerWindow();
        int boardX = 0;
        int boardY = 0;
        // Asked even when the window has run out, since the dart then lands where the pointer is;
        // right of or below the pad that becomes 0, 0, the board's corner.
        const bool released = pad.aim(pointer, boardX, boardY);
        if (released || runOut) {
            turn.dartThrown();
            throwDart(boardX, boardY);
            if (turn.playPhase() == Phase::GameOver)
                return;
        }
    }

    // A pause begun above loses its first tick here: 100 becomes 99 in the tick of the throw, and
    // the turn passes 100 ticks after it.
    if (turn.lowerPause())
        passTurn();
}

void MatchEngine::throwDart(int boardX, int boardY)
{
    X01Player& player = *seats[thrower];
    // Filled before the dart changes anything; takeBackDart puts these values back.
    TurnTakeBack::Before before;
    before.player = player;
    before.points = lastPoints;
    before.turnTotal = total;
    before.boardX = boardX;
    before.boardY = boardY;
    const Landing landing = board->hit(boardX, boardY);
    lastPoints = landing.points;
    DartOutcome outcome;
    if (turn.practice()) {
        outcome = throwUnscoredDart(player);
        total += lastPoints;
    } else if (scoring) {
        // The player's X01 side only counts the dart here; the scores come from the other game.
        // With two players the display then shows the gain: from 40 to 100 is 60, and a dart that
        // adds nothing shows 0.
        outcome = scoring->throwDart(thrower, landing, throwUnscoredDart(player));
        // Alone, the display's points are the board's, as in X01; the game's own score is
        // on the score line and the panel.
        if (!scoring->solo())
            lastPoints = outcome.scoreAfter - outcome.scoreBefore;
        total += lastPoints;
    } else {
        outcome = player.throwDart(lastPoints, landing.multiplier);
        total += displayedPoints(lastPoints, outcome.scoreAfter, playing.rules);
    }

    const bool won = outcome.won;
    darts.dartThrown(before, won || outcome.bust);
    const float radius = static_cast<float>(board->radius());
    MatchEvent landed;
    landed.kind = MatchEventKind::DartLanded;
    landed.player = thrower;
    DartEvent& event = landed.landed;
    event.player = thrower;
    event.turn = turns[thrower];
    // Pixels from the corner become radii from the centre: with a radius of 200, pixel 300 gives
    // 0.5 and pixel 0 gives -1. A radius of 0 gives 0 rather than a division by zero.
    event.boardX = radius > 0.0f ? (static_cast<float>(boardX) - radius) / radius : 0.0f;
    event.boardY = radius > 0.0f ? (static_cast<float>(boardY) - radius) / radius : 0.0f;
    event.landing = landing;
    event.take(outcome);
    happened.push(landed);
    if (outcome.bust)
        tell(MatchEventKind::Bust, thrower);

    if (won) {
        // The result first: the history writes it with the game's last turn.
        if (scoring && scoring->solo()) {
            MatchEvent ended;
            ended.kind = MatchEventKind::SoloGameEnded;
            ended.player = thrower;
            ended.result = scoring->result();
            happened.push(ended);
        }
        tell(MatchEventKind::TurnEnded, thrower);
        tell(MatchEventKind::GameWon, thrower);
        const MatchStep step = match.legWon(thrower);
        tell(MatchEventKind::LegWon, thrower);
        // A leg that ends the match also ends a set, but only when sets are played.
        if (step == MatchStep::Set || (step == MatchStep::Match && match.format().sets > 0))
            tell(MatchEventKind::SetWon, thrower);
        if (step != MatchStep::Match) {
            // The winning dart stays in view for the pause, as a turn's last dart does.
            legDone = true;
            turn.startPause(2 * playing.fps);
            return;
        }
        tell(MatchEventKind::MatchWon, thrower);
        gameOver();
        return;
    }
    if (outcome.turnOver) {
        // The third dart can still be taken back in the pause; a bust ends the turn there.
        if (playing.takeBacks && !outcome.bust) {
            // The end is kept back: endPendingTurn tells it later, or takeBackDart drops it.
            turnEndPending = true;
        } else {
            darts.closeTurn();
            tell(MatchEventKind::TurnEnded, thrower);
        }
        turn.startPause(2 * playing.fps);
    }
}

void MatchEngine::takeBackDart()
{
    const Phase phase = turn.playPhase();
    // A won leg is already in the match score, so its last dart stays thrown.
    if ((phase != Phase::Waiting && phase != Phase::Pause) || legDone || !darts.canTakeBack())
        return;
    // The other game may refuse, so it is asked before anything here changes.
    if (scoring && !scoring->takeBack(thrower))
        return;
    const TurnTakeBack::Before before = darts.takeBack();
    X01Player& player = *seats[thrower];
    // Only the X01State part is restored; the seated player object stays the same.
    static_cast<X01State&>(player) = before.player;
    lastPoints = before.points;
    total = before.turnTotal;
    turnEndPending = false;
    turn.dartTakenBack();
    MatchEvent taken;
    taken.kind = MatchEventKind::DartTakenBack;
    taken.player = thrower;
    // The dart in hand goes back to the holder: the one a dart fewer was thrown with.
    taken.dart = player.dartsLeft() - 1;
    happened.push(taken);
}

void MatchEngine::endPendingTurn()
{
    darts.closeTurn();
    if (!turnEndPending)
        return;
    // Cleared so that the turn's end is told once, however often this is called.
    turnEndPending = false;
    tell(MatchEventKind::TurnEnded, thrower);
}

void MatchEngine::passTurn()
{
    endPendingTurn();
    if (legDone) {
        startLeg();
        return;
    }
    // Names the player who has just thrown, so it precedes the switch below.
    tell(MatchEventKind::TurnPassed, thrower);
    lastPoints = 0;
    total = 0;
    if (!turn.practice() && !(scoring && scoring->solo()))
        thrower = (thrower + 1) % 2;
    turnStarts();
}

void MatchEngine::gameOver()
{
    darts.closeTurn();
    turn.gameOver();
    tell(MatchEventKind::GameOver, thrower);
}

int MatchEngine::shownScore(int player) const
{
    return scoring ? scoring->score(player) : seats[player & 1]->score();
}

TurnView MatchEngine::view() const
{
    TurnView view;
    // `phase` reads Menu while the menu is shown; `playPhase` still tells what lies beneath it.
    view.phase = turn.phase();
    view.playPhase = turn.playPhase();
    view.currentPlayer = thrower;
    view.dartsLeft = seats[thrower]->dartsLeft();
    view.scores[0] = shownScore(0);
    view.scores[1] = shownScore(1);
    view.turnStart = seats[thrower]->turnStart;
    view.points = lastPoints;
    view.turnTotal = total;
    view.throwTicks = turn.throwTicks();
    view.pauseTicks = turn.pauseTicks();
    view.fps = playing.fps;
    view.rules = playing.rules;
    return view;
}
