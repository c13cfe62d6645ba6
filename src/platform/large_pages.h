#pragma once

struct BITMAP;

// Asks the kernel to back the memory of a large memory bitmap with huge pages (2 MiB), so
// that its first touch takes a few faults instead of thousands: at 1920 x 1080 a frame is
// 8 MB, some 2000 faults of ordinary pages, about 25 ms of a start on this machine. Only
// advice: the pixels are the same whether it is followed or not, and smaller bitmaps,
// which hold no whole huge page, are left alone.
void adviseLargePages(BITMAP* bitmap);
