/*
 * Advises the kernel on the part of a bitmap's pixel block that consists of whole huge pages,
 * leaving the ragged ends alone.
 */
#include "platform/large_pages.h"

#include <allegro.h>
#include <sys/mman.h>

#include <cstdint>

namespace {

const std::uintptr_t HUGE_PAGE = 2UL * 1024 * 1024;

}  // namespace

void adviseLargePages(BITMAP* bitmap)
{
    if (!bitmap || !is_memory_bitmap(bitmap) || is_sub_bitmap(bitmap) || bitmap->h <= 0)
        return;
    // A memory bitmap's rows lie one after the other in a single block.
    const int rowBytes = bitmap->w * ((bitmap_color_depth(bitmap) + 7) / 8);
    unsigned char* const first = bitmap->line[0];
    const auto start = reinterpret_cast<std::uintptr_t>(first);
    const auto end = reinterpret_cast<std::uintptr_t>(bitmap->line[bitmap->h - 1]) + rowBytes;
    // The start is rounded up and the end down: 0x7E9000 bytes from 0x300010 end at 0xAE9010, so
    // 0x400000 to 0xA00000 is advised, three huge pages.
    const std::uintptr_t alignedStart = (start + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const std::uintptr_t alignedEnd = end & ~(HUGE_PAGE - 1);
    if (alignedEnd > alignedStart)
        madvise(first + (alignedStart - start), alignedEnd - alignedStart, MADV_HUGEPAGE);
}
