"""The scenario runner: the real program under its own X server and window manager, driven only by input that
enters through the window system (XTEST events sent by xdotool), and read through bin/VentorixProbe's read-only
socket and the stored data.

A scenario script builds a Scenario, calls start() and then acts as a user does: click() on what find() returns,
key() and type() into whatever holds the focus, and waits with wait_for() until the probe shows the expected
state. Nothing is ever set in the program directly.

Environment:
  VENTORIX_SCENARIO_DISPLAY  use this existing display (e.g. ":0") instead of a private Xvfb, to watch the run;
                             no window manager is started there
  VENTORIX_SCENARIO_SLOW     seconds to pause after each input (e.g. 0.5), to follow the run with the eye
  VENTORIX_SCENARIO_TIMEOUT  factor for every wait (default 1; the waits are generous for the ASan build)
  VENTORIX_SCENARIO_KEEP     keep the scenario's folder (home, logs) after a passing run

Waits for the program (a window, a field's text, the probe's answer) have fixed times. Waits for the environment
(the X server, the window manager, the input and screenshot tools, the browser) stretch with the machine's load:
under load these start as much slower as the machine is busier, and a loaded machine is no fault of the program.
"""
import argparse
import json
import os
import select
import shutil
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
import traceback
import zipfile


class ScenarioFailure(Exception):
    pass


def machine_load():
    """The machine's load average over the last minute per processor (all of them: the load counts them all)."""
    try:
        return os.getloadavg()[0] / max(1, os.cpu_count() or 1)
    except OSError:
        return 1.0


def environment_timeout(base, scale=1.0, load=None):
    """The time a wait for the environment may take: base seconds on a machine with at most one runnable task per
    processor, stretched by the load per processor beyond that, then by the runner's own factor."""
    per_processor = machine_load() if load is None else load
    return base * scale * max(1.0, per_processor)


def wait_for_environment(condition, base, what, scale=1.0, clock=time.monotonic, sleep=time.sleep,
                         load=machine_load):
    """Polls condition() until it returns something true, and returns that. The time allowed follows the load
    while waiting: the longest environment_timeout(base) seen since the wait began."""
    start = clock()
    allowed = environment_timeout(base, scale, load())
    while True:
        last = condition()
        if last:
            return last
        allowed = max(allowed, environment_timeout(base, scale, load()))
        if clock() - start > allowed:
            raise ScenarioFailure(f"timed out after {allowed:.0f} s waiting for: {what}")
        sleep(0.2)


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


class Scenario:
    """One run of the program on a private copy of the template learning situation."""

    def __init__(self, name, description="", screen="1400x1000"):
        parser = argparse.ArgumentParser(description=description)
        parser.add_argument("--build", required=True, help="the build folder (holds bin/ and share/)")
        args = parser.parse_args()
        self.name = name
        self.build = os.path.abspath(args.build)
        self.exe = os.path.join(self.build, "bin", "VentorixProbe")
        self.template = os.path.join(self.build, "share", "ventorix", "Daten", "basis.lsi")
        self.folder = os.path.join(self.build, "scenarios", name)
        # The private X server's screen, width x height (a small one: a classroom's notebook or beamer).
        self.screen = screen
        self.slow = float(os.environ.get("VENTORIX_SCENARIO_SLOW", "0") or 0)
        self.scale = float(os.environ.get("VENTORIX_SCENARIO_TIMEOUT", "1") or 1)
        self.procs = []
        self.starts = 0
        # Whether a start names the learning situation on the command line (start_program).
        self.open_lsi = True
        # The user the program runs as (run_program_as_ordinary_user): the runner's own by default.
        self.program_uid = os.getuid()
        self.program = None
        self.sock = None
        self.started = time.monotonic()

    # ---- the run ----------------------------------------------------------------------------------------------

    def run(self, body):
        """Runs body(self) and exits with 0 when it passes; on failure a screenshot, the program's log and the
        probe's view of the windows go into the scenario's folder and the exit status is 1."""
        status = 1
        try:
            self.start()
            body(self)
            self.check_shop_servers_left_alone()
            self.log(f"PASS after {time.monotonic() - self.started:.0f} s")
            status = 0
        except Exception as e:  # every failure ends in the same report
            self.log(f"FAIL: {e}")
            if not isinstance(e, ScenarioFailure):
                traceback.print_exc()
            self.report_failure()
        finally:
            self.stop()
        if status == 0 and not os.environ.get("VENTORIX_SCENARIO_KEEP"):
            shutil.rmtree(self.home, ignore_errors=True)
        sys.exit(status)

    def log(self, text):
        print(f"[{time.monotonic() - self.started:6.1f}] {text}", flush=True)

    def start(self):
        for path in (self.exe, self.template):
            if not os.path.exists(path):
                raise ScenarioFailure(f"missing {path} (build VentorixProbe and ventorix_learning_situations)")
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.home = os.path.join(self.folder, "home")
        # The program keeps its template copies, user files and preferences in the program folder unless these
        # folders exist in the home: made here, every run keeps them in its own home and none goes to the
        # build's program folder, which runs side by side share.
        for d in ("data", "config", "run", "Documents", "Documents/VENTORIX", "Documents/VENTORIX/Benutzer",
                  "data/com.quartzline.ventorix", "data/com.quartzline.ventorix/Voreinstellungen"):
            os.makedirs(os.path.join(self.home, d))
        os.chmod(os.path.join(self.home, "run"), 0o700)
        self.lsi = os.path.join(self.home, "Documents", "Lernsituation.lsi")
        shutil.copy(self.template, self.lsi)
        self.display = os.environ.get("VENTORIX_SCENARIO_DISPLAY") or self.start_x()
        self.xenv = dict(os.environ, DISPLAY=self.display, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self._mapped_keys = set()
        self.log(f"display {self.display}, folder {self.folder}")
        # A short path: a local socket's name has a length limit.
        self.socket_path = os.path.join(tempfile.mkdtemp(prefix="vxprobe"), "probe")
        self.program_log = open(os.path.join(self.folder, "program.log"), "ab")
        self.start_program()

    def start_program(self):
        """Starts the program (bin/VentorixProbe; its command line, which bin/Ventorix does not take, names the
        scenario's learning situation unless open_lsi is false, as a learner starts it with nothing to open, and
        copies the log to standard error), notes where its part of the log begins (start_log()) and waits until
        its probe answers."""
        self.program_log.flush()
        self.log_start = os.path.getsize(os.path.join(self.folder, "program.log"))
        env = self.program_environment()
        env["VENTORIX_PROBE_SOCKET"] = self.socket_path
        command = [self.exe, "--log-stderr"] + ([self.lsi] if self.open_lsi else [])
        self.program = subprocess.Popen(command, env=env, stdout=self.program_log, stderr=subprocess.STDOUT,
                                        cwd=self.home, **self.program_user())
        self.wait_for(self.connect, 120, "the program's probe answers")

    def start_log(self):
        """What the program has logged since its latest start."""
        self.program_log.flush()
        with open(os.path.join(self.folder, "program.log"), "rb") as f:
            f.seek(self.log_start)
            return f.read().decode("utf-8", errors="replace")

    ORDINARY_USER = 65534

    def run_program_as_ordinary_user(self):
        """From the next start on, the program runs as an ordinary user (uid 65534, "nobody") when the runner runs
        as root, as a learner's program does: root may write everywhere, so a folder the learner cannot write
        could not be tried otherwise. The scenario's home, the probe's socket folder and the runner's pkill notes
        are given to that user; without root the program runs as the runner, as always."""
        if os.getuid() != 0:
            return
        self.program_uid = self.ORDINARY_USER
        notes = os.path.join(self.folder, "pkill.txt")
        open(notes, "a").close()
        for path in (os.path.dirname(self.socket_path), notes):
            os.chown(path, self.program_uid, self.program_uid)
        for top, dirs, files in os.walk(self.home):
            for name in [top] + [os.path.join(top, n) for n in dirs + files]:
                os.lchown(name, self.program_uid, self.program_uid)

    def program_user(self):
        """The Popen options that start the program as its user."""
        if self.program_uid == os.getuid():
            return {}
        return {"user": self.program_uid, "group": self.program_uid, "extra_groups": []}

    def program_environment(self):
        """The environment of a start of the program (counted for check_shop_servers_left_alone): the scenario's
        home and display, and the runner's own pkill first on the path."""
        env = dict(os.environ)
        # At start-up the program ends every "ShopServer" of the user (a server left over from a crash holds
        # the stores). Scenarios and the shop's tests run side by side, so a scenario's program must not end
        # their servers: a "pkill" of the scenario's own, first on the path, only notes that it was called.
        stubs = os.path.join(self.folder, "stubs")
        if not os.path.isdir(stubs):
            os.makedirs(stubs)
            with open(os.path.join(stubs, "pkill"), "w") as f:
                f.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{os.path.join(self.folder, "pkill.txt")}"\nexit 1\n')
            os.chmod(os.path.join(stubs, "pkill"), 0o755)
        env["PATH"] = stubs + os.pathsep + env.get("PATH", "")
        self.starts += 1
        env.update(HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "data"),
                   XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_RUNTIME_DIR=os.path.join(self.home, "run"), DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        return env

    def start_x(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.screen}x24",
                                 "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.procs.append(xvfb)
        number = bytearray()

        def display_written():
            while not number.endswith(b"\n") and select.select([read_end], [], [], 0)[0]:
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise ScenarioFailure(f"Xvfb did not start (status {xvfb.poll()})")
                number.extend(chunk)
            return number.endswith(b"\n")
        try:
            self.wait_for_environment(display_written, 60, "the X server tells its display")
        finally:
            os.close(read_end)
        display = ":" + number.decode().strip()
        # The window manager keeps its settings and cache in the run's own home, so runs side by side share
        # no files. Under load openbox now and then ends right at its start (its first connection refused,
        # or an interrupted call while it reads the screen) though the X server is fine: it is started again
        # then, a few times, and what it printed is kept in wm.log.
        env = dict(os.environ, DISPLAY=display, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_CACHE_HOME=os.path.join(self.home, "cache"))
        wm_log = open(os.path.join(self.folder, "wm.log"), "ab")
        attempts = 5
        for attempt in range(1, attempts + 1):
            wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=wm_log, stderr=subprocess.STDOUT)
            self.procs.append(wm)

            def wm_state():
                if wm.poll() is not None:
                    return "ended"
                try:
                    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                         capture_output=True, text=True,
                                         timeout=self.environment_timeout(60)).stdout
                except subprocess.TimeoutExpired:
                    return None
                return "runs" if "window id" in out else None

            if self.wait_for_environment(wm_state, 60, "the window manager runs") == "runs":
                wm_log.close()
                return display
            if xvfb.poll() is not None:
                raise ScenarioFailure(f"the X server ended (status {xvfb.returncode}) while the window manager "
                                      f"started")
            self.log(f"the window manager ended at its start (status {wm.returncode}, attempt {attempt} of "
                     f"{attempts}); see {os.path.join(self.folder, 'wm.log')}")
        wm_log.close()
        raise ScenarioFailure(f"the window manager ended at its start {attempts} times")

    def stop(self):
        if self.sock:
            self.sock.close()
        if self.program and self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(30)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(os.path.dirname(getattr(self, "socket_path", "/nonexistent/x")), ignore_errors=True)

    def check_shop_servers_left_alone(self):
        """Every start of the program ran its "pkill" of the stray shop servers once, with the program's
        arguments, and each time the runner's own one took the call: the run reached no process it did not
        start."""
        path = os.path.join(self.folder, "pkill.txt")
        noted = open(path).read().splitlines() if os.path.exists(path) else []
        self.check(noted == [f"-x -u {self.program_uid} ShopServer"] * self.starts,
                   f"{self.starts} start(s), each ending stray shop servers through the runner's pkill: {noted}")

    def save_lsi(self):
        """Saves the learning situation through "Lernsituation > Speichern", confirms the notice "Gespeichert"
        and checks that the file is new and a sound archive."""
        before = os.stat(self.lsi).st_mtime_ns
        self.menu("Lernsituation", "Speichern")
        self.answer("OK", title="Gespeichert", timeout=120)

        def saved():
            if os.stat(self.lsi).st_mtime_ns == before:
                return False
            try:
                with zipfile.ZipFile(self.lsi) as z:
                    return z.testzip() is None
            except (zipfile.BadZipFile, OSError):
                return False
        self.wait_for(saved, 120, "the learning situation saved")

    def quit(self):
        """Closes the learning situation ("Lernsituation > Schließen"), ends the program ("Lernsituation > Quit",
        enabled only without an open learning situation) and checks its exit status."""
        self.menu("Lernsituation", "Schließen")
        self.quit_program()

    def quit_program(self):
        """Ends the program with no learning situation open ("Lernsituation > Quit") and checks its exit
        status. The main window is activated first: a window just started may not have been given the focus yet,
        and clicks on its menu bar are then lost."""
        self.xdotool("windowactivate", "--sync", self.main_window_id())
        self.menu("Lernsituation", "Quit")
        self.wait_for(lambda: self.program.poll() is not None, 120, "the program ends")
        self.sock.close()
        self.sock = None
        if self.program.returncode != 0:
            raise ScenarioFailure(f"the program ended with status {self.program.returncode}")
        self.log("the program ended")

    def saved_and_ended(self):
        """After a closing's "Sichern": the notice "Gespeichert" ("Lernsituation gespeichert") answered with "OK",
        then the program's end with status 0, the files the opening unpacked gone from the working folder (its
        manifest and stores: the next start finds no learning situation left open)."""
        notice = self.modal(120, "Gespeichert")
        self.check("Lernsituation gespeichert" in notice["text"], f'the save is told: {notice["text"]!r}')
        ok = self.settled(self.find(window=notice["title"], exact=True, text="OK", enabled=True,
                                    **{"class": "QAbstractButton"}))
        self.click(ok)
        self.wait_for(lambda: self.program.poll() is not None, 120, "the program ends after the save")
        self.sock.close()
        self.sock = None
        self.check(self.program.returncode == 0, f"the program ended with status {self.program.returncode}")
        working = os.path.dirname(self.working_db)
        left = sorted(os.listdir(working)) if os.path.isdir(working) else []
        self.check(not {"manifest.txt", "prefs.sqlite", "vevo.sqlite"} & set(left),
                   f"the working folder holds no manifest and no store: {left}")

    def save_and_reopen(self):
        """Saves, ends the program and starts it again on the saved learning situation."""
        self.save_lsi()
        self.quit()
        self.start_program()

    def resize_screen(self, width, height):
        """Makes the X server's screen width x height while the program runs, as a notebook's screen given over to
        a beamer: a mode of that size given to the server's one output and the screen cut to it (RandR; the X
        server keeps the size it started with as its largest). Waits until the screen has the new size; the
        clicks' checks take it from here on."""
        name = f"{width}x{height}"

        def xrandr(*args):
            r = subprocess.run(["xrandr", *args], env=self.xenv, capture_output=True, text=True,
                               timeout=self.environment_timeout(60))
            if r.returncode != 0:
                raise ScenarioFailure(f"xrandr {' '.join(args)}: {r.stderr.strip()}")
            return r.stdout
        listing = xrandr()
        output = next((line.split()[0] for line in listing.splitlines() if " connected" in line), None)
        if not output:
            raise ScenarioFailure(f"the X server tells no output: {listing}")
        # A mode made here lasts as long as the X server has a client (the window manager is one).
        if name not in self.__dict__.setdefault("_modes", set()):
            mode = f"ventorix-{name}"
            xrandr("--newmode", mode, "60", str(width), str(width), str(width), str(width), str(height),
                   str(height), str(height), str(height))
            xrandr("--addmode", output, mode)
            self._modes.add(name)
        self.log(f"the screen becomes {name}")
        xrandr("--output", output, "--mode", f"ventorix-{name}")
        xrandr("--fb", name)
        self.wait_for_environment(
            lambda: self.xdotool("getdisplaygeometry").split() == [str(width), str(height)], 60,
            f"the screen of {name}")
        self.screen = name

    def window_id(self, title):
        """The X window of the program's visible window whose title holds title: the one of that name that lies
        where the probe tells the window's client area (Qt may keep a second X window of the same name)."""
        client = self.window(title)["client"]
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid), "--name", title],
                           env=self.xenv, capture_output=True, text=True, timeout=self.environment_timeout(60))
        ids = [wid for wid in r.stdout.split() if self.x_client(wid) == client]
        if len(ids) != 1:
            raise ScenarioFailure(f'not one X window titled "{title}" at {client}: {r.stdout.split()} -> {ids}')
        return ids[0]

    def x_client(self, wid):
        """The client area of the X window wid on the screen, as the X server has it: [x, y, width, height]."""
        info = subprocess.run(["xwininfo", "-id", wid], env=self.xenv, capture_output=True, text=True,
                              timeout=self.environment_timeout(60)).stdout
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        try:
            return [int(fields[k].strip()) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width",
                                                      "Height")]
        except (KeyError, ValueError):
            raise ScenarioFailure(f"xwininfo tells nothing of the X window {wid}: {info}")

    def x_frame(self, wid):
        """The frame the window manager put around the X window wid (title bar included), as the X server has it
        and not as the program believes: the client area grown by the frame's extents the window manager tells;
        [x, y, width, height]."""
        x, y, w, h = self.x_client(wid)
        extents = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], env=self.xenv, capture_output=True,
                                 text=True, timeout=self.environment_timeout(60)).stdout
        try:
            left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].split(","))
        except (ValueError, IndexError):
            raise ScenarioFailure(f"the window manager tells no frame of the X window {wid}: {extents}")
        return [x - left, y - top, w + left + right, h + top + bottom]

    def screenshot(self, name):
        """A picture of the whole screen, as name in the scenario's folder (kept after a pass); its path, or None
        when none could be taken."""
        shot = os.path.join(self.folder, name)
        subprocess.run(["import", "-window", "root", shot], env=self.xenv, capture_output=True,
                       timeout=self.environment_timeout(60))
        if not os.path.exists(shot):
            return None
        self.log(f"screenshot: {shot}")
        return shot

    def report_failure(self):
        if hasattr(self, "xenv"):
            self.screenshot("failure.png")
        if self.program is None:
            self.log("the program was not started yet")
            return
        try:
            self.log("windows: " + json.dumps(self.probe(cmd="windows").get("windows"), ensure_ascii=False))
            self.log("state: " + json.dumps(self.probe(cmd="state"), ensure_ascii=False))
        except Exception as e:
            self.log(f"probe unreachable: {e}")
        self.log(f"program log: {os.path.join(self.folder, 'program.log')}")

    # ---- the probe --------------------------------------------------------------------------------------------

    def connect(self):
        if self.program.poll() is not None:
            raise ScenarioFailure(f"the program ended with status {self.program.returncode}")
        try:
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.connect(self.socket_path)
        except OSError:
            return False
        self.sock = s
        self.reader = s.makefile("rb")
        return True

    def probe(self, **query):
        """One question to the probe; the answer as a dict."""
        if self.program.poll() is not None:
            raise ScenarioFailure(f"the program ended with status {self.program.returncode}")
        self.sock.sendall(json.dumps(query).encode() + b"\n")
        line = self.reader.readline()
        if not line:
            raise ScenarioFailure("the probe closed its socket")
        return json.loads(line)

    def environment_timeout(self, base):
        return environment_timeout(base, self.scale)

    def wait_for_environment(self, condition, base, what):
        """A wait for the environment (not for the program): it stretches with the machine's load."""
        return wait_for_environment(condition, base, what, self.scale)

    def wait_for(self, condition, timeout, what):
        """Polls condition() until it returns something true, and returns that. For waits on the program: the
        time is fixed (times the runner's factor)."""
        end = time.monotonic() + timeout * self.scale
        last = None
        while True:
            try:
                last = condition()
            except ScenarioFailure:
                raise
            if last:
                return last
            if time.monotonic() > end:
                raise ScenarioFailure(f"timed out waiting for: {what}")
            time.sleep(0.2)

    def windows(self):
        return self.probe(cmd="windows")["windows"]

    @staticmethod
    def titled(window, title, exact=False):
        return window["title"].lower() == title.lower() if exact else title.lower() in window["title"].lower()

    def window(self, title, timeout=60, exact=False):
        """Waits for a visible window whose title holds title (case-insensitive; exact: is title) and returns it."""
        def look():
            for w in self.windows():
                if self.titled(w, title, exact):
                    return w
            return None
        return self.wait_for(look, timeout, f'window "{title}"')

    def no_window(self, title, timeout=60, exact=False):
        self.wait_for(lambda: not any(self.titled(w, title, exact) for w in self.windows()), timeout,
                      f'window "{title}" closed')

    def find_all(self, **query):
        return self.probe(cmd="find", **query)["widgets"]

    def find(self, timeout=60, enabled=None, **query):
        """Waits for exactly one visible widget that fits the query (name, text, class, window, contains)."""
        def look():
            found = self.find_all(**query)
            if enabled is not None:
                found = [w for w in found if w["enabled"] == enabled]
            return found[0] if len(found) == 1 else None
        return self.wait_for(look, timeout, f"one widget {query}" + (f" enabled={enabled}" if enabled is not None
                                                                       else ""))

    def text_of(self, **query):
        return self.find(**query)["text"]

    def expect_text(self, expected, timeout=60, **query):
        """Waits until the widget shows expected (a string, or a function of the shown text)."""
        test = expected if callable(expected) else (lambda t: t == expected)
        seen = []

        def look():
            found = self.find_all(**query)
            seen[:] = [w["text"] for w in found]
            return len(found) == 1 and test(found[0]["text"])
        try:
            self.wait_for(look, timeout, "")
        except ScenarioFailure:
            raise ScenarioFailure(f"{query} shows {seen}, expected {expected if not callable(expected) else '?'}")

    def state(self):
        return self.probe(cmd="state")

    def focus(self):
        return self.state().get("focus", {})

    def delayed(self):
        """The program's delayed changes: "pending" (waiting for their delay now) and "ran" (run so far)."""
        return self.probe(cmd="delayed")

    def wait_delayed_changes(self, what, since=None, timeout=30):
        """Waits until no delayed change is pending and, with since (a "ran" of delayed()), until one more has
        run: whatever the program does after its delay is then done, so a check that nothing changed checks
        something however slow the machine is."""
        def done():
            d = self.delayed()
            return d["pending"] == 0 and (since is None or d["ran"] > since)
        self.wait_for(done, timeout, what)

    def main_window_id(self):
        """The X window of the program's main window: the one with the title the probe tells for it (it holds
        "Version:" but after "Lernsituation > Speichern", which titles it with the bare file name)."""
        def look():
            titles = {w["title"] for w in self.windows() if w["class"] == "Main" and not w["dialog"]}
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid)],
                               env=self.xenv, capture_output=True, text=True, timeout=self.environment_timeout(60))
            for wid in r.stdout.split():
                if self.xdotool("getwindowname", wid).rstrip("\n") in titles:
                    return wid
            return None
        return self.wait_for(look, 60, "the main window's X window")

    def close_main_window(self):
        """Alt+F4 to the main window, the close box's key, until the program was handed the close request (the
        window manager now and then drops the key while it still settles the window's activation)."""
        wid = self.main_window_id()
        for attempt in range(1, 7):
            closes = self.close_requests()
            self.xdotool("windowactivate", "--sync", wid)
            self.key("alt+F4")
            try:
                self.wait_for(lambda: self.close_requests() > closes, 20, "the close request handed to the program")
                return
            except ScenarioFailure:
                if attempt == 6:
                    raise
                self.log(f"Alt+F4 not taken (attempt {attempt}); again")

    def close_requests(self):
        """How many close requests (close box, Alt+F4) the program's windows have been handed so far."""
        return self.probe(cmd="closes")["closes"]

    def rows(self, **query):
        answer = self.probe(cmd="rows", **query)
        if "error" in answer:
            return None
        return answer

    # ---- input through the window system ----------------------------------------------------------------------

    def xdotool(self, *args):
        r = subprocess.run(["xdotool", *args], env=self.xenv, capture_output=True, text=True,
                           timeout=self.environment_timeout(60))
        if r.returncode != 0:
            raise ScenarioFailure(f"xdotool {' '.join(args)}: {r.stderr.strip()}")
        if self.slow:
            time.sleep(self.slow)
        return r.stdout

    def clipboard(self, text, selection="clipboard"):
        """Puts text on the display's clipboard (or the "primary" selection, which the middle button pastes) as
        another program does: xclip holds it until a program takes the clipboard over or the display ends."""
        self.log(f"clipboard {selection}: {text!r}")
        # The part of xclip that stays keeps no pipe of ours open.
        r = subprocess.run(["xclip", "-selection", selection, "-in"], input=text.encode(), env=self.xenv,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=self.environment_timeout(30))
        if r.returncode != 0:
            raise ScenarioFailure(f"xclip could not take the {selection} (exit status {r.returncode})")

    def click_at(self, x, y, button=1, repeat=1):
        # A move onto the spot where the pointer already is brings no motion event, so "--sync" would wait for
        # one in vain (some 15 s): the pointer is moved only when it is elsewhere.
        here = dict(f.split(":", 1) for f in self.xdotool("getmouselocation").split() if ":" in f)
        if (here.get("x"), here.get("y")) != (str(x), str(y)):
            self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", "--repeat", str(repeat), "--delay", "80", str(button))

    def click(self, widget_or_rect, repeat=1):
        if isinstance(widget_or_rect, dict):
            widget_or_rect = self.into_view(widget_or_rect)
        rect = widget_or_rect["rect"] if isinstance(widget_or_rect, dict) else widget_or_rect
        if not rect:
            raise ScenarioFailure("nothing on screen to click")
        self.click_at(*centre(rect), repeat=repeat)

    def into_view(self, widget):
        """A widget its window does not show whole (a window larger than the screen shows its page in a scroll
        area) is first scrolled into view as a user does it: the wheel turned over the area's scroll bar, until
        the widget is shown whole or the bar moves it no further. Its middle must then be shown and on the
        screen: a widget out of sight is never clicked blindly. Returns the widget as it is now."""
        if "shown" not in widget:
            return widget
        query = {"window": widget["window"], "exact": True, "class": widget["class"]}
        if widget["name"]:
            query["name"] = widget["name"]
        for _ in range(100):
            x, y, w, h = widget["rect"]
            bars = widget.get("scrollBars") or {}
            # The area shows its page along its bars; a wheel turned down scrolls towards the page's end, over a
            # horizontal bar to its right.
            vertical, horizontal = bars.get("vertical"), bars.get("horizontal")
            if vertical and (y < vertical[1] or y + h > vertical[1] + vertical[3]):
                bar, button = vertical, 4 if y < vertical[1] else 5
            elif horizontal and (x < horizontal[0] or x + w > horizontal[0] + horizontal[2]):
                bar, button = horizontal, 4 if x < horizontal[0] else 5
            else:
                break
            self.click_at(*centre(bar), button=button)
            found = [f for f in self.find_all(**query) if f["text"] == widget["text"]]
            if len(found) != 1 or found[0]["rect"] == widget["rect"]:
                widget = found[0] if len(found) == 1 else widget
                break
            widget = found[0]
        cx, cy = centre(widget["rect"])
        sx, sy, sw, sh = widget["shown"] or (0, 0, 0, 0)
        width, height = (int(v) for v in self.screen.split("x"))
        if not (sx <= cx < sx + sw and sy <= cy < sy + sh and 0 <= cx < width and 0 <= cy < height):
            raise ScenarioFailure(f'{widget["class"]} {widget["name"]} "{widget["text"]}" is not in sight (at '
                                  f'{widget["rect"]}, its window shows {widget["shown"]} of it on a screen of '
                                  f'{self.screen}): not clicked blindly')
        return widget

    def double_click(self, widget_or_rect):
        self.click(widget_or_rect, repeat=2)

    def settled(self, widget):
        """Waits a little until the widget's window is the active window and the widget stays where it is: a
        window just shown may not be mapped and placed yet, and a click there would reach the window below.
        Returns the widget as it is now (a window that never becomes active is clicked all the same)."""
        last = [widget]
        query = {"window": widget["window"], "exact": True, "class": widget["class"]}
        if widget["name"]:
            query["name"] = widget["name"]

        def look():
            active = (self.state().get("active") or {}).get("title")
            found = [w for w in self.find_all(**query) if w["text"] == widget["text"]]
            if len(found) != 1:
                return False
            stable = found[0]["rect"] == last[0]["rect"]
            last[0] = found[0]
            return stable and active == widget["window"]
        try:
            self.wait_for(look, 10, "")
        except ScenarioFailure:
            pass
        return last[0]

    def click_cell(self, list_name, window, pick, what, timeout=60):
        """Clicks a cell of the list list_name in window once the window is active and the list placed (a row
        clicked before that may miss): pick(rows) returns the cell to click (one on screen) or None, and is
        asked again until it answers."""
        self.settled(self.find(name=list_name, window=window, timeout=timeout))

        def look():
            rows = self.rows(name=list_name, window=window)
            return pick((rows or {"rows": []})["rows"])
        cell = self.wait_for(look, timeout, what)
        self.log(f'click the cell "{cell["text"]}" of {list_name}')
        self.click(cell["rect"])
        return cell

    def click_row_showing(self, text, window, list_name="ListBoxAlle", timeout=60):
        """Clicks the cell that shows text in the list (by default a master-data editor's)."""
        return self.click_cell(
            list_name, window,
            lambda rows: next((c for r in rows for c in r["cells"] if c["text"] == text and c["rect"]), None),
            f'the row "{text}" in {window}', timeout)

    def press(self, timeout=60, **query):
        """Clicks the one enabled, visible widget that fits the query (a button by its caption: text=...)."""
        widget = self.settled(self.find(timeout=timeout, enabled=True, **query))
        self.log(f"click {widget['class']} {widget['name'] or ''} \"{widget['text']}\"")
        self.click(widget)
        return widget

    def modal(self, timeout=60, title=None):
        """Waits for a modal window (optionally: whose title holds title) and returns it."""
        def look():
            m = self.state().get("modal")
            return m if m and m["visible"] and (title is None or title.lower() in m["title"].lower()) else None
        return self.wait_for(look, timeout, "a modal window" + (f' "{title}"' if title else ""))

    def answer(self, *captions, title=None, timeout=60):
        """Answers the modal window (a message box) by clicking the first of captions it shows."""
        m = self.modal(timeout, title)
        self.log(f'modal "{m["title"]}": {m["text"]}')

        def button():
            for caption in captions:
                found = [w for w in self.find_all(window=m["title"], exact=True, text=caption,
                                                  **{"class": "QAbstractButton"}) if w["enabled"]]
                if found:
                    return found[0]
            return None
        # A window just shown may still be placed by the window manager: the click waits until it is active
        # and its button stays where it is.
        last = [None]

        def settled():
            state = self.state().get("modal")
            b = button()
            ok = b and state and state["active"] and last[0] == b["rect"]
            last[0] = b["rect"] if b else None
            return b if ok else None
        b = self.wait_for(settled, timeout, f'the buttons {captions} of "{m["title"]}"')
        self.log(f"answer {b['text']}")
        self.click(b)
        gone = lambda: (self.state().get("modal") or {}).get("name") != m["name"] or not self.find_all(
            window=m["title"], exact=True)
        self.wait_for(gone, timeout, f'"{m["title"]}" closed by {b["text"]}')
        return m

    def key(self, *keys):
        self.xdotool("key", "--delay", "60", *keys)

    def type(self, text):
        """Types text key by key. A character the keyboard map lacks gets a key of its own for the rest of the
        scenario (xdotool would map one for the moment of the key and take it back at once: a program that reads
        the keyboard map anew after the key arrived, as Qt does, then finds nothing there and the character is
        lost on a busy machine); such characters are pressed by their key, the rest typed."""
        run = ""
        for c in text:
            if ord(c) < 0x80:
                run += c
                continue
            if run:
                self.xdotool("type", "--delay", "60", run)
                run = ""
            self.xdotool("key", "--delay", "60", self.key_of(c))
        if run:
            self.xdotool("type", "--delay", "60", run)

    def key_of(self, char):
        """The keysym name of a character, mapped onto an unused key code of the display first (once)."""
        name = f"U{ord(char):04X}"
        if char in self._mapped_keys:
            return name
        # The keysym as Xlib reads "U…": Latin-1 as itself, everything else in the Unicode range.
        keysym = ord(char) if ord(char) < 0x100 else ord(char) | 0x01000000
        import ctypes
        import ctypes.util
        x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int)]
        x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                               ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        dpy = x11.XOpenDisplay(self.display.encode())
        if not dpy:
            raise ScenarioFailure(f"cannot open display {self.display} to map a key for {char!r}")
        try:
            low, high = ctypes.c_int(), ctypes.c_int()
            x11.XDisplayKeycodes(dpy, ctypes.byref(low), ctypes.byref(high))
            per = ctypes.c_int()
            count = high.value - low.value + 1
            syms = x11.XGetKeyboardMapping(dpy, low.value, count, ctypes.byref(per))
            free = [low.value + i for i in range(count)
                    if all(syms[i * per.value + j] == 0 for j in range(per.value))]
            x11.XFree(syms)
            if not free:
                raise ScenarioFailure(f"no unused key code left to type {char!r}")
            code = free[-1]
            x11.XChangeKeyboardMapping(dpy, code, 1, (ctypes.c_ulong * 1)(keysym), 1)
            x11.XSync(dpy, 0)
        finally:
            x11.XCloseDisplay(dpy)
        self._mapped_keys.add(char)
        return name

    def click_into(self, timeout=60, **query):
        """Clicks into a field and waits until it has the keyboard focus."""
        widget = self.settled(self.find(timeout=timeout, enabled=True, **query))
        self.click(widget)
        try:
            self.wait_for(lambda: self.focus().get("name", "").lower() == widget["name"].lower(), 30, "")
        except ScenarioFailure:
            modal = self.state().get("modal")
            blocker = f', input blocked by the modal window "{modal["title"]}"' + (
                " that is not even visible" if not modal["visible"] else "") if modal else ""
            raise ScenarioFailure(f"a click into {widget['name']} does not give it the focus{blocker}")
        return widget

    def fill(self, text, **query):
        """Clicks into a field, selects what it holds and types text, as a user replaces a value."""
        self.click_into(**query)
        self.key("ctrl+a")
        self.type(text)

    def choose(self, item, arrow=False, shown=True, **query):
        """Opens a popup (combo box) by a click and clicks the entry item in the list that opens. An editable combo
        box (arrow=True) opens by its arrow at the right end; a click on its text only puts the cursor there. With
        shown=False the popup may be gone from the screen afterwards (the page it lies on gives way to another), so
        the choice is not looked for on it."""
        combo = self.settled(self.find(enabled=True, **query))
        self.log(f"choose {item} in {combo['name']}")
        if arrow:
            x, y, w, h = combo["rect"]
            self.click([x + w - 12, y, 8, h])
        else:
            self.click(combo)
        popup = self.wait_for(lambda: self.rows(popup=True), 30, f"the list of {combo['name']} opens")
        cells = [r["cells"][0] for r in popup["rows"] if r["cells"][0]["text"] == item and r["cells"][0]["rect"]]
        if not cells:
            raise ScenarioFailure(f"no entry {item} in {combo['name']}: {[r['cells'][0]['text'] for r in popup['rows']]}")
        self.wait_list_takes_clicks()
        # Should the click still be taken as part of the opening click, it is repeated while the list stays open.
        for _ in range(5):
            self.click(cells[0]["rect"])
            try:
                self.wait_for(lambda: "popup" not in self.state(), 2, "the list closes")
                break
            except ScenarioFailure:
                continue
        if shown:
            self.expect_text(item, timeout=30, name=combo["name"], window=query.get("window", ""),
                             exact=query.get("exact", False))

    def wait_list_takes_clicks(self):
        """Waits until the open popup list takes a click: a list that has just opened ignores a release that
        comes within the double-click time after it was shown (Qt's own rule). The probe tells how long the list
        has been shown, by the program's clock; a person's click comes later, and so does the next one."""
        def ready():
            popup = self.state().get("popup")
            return popup is not None and popup.get("shownMs", -1) > popup.get("doubleClickMs", 0)
        self.wait_for(ready, 30, "the open list takes a click (the double-click time after it was shown)")

    def tab(self, caption, **query):
        """Clicks the tab with that caption."""
        tabs = self.wait_for(lambda: self.probe(cmd="tabs", **query).get("tabs"), 30, f"tabs {query}")
        for t in tabs:
            if t["text"] == caption:
                self.click(t["rect"])
                self.wait_for(lambda: self.probe(cmd="tabs", **query).get("index") == tabs.index(t), 30,
                              f'tab "{caption}" shown')
                return
        raise ScenarioFailure(f"no tab {caption}: {[t['text'] for t in tabs]}")

    def menu(self, *path):
        """Opens a menu command through the menu bar by mouse clicks: menu("Module", "Verkauf", "Neuer Vorgang")."""
        self.log("menu " + " > ".join(path))
        for depth, caption in enumerate(path):
            def entry():
                answer = self.probe(cmd="menu")
                if depth > 0 and not answer["menu"]:
                    return None
                for e in answer["entries"]:
                    if e["text"] == caption and e["enabled"]:
                        return e
                return None
            if depth > 0:
                # A click on the menu bar can be lost while the window is still being activated under load: when
                # no menu opened after a while, the parent entry is clicked again (never while a menu is open).
                for _ in range(3):
                    try:
                        e = self.wait_for(entry, 15, f'menu entry "{caption}", enabled')
                        break
                    except ScenarioFailure:
                        if self.probe(cmd="menu")["menu"]:
                            e = self.wait_for(entry, 45, f'menu entry "{caption}", enabled')
                            break
                        self.log("no menu opened; clicking " + path[depth - 1] + " again")
                        self.click(parent["rect"])
                else:
                    e = self.wait_for(entry, 60, f'menu entry "{caption}", enabled')
            else:
                e = self.wait_for(entry, 60, f'menu entry "{caption}", enabled')
            self.click(e["rect"])
            parent = e

    # ---- the stored data --------------------------------------------------------------------------------------

    @property
    def working_db(self):
        return os.path.join(self.home, "data", "com.quartzline.ventorix", "Arbeitsdateien", "vevo.sqlite")

    def query(self, sql, params=(), db=None):
        """Rows of a query on the working database (read-only) or on another database file."""
        path = db or self.working_db
        con = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=30)
        try:
            return con.execute(sql, params).fetchall()
        finally:
            con.close()

    def saved_lsi(self, path=None):
        """Unpacks the saved learning situation into a fresh folder; returns that folder."""
        target = tempfile.mkdtemp(prefix="lsi", dir=self.folder)
        with zipfile.ZipFile(path or self.lsi) as z:
            bad = z.testzip()
            if bad:
                raise ScenarioFailure(f"the saved learning situation is damaged at {bad}")
            z.extractall(target)
        return target

    def check(self, condition, message):
        if not condition:
            raise ScenarioFailure(message)
        self.log("ok: " + message)
