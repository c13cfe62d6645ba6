"""Start to first frame of a program, seen from the X server's side.

Run with the system's /usr/bin/python3 (python3-xlib with the Damage extension):
  first_frame.py DISPLAY WORKDIR COMMAND...
Watches the root window for a new top-level window, puts a Damage on it and looks at the
window's picture at each damage until it is not a single colour (a cleared window is not a
frame). Prints the milliseconds from just before the program was started to the damage
that brought that picture, then kills the program.
"""

import os
import select
import signal
import subprocess
import sys
import time

from Xlib import X, display, error
from Xlib.ext import damage

TIMEOUT_S = 30.0


def one_colour(window, width, height):
    """True when the window's picture is a single colour (or cannot be taken yet).

    The picture is sampled along rows a quarter, a half and three quarters down: a whole
    picture of 1920 x 1080 takes this client some 100 to 250 ms, long enough to miss when
    the frame came, while a cleared window is a single colour along any row and a frame
    of the scene is not."""
    pixels = b""
    for row in (height // 4, height // 2, (3 * height) // 4):
        try:
            image = window.get_image(0, row, width, 1, X.ZPixmap, 0xFFFFFFFF)
        except error.XError:
            return True  # not viewable yet
        pixels += image.data
    size = len(pixels) // (3 * width) if width else 0
    if size == 0:
        return True
    # Pad bytes aside, a single colour repeats its first pixel all through.
    return pixels == pixels[:size] * (len(pixels) // size)


def main():
    name, workdir, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    d = display.Display(name)
    if not d.has_extension("DAMAGE"):
        sys.exit("the X server has no Damage extension")
    d.damage_query_version()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    damage_event = d.extension_event.DamageNotify

    env = dict(os.environ, DISPLAY=name)
    start = time.monotonic()
    program = subprocess.Popen(command, cwd=workdir, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    watched = {}  # window id -> (window, damage id)
    first_frame = None
    try:
        while first_frame is None:
            left = start + TIMEOUT_S - time.monotonic()
            if left <= 0:
                sys.exit("no frame within %d s" % TIMEOUT_S)
            if not d.pending_events():
                select.select([d.fileno()], [], [], min(left, 0.5))
                if not d.pending_events():
                    continue
            event = d.next_event()
            seen = time.monotonic()
            if event.type == X.CreateNotify and event.parent == root:
                window = event.window
                watched[window.id] = (window, window.damage_create(damage.DamageReportNonEmpty))
                d.sync()
                # Drawn before the Damage was in place: it would never report that frame.
                geometry = window.get_geometry()
                if not one_colour(window, geometry.width, geometry.height):
                    first_frame = time.monotonic()
            elif event.type == X.MapNotify and event.window.id in watched:
                # A window's picture only exists once it is mapped.
                geometry = event.window.get_geometry()
                if not one_colour(event.window, geometry.width, geometry.height):
                    first_frame = time.monotonic()
            elif event.type == damage_event and event.drawable.id in watched:
                window, damage_id = watched[event.drawable.id]
                d.damage_subtract(damage_id)
                area = event.drawable_geometry
                if not one_colour(window, area.width, area.height):
                    first_frame = seen
        print("%.1f" % ((first_frame - start) * 1000.0))
    finally:
        try:
            os.killpg(program.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            program.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(program.pid, signal.SIGKILL)
            program.wait()


if __name__ == "__main__":
    main()
