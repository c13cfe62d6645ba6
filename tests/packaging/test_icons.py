"""The icons the asset generator draws: well-formed PNGs of the right sizes, round (clear
corners, an opaque board) and in the board's colours, and a window icon of the same board."""

import argparse
import math
import os
import re
import struct
import sys
import unittest
import zlib

ICONS = None
SIZES = (16, 32, 48, 64, 128, 256)


def read_png(path):
    """An 8-bit RGBA PNG without filters other than 0, as rows of (r, g, b, a); checks CRCs."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "PNG signature"
    pos, chunks = 8, {}
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        assert zlib.crc32(kind + body) == crc, "CRC of %s" % kind
        chunks.setdefault(kind, b"")
        chunks[kind] += body
        pos += 12 + length
    w, h, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert (depth, colour) == (8, 6), "8-bit RGBA"
    raw = zlib.decompress(chunks[b"IDAT"])
    rows = []
    for y in range(h):
        line = raw[y * (4 * w + 1):(y + 1) * (4 * w + 1)]
        assert line[0] == 0, "filter type"
        rows.append([tuple(line[1 + 4 * x:5 + 4 * x]) for x in range(w)])
    return rows


class IconTest(unittest.TestCase):
    def test_each_size_is_a_round_board(self):
        for size in SIZES:
            with self.subTest(size=size):
                rows = read_png(os.path.join(ICONS, "tarvelin-%d.png" % size))
                self.assertEqual((len(rows), len(rows[0])), (size, size))
                for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
                    self.assertEqual(rows[y][x][3], 0, "corner (%d, %d) is clear" % (x, y))
                c = size // 2
                for x, y in ((c, 1), (1, c), (c, c), (c - 1, c - 1)):
                    self.assertEqual(rows[y][x][3], 255, "(%d, %d) is on the board" % (x, y))
                # The bull's red ring lies within 7 % of the radius from the centre.
                reach = max(1, int(size * 0.07))
                bull = [rows[y][x] for y in range(c - reach, c + reach + 1) for x in range(c - reach, c + reach + 1)]
                self.assertTrue(any(r > 150 and g < 120 and b < 80 for r, g, b, _ in bull))

    def test_sectors_alternate_red_and_black_even_at_sixteen_pixels(self):
        for size in SIZES:
            with self.subTest(size=size):
                rows = read_png(os.path.join(ICONS, "tarvelin-%d.png" % size))
                c, ring = size // 2, size * 3 // 10
                reds = darks = 0
                for k in range(64):
                    t = 2 * math.pi * k / 64
                    r, g, b, _ = rows[int(c + ring * math.sin(t))][int(c + ring * math.cos(t))]
                    reds += r > 180 and g < 90
                    darks += r < 70 and g < 70
                self.assertGreater(reds, 12)
                self.assertGreater(darks, 12)

    def test_window_icon_is_a_48_pixel_picture_of_the_board(self):
        with open(os.path.join(ICONS, "window_icon.cpp")) as f:
            source = f.read()
        strings = re.findall(r'^    "(.*)",$', source, re.M)
        w, h, colours, per_pixel = map(int, strings[0].split())
        self.assertEqual((w, h, per_pixel), (48, 48, 2))
        keys = {s[:2]: s[5:] for s in strings[1:1 + colours]}
        self.assertEqual(keys["  "], "None")
        pixels = strings[1 + colours:]
        self.assertEqual(len(pixels), 48)
        self.assertTrue(all(len(row) == 96 for row in pixels))
        self.assertEqual(pixels[0][:2], "  ", "a clear corner")
        # Each colour is a round trip to the X server as the window opens.
        self.assertLessEqual(colours, 33, "at most 32 colours and the clear one")
        # The board's own colours stay; a blend along an edge takes the nearest of them.
        png = read_png(os.path.join(ICONS, "tarvelin-48.png"))
        for y in (10, 24, 40):
            for x in (10, 24, 40):
                r, g, b, a = png[y][x]
                shown = keys[pixels[y][2 * x:2 * x + 2]]
                sr, sg, sb = (int(shown[i:i + 2], 16) for i in (1, 3, 5))
                self.assertLess(abs(sr - r) + abs(sg - g) + abs(sb - b), 60, (x, y))
        self.assertIn("allegro_icon = windowIconXpm", source)

    def test_svg_draws_twenty_sectors_of_four_bands(self):
        with open(os.path.join(ICONS, "tarvelin.svg")) as f:
            svg = f.read()
        self.assertEqual(len(re.findall(r"<path fill=\"#ff0000\"", svg)), 40)
        self.assertEqual(len(re.findall(r"<path fill=\"#000000\"", svg)), 40)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--icons", required=True)
    args, rest = parser.parse_known_args()
    ICONS = args.icons
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
