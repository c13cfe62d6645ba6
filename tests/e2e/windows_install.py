"""The Windows installer under Wine: a silent install puts the stage's every file in the
player's programs folder with a Start-menu shortcut, and a silent uninstall takes exactly
those away again, leaving the player's "darts.ini" and the folder that holds it.

    windows_install.py --game stage/tarvelin.exe --installer SETUP.exe --wine /usr/lib/wine/wine64 [--prefix DIR]
"""

import os
import shutil
import subprocess
import time
import unittest

import harness
import wine_run
from wine_run import users_folder, wine_env


def files_under(folder):
    found = set()
    for here, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(here, name), folder))
    return found


class WindowsInstallTest(unittest.TestCase):
    def setUp(self):
        local = os.path.join(users_folder(), "AppData", "Local")
        self.folder = os.path.join(local, "Programs", "Tarvelin")
        self.shortcut = os.path.join(users_folder(), "AppData", "Roaming", "Microsoft", "Windows",
                                     "Start Menu", "Programs", "Tarvelin.lnk")
        self.clear()
        self.addCleanup(self.clear)

    def clear(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        if os.path.exists(self.shortcut):
            os.remove(self.shortcut)

    def run_wine(self, *args):
        subprocess.run([*wine_run.LAUNCH, *args], env=wine_env(WINEDEBUG="-all"), check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=wine_run.WINE_TOOL_SECONDS)

    def wait_until(self, condition, what, timeout=wine_run.WINE_TOOL_SECONDS):
        deadline = time.time() + timeout
        while not condition():
            if time.time() > deadline:
                self.fail("%s within %d s" % (what, timeout))
            time.sleep(0.2)

    def test_the_uninstaller_removes_what_the_installer_placed_and_no_more(self):
        stage = os.path.dirname(harness.GAME)
        shipped = files_under(stage)
        self.assertIn("tarvelin-relay.exe", shipped)
        installer = wine_run.main.options["--installer"]
        self.assertTrue(os.path.isfile(installer),
                        "no %s: scripts/build-windows.sh without --no-package makes it" % installer)
        self.run_wine(installer, "/S")
        self.assertEqual(shipped | {"uninstall.exe"}, files_under(self.folder))
        self.assertTrue(os.path.isfile(self.shortcut), "the Start-menu shortcut")

        with open(os.path.join(self.folder, "darts.ini"), "w") as f:
            f.write("[GAME]\nmaxPoints = 301\n")
        # The uninstaller runs from a copy of itself in the temporary folder and returns at
        # once; its work shows when the files go.
        self.run_wine(os.path.join(self.folder, "uninstall.exe"), "/S")
        self.wait_until(lambda: files_under(self.folder) == {"darts.ini"},
                        "only darts.ini left of the installed folder")
        self.assertFalse(os.path.exists(self.shortcut), "the shortcut is gone")


if __name__ == "__main__":
    wine_run.main(options=["--installer"])
