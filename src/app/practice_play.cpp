/*
 * Runs practice inside a game for as long as the object lives: construction hands the game
 * pointers to the session and overlay, and destruction takes them back, so the game must outlive
 * this object.
 */
#include "app/practice_play.h"

#include <allegro.h>

#include <vector>

#include "app/game.h"
#include "app/practice_history.h"

PracticePlay::PracticePlay(Game& game, const Target& target)
    : game(game),
      practice(target, game.boardRims(), SCREEN_H, &scores),
      shown(practice, SCREEN_H, game.handLayout().padX, game.handLayout().padY,
            game.handLayout().padSize)
{
    game.playPractice();
    game.addObserver(&practice);
    game.addOverlay(&shown);
}

PracticePlay::~PracticePlay()
{
    game.removeObserver(&practice);
    game.removeOverlay(&shown);
    game.playPractice(false);
}

Status PracticePlay::addHistory(const std::string& path, const std::string& name)
{
    // The session's own rims are passed so that earlier darts and new ones share the same aim
    // points.
    const Result<std::vector<PracticeDart>> earlier = PracticeHistory::read(path, name, practice.rims());
    if (!earlier.ok())
        return earlier.status();
    practice.addEarlierDarts(earlier.value().data(), static_cast<int>(earlier.value().size()));
    // With enough darts already, the map is there for the first pause.
    practice.refreshMap();
    return {};
}
