#pragma once

#include <cassert>
#include <cstring>
#include <type_traits>

// What an overlay shows in one frame, kept as the bytes of a plain value of the overlay's
// own type. Two frames whose overlays show equal values look alike, so a frame is compared
// with the last one shown byte for byte, and no overlay has a counter to remember to move.
class HudShown {
public:
    static constexpr int MOST_BYTES = 384;

    // `wantKey` changes whenever the overlay's want() would give other heights.
    template <class Shows>
    static HudShown of(const Shows& shows, long wantKey)
    {
        // Padding or a float would let equal values differ in their bytes, or unequal ones
        // (0.0 and -0.0) agree.
        static_assert(std::is_trivially_copyable_v<Shows> &&
                          std::has_unique_object_representations_v<Shows>,
                      "an overlay's shown value is ints, chars and pointers without padding");
        static_assert(sizeof(Shows) <= MOST_BYTES, "an overlay's shown value is small");
        HudShown shown;
        shown.want = wantKey;
        shown.size = static_cast<long>(sizeof(Shows));
        std::memcpy(shown.bytes, &shows, sizeof(Shows));
        return shown;
    }

    template <class Shows>
    Shows as() const
    {
        assert(size == static_cast<long>(sizeof(Shows)));
        Shows shows;
        std::memcpy(&shows, bytes, sizeof(Shows));
        return shows;
    }

    long wantKey() const { return want; }

    bool operator==(const HudShown& other) const
    {
        return std::memcmp(this, &other, sizeof(HudShown)) == 0;
    }
    bool operator!=(const HudShown& other) const { return !(*this == other); }

private:
    long want = 0;
    long size = 0;
    alignas(long) unsigned char bytes[MOST_BYTES] = {};
};

static_assert(std::has_unique_object_representations_v<HudShown>, "compared byte for byte");
