"""Bad files for the game's working directory, for an end-to-end run that must start,
play and close as if the files were missing.

    from bad_files_corpus import corpus
    for label, files in corpus(assets_dir):   # files: {name: bytes}
        ...start the game in a fresh directory holding `files`...

Each case fills every file the game reads with one kind of damage. Cases built from the
shipped files (cuts of "font.dat", "sounds.dat" and the pictures) appear only when
`assets_dir` holds them."""

import os
import random
import struct

PICTURES = ["board.tga", "mark.tga", "pad.tga", "dart.tga", "holder.tga",
            "score1.tga", "score2.tga", "numbers.tga", "cursor.tga"]
DATAFILES = ["font.dat", "sounds.dat"]


def tga_header(image_type, map_type, map_length, map_bits, width, height, bpp):
    return struct.pack("<BBBHHBHHHHBB", 0, map_type, image_type, 0, map_length, map_bits,
                       0, 0, width, height, bpp, 0x20)


def long_colour_map(entries):
    return tga_header(1, 1, entries, 24, 2, 2, 8) + b"\x7f" * (entries * 3) + b"\0" * 4


def rle_packet_across_rows():
    # 4 x 2 at 32 bits: one run of 8 pixels crosses the end of the first row.
    return tga_header(10, 0, 0, 0, 4, 2, 32) + b"\x87" + b"\1\2\3\xff"


def rle_packet_past_image():
    return tga_header(10, 0, 0, 0, 4, 1, 32) + b"\x7f" + b"x" * (128 * 4)


def huge_picture():
    return tga_header(2, 0, 0, 0, 60000, 60000, 32) + b"\x55" * 4096


def huge_sample_datafile():
    # 32 bytes declaring one sample of two thousand million 16-bit frames.
    return (b"slh.ALL." + struct.pack(">I", 1) + b"SAMP" + struct.pack(">II", 8, 8)
            + struct.pack(">hH", 16, 11025) + struct.pack(">I", 0x7FFFFFFF))


def bad_settings():
    return (b"[GENERAL]\nw = 640\n\xfd\xbf\xbf\xbf\xbf\xbf\n# caf\xe9\nh = 480\n"
            b"[GAME]\nmaxPoints = 301\xe9\ndoubleIn = 0\n")


def _read(assets_dir, name):
    path = os.path.join(assets_dir or "", name)
    if assets_dir and os.path.isfile(path):
        with open(path, "rb") as f:
            return f.read()
    return None


def _cuts(data, count):
    """`count` cuts spread over the file past its 12-byte head, each shorter than the file."""
    if len(data) <= 13:
        return []
    return [12 + (len(data) - 13) * i // (count - 1) for i in range(count)]


def corpus(assets_dir=None, seed=8):
    """The cases as (label, {file name: bytes}); deterministic for a given seed."""
    rng = random.Random(seed)
    cases = [
        ("colour maps of 257 and 65535 entries",
         {name: long_colour_map(257 if i % 2 else 65535) for i, name in enumerate(PICTURES)}),
        ("RLE packets across a row end",
         {name: rle_packet_across_rows() for name in PICTURES}),
        ("RLE packets past the image",
         {name: rle_packet_past_image() for name in PICTURES}),
        ("60000 x 60000 pictures and a huge sample",
         dict({name: huge_picture() for name in PICTURES}, **{"sounds.dat": huge_sample_datafile()})),
        ("empty files", {name: b"" for name in PICTURES + DATAFILES}),
        ("random bytes",
         {name: bytes(rng.randrange(256) for _ in range(2000)) for name in PICTURES + DATAFILES}),
        ("random bytes after the datafile magic",
         {name: b"slh.ALL." + bytes(rng.randrange(256) for _ in range(600)) for name in DATAFILES}),
        ("settings with bytes outside ASCII", {"darts.ini": bad_settings()}),
    ]
    shipped = {name: _read(assets_dir, name) for name in PICTURES + DATAFILES}
    pictures = {n: d for n, d in shipped.items() if d and n.endswith(".tga")}
    if pictures:
        cases.append(("shipped pictures cut in half",
                      {n: d[:len(d) // 2] for n, d in pictures.items()}))
    for name in DATAFILES:
        data = shipped.get(name)
        if data:
            for cut in _cuts(data, 6):
                cases.append(("%s cut at %d" % (name, cut), {name: data[:cut]}))
    return cases


def write_case(directory, files):
    for name, content in files.items():
        with open(os.path.join(directory, name), "wb") as f:
            f.write(content)
