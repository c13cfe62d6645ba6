#!/usr/bin/python3
"""Starts the game many times in a row, as the end-to-end tests start it, and counts the starts
that did not reach their first frame. Each start waits for the window's first frame, presses
the close button and expects exit code 0; a short-lived X client runs beside each start. The
other cores can be kept busy meanwhile, since a start that fails only now and then fails more
often on a loaded machine.

    python3 scripts/start-many.py GAME [--assets DIR] [--runs N] [--busy N] [--args ...]

GAME is the executable, DIR the build's assets/ (without it the game starts on its drawn
substitutes), N the number of starts (1000) and of busy processes (1). An Xvfb of its own
is started unless DISPLAY names one with --display. Exit code 1 when any start failed."""

import argparse
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


def free_display():
    for n in range(160, 200):
        if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
            return ":%d" % n
    raise SystemExit("no free X display number")


def start_xvfb():
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 10
    while not os.path.exists("/tmp/.X11-unix/X" + display[1:]):
        if time.time() > deadline or xvfb.poll() is not None:
            xvfb.kill()
            raise SystemExit("Xvfb %s did not start" % display)
        time.sleep(0.05)
    return display, xvfb


def one_start(args):
    """None when the start reached its first frame and closed cleanly, else what went wrong."""
    run = harness.GameRun(with_assets=bool(harness.ASSETS), args=args)
    # Another program leaves the display as the game connects: a server left without
    # clients resets then, which is what made starts fail.
    other = subprocess.Popen(["xdotool", "getmouselocation"], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    try:
        run.start()
        run.wait_window()
        run.press_close_button()
        code = run.wait_exit()
        if code != 0:
            return "exit code %d after the close button: %s" % (code, run.stderr.strip())
        return None
    except AssertionError as e:
        return str(e).strip()
    finally:
        other.wait()
        run.cleanup()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--assets", default="")
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--busy", type=int, default=1)
    parser.add_argument("--display", default="")
    parser.add_argument("--args", nargs=argparse.REMAINDER, default=[])
    opts = parser.parse_args()
    harness.GAME = os.path.abspath(opts.game)
    harness.ASSETS = os.path.abspath(opts.assets) if opts.assets else None

    # A stopped run still ends its Xvfb and busy processes.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    xvfb = None
    display = opts.display
    if not display:
        display, xvfb = start_xvfb()
    os.environ["DISPLAY"] = display
    busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(opts.busy)]
    failures = 0
    began = time.time()
    try:
        for i in range(1, opts.runs + 1):
            problem = one_start(opts.args)
            if problem:
                failures += 1
                print("start %d failed: %s" % (i, problem), flush=True)
            if i % 100 == 0:
                print("%d starts, %d failed, %.0f s" % (i, failures, time.time() - began), flush=True)
    finally:
        for p in busy:
            p.kill()
            p.wait()
        if xvfb:
            xvfb.kill()
            xvfb.wait()
    print("%d of %d starts reached their first frame (%d busy processes, %.0f s)"
          % (opts.runs - failures, opts.runs, opts.busy, time.time() - began))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
