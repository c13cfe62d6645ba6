"""The sound the real game plays, recorded: every dart is heard as a thud and, with it, the
sound of the ring it landed in, dart after dart in the order they were thrown.

There is no sound card here. A private .asoundrc sends ALSA's default device through `plug`
(the library mixes unsigned 16-bit; plug hands the file signed 16-bit, so its WAV header tells
the truth) into the `file` plugin over the `null` device, and a private .allegrorc makes the
library use ALSA at 22050 Hz, the samples' own rate (in stereo: the library's ALSA driver
crashes when it mixes in mono). The null device takes data as fast as it is given, so the
recording runs faster than the wall clock: a sound keeps its own length in the recording, only
the silence between darts stretches."""

import array
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import harness
from harness import GameRun

RATE = 22050
# The library mixes this many frames at a time: a sample started just after one mix, as the
# ring may be right after the thud, comes in one fragment later.
FRAGMENT = 512

SINGLE_SIX = (580, 320)    # board (300, 240)
TRIPLE_SIX = (600, 320)    # board (360, 240)
HOLDER = (559, 440)
BULL = (560, 320)          # the pad's centre
OUTER_BULL = (565, 320)    # board (255, 240), 15 px from the centre
DOUBLE_SIX = (633, 320)    # board (459, 240)

# The fundamentals of the ring sounds (tools/assetgen/sound_synth.cpp): the outer bull's chime,
# the double's two notes, the triple's three, the bull's bell. 988 and 990 Hz lie in one bin.
TONES = (587, 660, 784, 880, 989, 1175)

# What each ring adds to the thud, as the notes heard one after the other.
RING_TONES = {"single": (), "triple": (784, 989, 1175), "bull": (880,),
              "outer bull": (587,), "double": (660, 989)}

ASOUNDRC = """pcm.!default {
    type plug
    slave {
        pcm "capture"
        format S16_LE
    }
}
pcm.capture {
    type file
    slave.pcm "null"
    file "%s"
    format "wav"
}
"""

ALLEGRORC = """[sound]
digi_card = ALSA
midi_card = 0
sound_freq = %d
sound_bits = 16
sound_stereo = 1
alsa_fragsize = %d
""" % (RATE, FRAGMENT)


# --- reading the recording ---------------------------------------------------------------

def read_wav(path):
    """The rate and the 16-bit samples of a WAV file, its channels averaged. The data chunk runs
    to the end of the file: its length field is only patched when the device is closed."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise AssertionError("%s is no WAV file" % path)
    pos, fmt = 12, None
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if chunk == b"fmt ":
            fmt = struct.unpack("<HHIIHH", data[pos + 8:pos + 24])
        elif chunk == b"data":
            if fmt is None or fmt[0] != 1 or fmt[5] != 16:
                raise AssertionError("expected 16-bit PCM, the recording has %s" % (fmt,))
            channels = fmt[1]
            body = data[pos + 8:]
            raw = array.array("h")
            raw.frombytes(body[:len(body) // (2 * channels) * 2 * channels])
            if sys.byteorder != "little":
                raw.byteswap()
            if channels == 1:
                return fmt[2], raw
            mixed = array.array("h", (sum(raw[i:i + channels]) // channels
                                      for i in range(0, len(raw), channels)))
            return fmt[2], mixed
        pos += 8 + size + (size & 1)
    raise AssertionError("%s has no data chunk" % path)


def dft_power(samples, start, length, freq, rate, window=None):
    """|X(freq)|^2 over samples[start:start+length] (Goertzel), optionally windowed."""
    coeff = 2.0 * math.cos(2.0 * math.pi * freq / rate)
    s1 = s2 = 0.0
    for i in range(length):
        x = samples[start + i] if window is None else samples[start + i] * window[i]
        s1, s2 = x + coeff * s1 - s2, s1
    return s1 * s1 + s2 * s2 - coeff * s1 * s2


def energy(samples, start, length):
    return float(sum(x * x for x in samples[start:start + length]))


def find_sounds(samples, rate, frame_ms=10, quiet_ms=150):
    """(start, end) sample ranges of the stretches of sound that silence separates. A stretch
    ends after quiet_ms below the threshold, which the gaps between the notes of one ring
    sound never reach."""
    frame = rate * frame_ms // 1000
    levels = [math.sqrt(energy(samples, i, frame) / frame)
              for i in range(0, len(samples) - frame + 1, frame)]
    if not levels or max(levels) == 0:
        return []
    on = max(levels) * 0.02
    sounds, start, quiet = [], None, 0
    for k, level in enumerate(levels):
        if level > on:
            if start is None:
                start = k
            quiet = 0
        elif start is not None:
            quiet += 1
            if quiet * frame_ms >= quiet_ms:
                sounds.append((start, k - quiet + 1))
                start, quiet = None, 0
    if start is not None:
        sounds.append((start, len(levels)))
    # A sound starts where the signal first leaves the noise floor, at most a frame before the
    # first loud frame.
    return [(next(i for i in range(max(0, (first - 1) * frame), (first + 1) * frame)
                  if abs(samples[i]) > 64), last * frame) for first, last in sounds]


def low_share(samples, start, rate, seconds=0.08, low=50.0, high=230.0):
    """The share of the energy below ~230 Hz in the first 80 ms of a sound: the thud's knock
    (175 Hz falling to 55 Hz) has it, the ring sounds (587 Hz and up) have next to none."""
    n = int(rate * seconds)
    total = energy(samples, start, n)
    if total == 0:
        return 0.0
    step = rate / n
    k0, k1 = int(math.ceil(low / step)), int(high / step)
    band = sum(dft_power(samples, start, n, k * step, rate) for k in range(k0, k1 + 1))
    return 2.0 * band / n / total


def tones(samples, start, end, rate, window_ms=40, hop_ms=10):
    """The ring's notes in the order heard: the strongest of TONES in each short window, kept
    where it holds a good share of the window's energy, runs of one note merged, blips dropped.
    Also gives how long after `start` the first note is heard."""
    n = rate * window_ms // 1000
    hann = [0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1)) for i in range(n)]
    runs, first_at = [], None
    for at in range(start, end - n, rate * hop_ms // 1000):
        total = energy(samples, at, n)
        if total == 0:
            continue
        powers = [(dft_power(samples, at, n, f, rate, hann), f) for f in TONES]
        best, freq = max(powers)
        # A pure tone gives |X|^2 = (A n / 4)^2 through a Hann window, and energy A^2 n / 2.
        if 8.0 * best / (n * total) < 0.3:
            continue
        if runs and runs[-1][0] == freq:
            runs[-1][1] += 1
        else:
            runs.append([freq, 1])
        if first_at is None:
            first_at = at - start
    heard = tuple(f for f, count in runs if count >= 3)
    # Merge what the dropped blips had split.
    merged = tuple(f for i, f in enumerate(heard) if i == 0 or heard[i - 1] != f)
    return merged, first_at


def describe(samples, rate):
    """For every sound in the recording: its length, the thud's share and the ring's notes."""
    found = []
    for start, end in find_sounds(samples, rate):
        notes, first_at = tones(samples, start, end, rate)
        found.append({"at": start / rate, "length": (end - start) / rate,
                      "low": low_share(samples, start, rate), "notes": notes,
                      "ring_after": None if first_at is None else first_at / rate})
    return found


# --- the test ----------------------------------------------------------------------------------

def recording_home(test):
    """Gives `test` a home whose ALSA default device records into test.capture, once ALSA's
    file plugin is seen to record there; the sound tests of the caller use it too."""
    if not harness.ASSETS or not os.path.isdir(harness.ASSETS):
        test.fail("the generated assets are missing: build the tarvelin_assets target")
    test.home = tempfile.mkdtemp(prefix="tarvelin-e2e-home-")
    test.addCleanup(shutil.rmtree, test.home, True)
    test.capture = os.path.join(test.home, "capture.wav")
    with open(os.path.join(test.home, ".asoundrc"), "w") as f:
        f.write(ASOUNDRC % test.capture)
    with open(os.path.join(test.home, ".allegrorc"), "w") as f:
        f.write(ALLEGRORC)
    SoundTest.check_the_file_plugin(test)


class SoundTest(unittest.TestCase):
    def setUp(self):
        recording_home(self)

    def alsa_env(self):
        env = dict(os.environ, HOME=self.home)
        env.pop("ALLEGRO", None)  # an allegro.cfg there would be read instead of .allegrorc
        return env

    def check_the_file_plugin(self):
        """Skips when ALSA here cannot record into a file at all; nothing of the game's."""
        if not shutil.which("aplay"):
            self.fail("aplay is missing: run scripts/setup.sh (alsa-utils)")
        probe = os.path.join(self.home, "probe.wav")
        with open(probe, "wb") as f:
            body = struct.pack("<%dh" % 2205, *(int(8000 * math.sin(i / 5.0)) for i in range(2205)))
            f.write(b"RIFF" + struct.pack("<I", 36 + len(body)) + b"WAVEfmt " +
                    struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16) +
                    b"data" + struct.pack("<I", len(body)) + body)
        result = subprocess.run(["aplay", "-q", probe], env=self.alsa_env(), capture_output=True,
                                text=True, timeout=20)
        recorded = os.path.exists(self.capture) and os.path.getsize(self.capture) > 44 + 4000
        if result.returncode != 0 or not recorded:
            why = " ".join(result.stderr.strip().splitlines()[-2:])
            self.skipTest("ALSA's file plugin cannot record here: %s" % why)
        os.remove(self.capture)

    def play(self):
        run = GameRun(with_assets=True, env=self.alsa_env(),
                      files={"darts.ini": "[GAME]\nmaxPoints = 301\ndoubleIn = 0\ndoubleOut = 0\n"})
        self.addCleanup(run.cleanup)
        run.start()
        run.wait_window()
        run.key("Return")  # New game
        # The pointer shows once the menu has gone.
        clean = run.point_at(*HOLDER, what="the game to start").at(240, 240)
        # Player 1: 6, 18, 50; the pause; player 2: 25, 12. Nobody busts, nobody wins.
        # The darts are thrown well apart so that each one's sounds stand alone in the recording.
        for target in (SINGLE_SIX, TRIPLE_SIX, BULL):
            run.throw(*target, holder=HOLDER)
            time.sleep(1.5)
        # The turn passes when the board is painted afresh, without the mark on the bull.
        run.wait_for(lambda s: s.at(240, 240) == clean, timeout=10.0, what="the turn to pass")
        for target in (OUTER_BULL, DOUBLE_SIX):
            run.throw(*target, holder=HOLDER)
            time.sleep(1.5)
        run.press_close_button()
        self.assertEqual(0, run.wait_exit(), run.stderr)

    def test_every_dart_sounds_a_thud_and_its_ring(self):
        self.play()
        self.assertTrue(os.path.exists(self.capture), "the game played nothing through ALSA")
        rate, samples = read_wav(self.capture)
        self.assertEqual(RATE, rate)
        found = describe(samples, rate)
        report = "\n".join("%.2f s: %.2f s long, low share %.2f, notes %s, ring after %s"
                           % (s["at"], s["length"], s["low"], s["notes"], s["ring_after"])
                           for s in found)

        expected = ["single", "triple", "bull", "outer bull", "double"]
        self.assertEqual([RING_TONES[ring] for ring in expected], [s["notes"] for s in found],
                         "the rings' notes dart by dart:\n" + report)
        for ring, sound in zip(expected, found):
            with self.subTest(ring=ring):
                # The thud: a low knock in the sound's first 80 ms (above 0.15 with any ring
                # over it; a ring alone has none).
                self.assertGreater(sound["low"], 0.05, report)
                if ring == "single":
                    # The thud alone: 0.16 s at 975..1024 of its pitch, nothing rings on.
                    self.assertLess(sound["length"], 0.25, report)
                else:
                    # The ring starts with the thud: in the same mix or the next one.
                    self.assertLessEqual(sound["ring_after"], FRAGMENT / RATE + 0.02, report)


if __name__ == "__main__":
    harness.main()
