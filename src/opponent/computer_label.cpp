#include "opponent/computer_label.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

namespace {

// Clear of the score display above and the area's left edge.
const int LABEL_MARGIN = 4;
const int LABEL_LINE_GAP = 2;

}  // namespace

ComputerLabel::ComputerLabel(int player, int level)
{
    // Composed once: frames only lay it out.
    std::snprintf(line, sizeof line, "Player %d: computer, level %d", player + 1, level);
}

void ComputerLabel::wrap(int room)
{
    // Word by word into lines as wide as the area allows; the strip is narrow at 640 x 480.
    char shown[LINE_CHARS];
    char candidate[LINE_CHARS];
    shown[0] = '\0';
    lineCount = 0;
    const char* word = line;
    while (*word != '\0') {
        const char* end = std::strchr(word, ' ');
        const size_t length = end ? static_cast<size_t>(end - word) : std::strlen(word);
        if (shown[0] == '\0')
            std::snprintf(candidate, sizeof candidate, "%.*s", static_cast<int>(length), word);
        else
            std::snprintf(candidate, sizeof candidate, "%s %.*s", shown, static_cast<int>(length),
                          word);
        if (shown[0] != '\0' && text_length(font, candidate) > room) {
            std::memcpy(lines[lineCount++], shown, sizeof shown);
            std::snprintf(shown, sizeof shown, "%.*s", static_cast<int>(length), word);
        } else {
            std::memcpy(shown, candidate, sizeof shown);
        }
        word = end ? end + 1 : word + length;
    }
    if (shown[0] != '\0')
        std::memcpy(lines[lineCount++], shown, sizeof shown);
    wrappedFor = room;
}

HudTaken ComputerLabel::taken(const HudArea& area) const
{
    (void)area;
    HudTaken t;
    if (lineCount > 0)
        t.top = LABEL_MARGIN + lineCount * (text_height(font) + LABEL_LINE_GAP);
    return t;
}

void ComputerLabel::drawHud(BITMAP* target, const HudArea& area, const TurnView& view)
{
    (void)view;
    const int room = area.w - 2 * LABEL_MARGIN;
    // The area keeps its width all game: the label is wrapped once, not in every frame.
    if (room != wrappedFor)
        wrap(room);
    const int colour = makecol(255, 255, 255);
    const int lineHeight = text_height(font) + LABEL_LINE_GAP;

    // Whatever does not fit stays inside the area rather than over the pad.
    int left = 0, top = 0, right = 0, bottom = 0;
    get_clip_rect(target, &left, &top, &right, &bottom);
    const int clipped = get_clip_state(target);
    add_clip_rect(target, area.x, area.y, area.x + area.w - 1, area.y + area.h - 1);
    for (int i = 0; i < lineCount; ++i)
        textout_ex(target, font, lines[i], area.x + LABEL_MARGIN,
                   area.y + LABEL_MARGIN + i * lineHeight, colour, -1);
    set_clip_rect(target, left, top, right, bottom);
    set_clip_state(target, clipped);
}
