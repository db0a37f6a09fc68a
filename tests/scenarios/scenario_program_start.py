#!/usr/bin/env python3
"""The program's start, as a learner starts bin/Ventorix: here with a learning situation and "--log-stderr" on its
command line all the same. The program takes no command-line options and opens no file given there: once its main
window is up, no learning situation is open (the title names none), nothing of the debug log reaches standard
error, the working folder holds no unpacked file and the archive is untouched; the main window's close box (Alt+F4)
then ends the program, without a question, with status 0.

This is the one scenario that runs bin/Ventorix itself rather than bin/VentorixProbe, so it reads the screen
through the window system (xdotool) and not through the probe.
"""
import hashlib
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ventorix_scenario import Scenario, ScenarioFailure  # noqa: E402


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class ProgramStart(Scenario):
    def __init__(self):
        super().__init__("program_start", __doc__)
        self.exe = os.path.join(self.build, "bin", "Ventorix")

    def start_program(self):
        """Starts bin/Ventorix with the arguments a test program would take and waits for its main window."""
        self.lsi_digest = digest(self.lsi)
        env = self.program_environment()
        self.program = subprocess.Popen([self.exe, "--log-stderr", self.lsi], env=env, stdout=self.program_log,
                                        stderr=subprocess.STDOUT, cwd=self.home)

        def main_window():
            if self.program.poll() is not None:
                raise ScenarioFailure(f"the program ended with status {self.program.returncode}")
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid)],
                               env=self.xenv, capture_output=True, text=True, timeout=self.environment_timeout(60))
            for wid in r.stdout.split():
                name = self.xdotool("getwindowname", wid).strip()
                if "Version:" in name:
                    return wid, name
            return None
        self.main_window, self.title = self.wait_for(main_window, 120, "the main window")
        self.log(f"main window {self.main_window}: {self.title}")


def body(s):
    s.check(not s.title.startswith("Lernsituation.lsi"), f'the title names no learning situation: "{s.title}"')
    # Alt+F4 to the main window, the close box's key. The window manager now and then drops the key while it
    # still settles the window's activation: then the key goes again once the wait for the end ran out.
    ended = lambda: s.program.poll() is not None  # noqa: E731
    for attempt in range(1, 7):
        if ended():
            break
        s.xdotool("windowactivate", "--sync", s.main_window)
        s.key("alt+F4")
        try:
            s.wait_for(ended, 20, "the program ends after its main window's close box")
        except ScenarioFailure:
            if attempt == 6:
                raise
            s.log(f"Alt+F4 not taken (attempt {attempt}); again")
    s.check(s.program.returncode == 0, f"the program ended with status {s.program.returncode}")
    s.program_log.flush()
    with open(os.path.join(s.folder, "program.log"), encoding="utf-8", errors="replace") as f:
        output = f.read()
    for line in ("::: App.Open Enter", "Lernsituation geöffnet"):
        s.check(line not in output, f'the program wrote no "{line}" (no log on standard error, nothing opened)')
    working = os.path.join(s.home, "data", "com.quartzline.ventorix", "Arbeitsdateien")
    left = sorted(os.listdir(working)) if os.path.isdir(working) else []
    for name in ("manifest.txt", "vevo.sqlite", "prefs.sqlite"):
        s.check(name not in left, f"the working folder holds no {name}: {left}")
    s.check(digest(s.lsi) == s.lsi_digest, "the learning situation named on the command line is untouched")


ProgramStart().run(body)
