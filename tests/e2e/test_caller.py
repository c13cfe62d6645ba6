"""The caller, heard through ALSA as tests/e2e/test_sound.py hears the darts: a turn of three
treble 20s by real drags is called "one hundred and eighty!" after its last dart's sound, and
with --caller off, or with no "caller.dat", nothing is heard besides the darts."""

import os
import shutil
import struct
import tempfile
import time
import unittest

import harness
from harness import GameRun
import test_sound
from test_sound import ALLEGRORC, ASOUNDRC, RATE, RING_TONES, describe, read_wav

HOLDER = (559, 440)
TREBLE_20 = (560, 280)   # board (240, 120): straight up from the bull, in the treble ring
SINGLE_6 = (580, 320)    # board (300, 240)
MARK = (240, 120)        # where the trebles land on the board

# The pieces' place in caller.dat (src/caller/call_words.h): the whole maximum.
ONE_EIGHTY = 37


def sample_lengths(path):
    """The length in seconds of each sample of an uncompressed datafile of the library's
    format, in order: pack magic, datafile magic, count, then per object its properties
    ("prop", an id, a size and the text), its type, sizes and data (a sample: bits,
    frequency, length, frames), all big-endian."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"slh.ALL.":
        raise AssertionError("%s is no uncompressed datafile" % path)
    count, = struct.unpack(">I", data[8:12])
    at, lengths = 12, []
    for _ in range(count):
        while data[at:at + 4] == b"prop":
            at += 12 + struct.unpack(">I", data[at + 8:at + 12])[0]
        kind, size = data[at:at + 4], struct.unpack(">I", data[at + 4:at + 8])[0]
        body = data[at + 12:at + 12 + size]
        if kind == b"SAMP":
            bits, freq, length = struct.unpack(">hHI", body[:8])
            lengths.append(length / freq)
        at += 12 + size
    if len(lengths) != count:
        raise AssertionError("%s holds %d samples of %d objects" % (path, len(lengths), count))
    return lengths


class CallerTest(unittest.TestCase):
    def setUp(self):
        test_sound.recording_home(self)

    def alsa_env(self):
        env = dict(os.environ, HOME=self.home)
        env.pop("ALLEGRO", None)  # an allegro.cfg there would be read instead of .allegrorc
        return env

    def heard(self):
        """The sounds recorded so far, and how far the recording has got, in seconds."""
        if not os.path.exists(self.capture):
            return [], 0.0
        rate, samples = read_wav(self.capture)
        self.assertEqual(RATE, rate)
        return describe(samples, rate), len(samples) / rate

    def wait_heard(self, count, lasting=0.0):
        """Until the recording holds `count` sounds and a quarter second after the last of
        them, or after `lasting` seconds from its start when that is later."""
        deadline = time.monotonic() + 15.0
        while time.monotonic() < deadline:
            found, recorded = self.heard()
            if len(found) >= count:
                last = found[count - 1]
                if last["at"] + max(last["length"], lasting) + 0.25 < recorded:
                    return
            time.sleep(0.2)

    def report(self, found):
        return "\n".join("%.2f s: %.2f s long, low share %.2f, notes %s"
                         % (s["at"], s["length"], s["low"], s["notes"]) for s in found)

    def play(self, args, caller_file=True, call_lasting=0.0):
        """Player 1 throws three treble 20s; then, once the turn has passed, player 2 a
        single 6, whose thud closes the stretch in which the call is heard. Gives what the
        recording holds."""
        run = GameRun(with_assets=True, env=self.alsa_env(), args=args,
                      files={"darts.ini": "[GAME]\nmaxPoints = 301\ndoubleIn = 0\ndoubleOut = 0\n"})
        self.addCleanup(run.cleanup)
        if not caller_file:
            os.remove(run.path("caller.dat"))
        run.start()
        run.wait_window()
        run.key("Return")  # New game
        clean = run.point_at(*HOLDER, what="the game to start").at(*MARK)
        for dart in range(3):
            run.throw(*TREBLE_20, holder=HOLDER)
            if dart < 2:
                # Not a wait for the game: it keeps each dart's sounds apart in the recording.
                time.sleep(1.0)
        run.wait_for(lambda s: s.at(*MARK) == clean, timeout=10.0, what="the turn to pass")
        if call_lasting:
            # The call may outlast the pause: player 2 throws once it has been heard whole.
            self.wait_heard(4, call_lasting)
        run.throw(*SINGLE_6, holder=HOLDER)
        self.wait_heard(len(self.heard()[0]) + 1)
        run.press_close_button()
        self.assertEqual(0, run.wait_exit(), run.stderr)
        return self.heard()[0]

    def check_darts(self, found, report):
        """The three trebles and player 2's single sound as they always do."""
        darts = found[:3] + found[-1:]
        self.assertEqual([RING_TONES["triple"]] * 3 + [RING_TONES["single"]],
                         [s["notes"] for s in darts], report)
        for sound in darts:
            self.assertGreater(sound["low"], 0.05, "a thud starts every dart\n" + report)

    def test_a_180_is_called_after_the_turns_last_dart(self):
        expected = sample_lengths(os.path.join(harness.ASSETS, "caller.dat"))[ONE_EIGHTY]
        found = self.play(["--caller"], call_lasting=expected)
        report = self.report(found)
        # The words' pauses may split the call into more than one stretch of sound.
        self.assertGreaterEqual(len(found), 5, "three darts, the call, a dart:\n" + report)
        self.check_darts(found, report)
        call = found[3:-1]
        last_dart = found[2]
        self.assertGreater(call[0]["at"], last_dart["at"] + last_dart["length"],
                           "the call comes after the last dart's sound\n" + report)
        # The whole "one hundred and eighty!" of caller.dat, without a ring's notes.
        heard_for = call[-1]["at"] + call[-1]["length"] - call[0]["at"]
        self.assertAlmostEqual(expected, heard_for, delta=0.15, msg=report)
        self.assertEqual([()] * len(call), [s["notes"] for s in call], report)

    def test_nothing_is_called_without_the_option_or_the_file(self):
        for name, args, caller_file in (("option off", [], True),
                                        ("file missing", ["--caller"], False)):
            with self.subTest(name):
                if os.path.exists(self.capture):
                    os.remove(self.capture)
                found = self.play(args, caller_file)
                report = self.report(found)
                self.assertEqual(4, len(found), "the darts alone:\n" + report)
                self.check_darts(found, report)


if __name__ == "__main__":
    harness.main()
