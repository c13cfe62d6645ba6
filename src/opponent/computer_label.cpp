#include "opponent/computer_label.h"

#include <allegro.h>

#include <cstdio>

namespace {

// Clear of the score display above and the area's left edge.
const int LABEL_MARGIN = 4;

}  // namespace

ComputerLabel::ComputerLabel(int player, int level)
{
    // Composed once: frames only draw it.
    std::snprintf(line, sizeof line, "Player %d: computer, level %d", player + 1, level);
}

void ComputerLabel::drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
{
    (void)view;
    textout_ex(target, font, line, area.x + LABEL_MARGIN, area.y + LABEL_MARGIN,
               makecol(255, 255, 255), -1);
}
