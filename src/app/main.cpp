#include <allegro.h>

#include "app/game.h"

int main()
{
    Game game;
    const ErrorCode code = game.init();
    if (code.isError()) {
        allegro_message("%s", code.message());
        return 1;
    }
    game.run();
    return 0;
}
END_OF_MAIN()
