#include "menu/menu_item.h"

#include <allegro.h>

#include <cstdlib>

#include "loading/fonts.h"

namespace {

// One axis of the swing: accelerate toward the current bound, turn when it is reached.
template <class FreshLimit>
void swing(float& vel, float& limit, bool& rising, float a, FreshLimit freshLimit)
{
    if (rising) {
        vel += a;
        if (vel >= limit) {
            rising = false;
            limit = freshLimit();
        }
    } else {
        vel -= a;
        if (vel <= -limit) {
            rising = true;
            limit = freshLimit();
        }
    }
}

}  // namespace

MenuItem::MenuItem(int x, int y, const std::string& label, const std::vector<std::string>& options,
                   int current, bool actionEntry, const int& tickRate)
    : Object(x, y),
      label(label),
      options(options),
      current(current),
      actionEntry(actionEntry),
      homeX(static_cast<float>(x)),
      homeY(static_cast<float>(y)),
      tickRate(&tickRate)
{
    limitX = freshLimit();
    limitY = freshLimit();
    compose();
}

// The tick rate is read afresh at every use, so a changed rate takes effect at once.
float MenuItem::freshLimit() const
{
    const double fps = *tickRate;
    return static_cast<float>(20.0 / fps + (std::rand() % 100) / (10000.0 / fps));
}

void MenuItem::update()
{
    const float fps = static_cast<float>(*tickRate);
    const float a = 12.0f / fps;
    const float s = 5.0f / fps;
    const auto fresh = [this] { return freshLimit(); };

    x += velX;
    y += velY;

    swing(velX, limitX, risingX, a, fresh);
    swing(velY, limitY, risingY, a, fresh);

    // The leash replaces only the velocity; the swing carries on from it next tick.
    if (x - homeX > 30.0f)
        velX = -30.0f * s;
    else if (homeX - x > 30.0f)
        velX = 30.0f * s;

    if (y - homeY > 10.0f)
        velY = -10.0f * s;
    else if (homeY - y > 10.0f)
        velY = 10.0f * s;
}

void MenuItem::compose()
{
    shown = options.empty() ? label : label + " - " + options[current];
}

void MenuItem::draw(BITMAP* target)
{
    FONT* f = highlighted ? bigFont : smallFont;
    textout_centre_ex(target, f, text().c_str(), static_cast<int>(x), static_cast<int>(y), -1, -1);
}

void MenuItem::nextOption()
{
    if (options.empty())
        return;
    current = (current + 1) % static_cast<int>(options.size());
    compose();
}
