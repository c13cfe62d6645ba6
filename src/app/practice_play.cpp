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

bool PracticePlay::addHistory(const std::string& path, const std::string& name, std::string& error)
{
    std::vector<PracticeDart> earlier;
    if (!PracticeHistory::read(path, name, practice.rims(), earlier, error))
        return false;
    practice.addEarlierDarts(earlier.data(), static_cast<int>(earlier.size()));
    // With enough darts already, the map is there for the first pause.
    practice.refreshMap();
    return true;
}
