#include "app/practice_play.h"

#include <allegro.h>

#include <vector>

#include "app/game.h"
#include "app/practice_history.h"
#include "settings/settings.h"

PracticePlay::PracticePlay(Game& game, const Target& target)
    : game(game),
      practice(target, settings.rims, SCREEN_H, &scores),
      shown(practice, SCREEN_H, static_cast<int>(game.pad->x), static_cast<int>(game.pad->y),
            game.pad->size)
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
    const Result<std::vector<PracticeDart>> earlier = PracticeHistory::read(path, name, practice.rims());
    if (!earlier.ok())
        return earlier.status();
    practice.addEarlierDarts(earlier.value().data(), static_cast<int>(earlier.value().size()));
    // With enough darts already, the map is there for the first pause.
    practice.refreshMap();
    return {};
}
