#include "match/hud_layout.h"

#include <algorithm>
#include <numeric>

namespace {

// Clear of the strip's edges, of the score display above and between two panels.
const int SIDE_MARGIN = 2;
const int TOP_MARGIN = 2;
const int PANEL_GAP = 1;
// A column narrower than this would wrap every panel; wider areas are read as columns.
const int COLUMN_WIDTH = 260;
const int COLUMN_GAP = 12;
// Between the result's panel and what is shown beside it.
const int RESULT_GAP = 4;

bool sameBox(const HudBox& a, const HudBox& b)
{
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

bool sameScene(const HudScene& a, const HudScene& b)
{
    return a.screenW == b.screenW && a.screenH == b.screenH &&
           sameBox(a.scoreDisplay, b.scoreDisplay) && sameBox(a.pad, b.pad) &&
           sameBox(a.holder, b.holder) && sameBox(a.restDarts, b.restDarts) &&
           sameBox(a.result, b.result);
}

// The order the panels stack in: by rank, and among equal ranks as registered.
std::vector<int> byRank(const std::vector<HudWant>& wants)
{
    std::vector<int> order(wants.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return wants[a].rank < wants[b].rank; });
    return order;
}

// Heights for the panels of one column `room` tall: everyone's full height if they fit;
// else the lowest-placed stacked panels in their short form, one at a time from the
// bottom; else the lowest left out. A panel that fills gets the rest. The number left out.
int heightsIn(int room, const std::vector<HudWant>& wants, const std::vector<int>& order,
              std::vector<int>& heights)
{
    heights.assign(wants.size(), 0);
    std::vector<bool> shown(wants.size(), false);
    for (int i : order)
        if (wants[i].least > 0 || wants[i].full > 0) {
            shown[i] = true;
            heights[i] = wants[i].place == HudPlace::Fill ? wants[i].least : wants[i].full;
        }
    auto total = [&]() {
        int sum = 0;
        int count = 0;
        for (int i : order)
            if (shown[i]) {
                sum += heights[i];
                ++count;
            }
        return sum + std::max(0, count - 1) * PANEL_GAP;
    };
    for (auto it = order.rbegin(); it != order.rend() && total() > room; ++it)
        if (shown[*it] && wants[*it].place == HudPlace::Stacked)
            heights[*it] = std::max(wants[*it].least, 1);
    int left = 0;
    for (auto it = order.rbegin(); it != order.rend() && total() > room; ++it)
        if (shown[*it]) {
            shown[*it] = false;
            heights[*it] = 0;
            ++left;
        }
    // What is left over goes to the panels that fill, shared alike, up to their full height.
    int spare = room - total();
    int fills = 0;
    for (int i : order)
        fills += shown[i] && wants[i].place == HudPlace::Fill ? 1 : 0;
    for (int i : order) {
        if (!shown[i] || wants[i].place != HudPlace::Fill)
            continue;
        const int more = std::min(spare / fills, std::max(0, wants[i].full - heights[i]));
        heights[i] += more;
        spare -= more;
        --fills;
    }
    return left;
}

}  // namespace

HudArea HudLayout::freeArea(const HudScene& scene)
{
    HudArea area;
    area.x = scene.screenH;
    area.w = scene.screenW - scene.screenH;
    area.y = scene.scoreDisplay.y1;
    area.h = scene.pad.y0 - area.y;
    if (area.h > 0)
        return area;
    area.x = std::max(scene.screenH, scene.holder.empty() ? 0 : scene.holder.x1);
    area.w = scene.screenW - area.x;
    area.y = scene.pad.y1;
    area.h = std::max(0, scene.restDarts.y0 - area.y);
    return area;
}

bool HudLayout::current(const HudScene& scene, const std::vector<HudOverlay*>& overlays,
                        FONT* text, const long* wantKeys) const
{
    if (!arranged || text != chosen || overlays != arrangedOverlays ||
        !sameScene(scene, arrangedFor))
        return false;
    for (size_t i = 0; i < overlays.size(); ++i)
        if ((wantKeys ? wantKeys[i] : 0) != arrangedWantKeys[i])
            return false;
    return true;
}

void HudLayout::arrange(const HudScene& scene, const std::vector<HudOverlay*>& overlays, FONT* text,
                        const long* wantKeys)
{
    arranged = true;
    arrangedFor = scene;
    arrangedOverlays = overlays;
    arrangedWantKeys.clear();
    for (size_t i = 0; i < overlays.size(); ++i)
        arrangedWantKeys.push_back(wantKeys ? wantKeys[i] : 0);
    chosen = text;
    HudArea area = freeArea(scene);
    area.x += SIDE_MARGIN;
    area.w = std::max(0, area.w - 2 * SIDE_MARGIN);
    area.y += TOP_MARGIN;
    area.h = std::max(0, area.h - TOP_MARGIN);
    area.text = text;
    missing = stack(area, overlays, text) + placeResults(scene, overlays, text);
}

int HudLayout::stack(const HudArea& area, const std::vector<HudOverlay*>& overlays, FONT* text)
{
    places.assign(overlays.size(), HudArea{});
    for (HudArea& p : places)
        p.text = text;
    // As many columns as the width holds, fewest first: one column when it takes them all.
    const int most = std::max(1, (area.w + COLUMN_GAP) / (COLUMN_WIDTH + COLUMN_GAP));
    int bestLeft = -1;
    for (int columns = 1; columns <= most; ++columns) {
        const int columnW = (area.w - (columns - 1) * COLUMN_GAP) / columns;
        std::vector<HudWant> wants;
        wants.reserve(overlays.size());
        for (HudOverlay* overlay : overlays)
            wants.push_back(overlay->want(columnW, text));
        const std::vector<int> order = byRank(wants);
        // The panels in rank order, a column after another: each column takes the next
        // panels while their full heights fit it; the last column takes the rest.
        std::vector<std::vector<int>> columnOf(columns);
        int column = 0;
        int used = 0;
        for (int i : order) {
            if (wants[i].full <= 0 && wants[i].least <= 0)
                continue;
            const int need = (used > 0 ? PANEL_GAP : 0) +
                             (wants[i].place == HudPlace::Fill ? wants[i].least : wants[i].full);
            if (used > 0 && used + need > area.h && column + 1 < columns) {
                ++column;
                used = 0;
            }
            used += (used > 0 ? PANEL_GAP : 0) +
                    (wants[i].place == HudPlace::Fill ? wants[i].least : wants[i].full);
            columnOf[column].push_back(i);
        }
        int left = 0;
        std::vector<HudArea> tried(overlays.size(), HudArea{});
        for (int c = 0; c < columns; ++c) {
            std::vector<int> heights;
            left += heightsIn(area.h, wants, columnOf[c], heights);
            int y = area.y;
            for (int i : columnOf[c]) {
                if (heights[i] <= 0)
                    continue;
                tried[i] =
                    HudArea{area.x + c * (columnW + COLUMN_GAP), y, columnW, heights[i], text};
                y += heights[i] + PANEL_GAP;
            }
        }
        if (bestLeft < 0 || left < bestLeft) {
            bestLeft = left;
            places = tried;
        }
        if (left == 0)
            break;
    }
    return std::max(0, bestLeft);
}

int HudLayout::placeResults(const HudScene& scene, const std::vector<HudOverlay*>& overlays,
                            FONT* text)
{
    results.assign(overlays.size(), Result{});
    const HudBox window{0, 0, scene.screenW, scene.screenH};
    const HudBox& r = scene.result;
    // The room on each side of the result, nearest first.
    const HudBox rooms[] = {
        {r.x1 + RESULT_GAP, 0, scene.screenW, scene.screenH},
        {0, 0, r.x0 - RESULT_GAP, scene.screenH},
        {0, 0, scene.screenW, r.y0 - RESULT_GAP},
        {0, r.y1 + RESULT_GAP, scene.screenW, scene.screenH},
    };
    std::vector<HudBox> taken = {r};
    // A w x h box in one of the rooms, centred on the result where it can be, clear of
    // what is placed already.
    auto find = [&](int w, int h, HudBox& found) {
        for (const HudBox& room : rooms) {
            if (room.x1 - room.x0 < w || room.y1 - room.y0 < h)
                continue;
            const int cx = std::clamp((r.x0 + r.x1) / 2 - w / 2, room.x0, room.x1 - w);
            const int cy = std::clamp((r.y0 + r.y1) / 2 - h / 2, room.y0, room.y1 - h);
            const HudBox tries[] = {{cx, cy, cx + w, cy + h},
                                    {cx, room.y0, cx + w, room.y0 + h},
                                    {cx, room.y1 - h, cx + w, room.y1},
                                    {room.x0, cy, room.x0 + w, cy + h},
                                    {room.x1 - w, cy, room.x1, cy + h}};
            for (const HudBox& box : tries) {
                if (!window.holds(box) || !room.holds(box))
                    continue;
                if (std::none_of(taken.begin(), taken.end(),
                                 [&](const HudBox& t) { return t.overlaps(box); })) {
                    found = box;
                    return true;
                }
            }
        }
        return false;
    };
    auto areaOf = [text](const HudBox& b) {
        return HudArea{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, text};
    };
    int left = 0;
    for (size_t i = 0; i < overlays.size(); ++i) {
        const HudResultWant want = overlays[i]->resultWant(text);
        if (!want.any())
            continue;
        HudBox whole;
        if (find(want.w, want.h, whole)) {
            taken.push_back(whole);
            results[i].places[0] = areaOf(whole);
            results[i].parts = 1;
            continue;
        }
        HudBox parts[2];
        if (want.partW[0] > 0 && find(want.partW[0], want.partH[0], parts[0])) {
            taken.push_back(parts[0]);
            if (find(want.partW[1], want.partH[1], parts[1])) {
                taken.push_back(parts[1]);
                results[i].places[0] = areaOf(parts[0]);
                results[i].places[1] = areaOf(parts[1]);
                results[i].parts = 2;
                continue;
            }
            taken.pop_back();
        }
        ++left;
    }
    return left;
}
