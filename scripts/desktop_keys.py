#!/usr/bin/env python3
"""The desktop game in a real window on a virtual X server, driven by real key presses.

Run it inside an X server of its own (scripts/desktop-keys.sh starts one with xvfb-run).
Each key goes through X, SDL and the game's event pump exactly as a player's would; the game's
report (--report) and its screen trace (SC_TRACE_SCREENS) say what each key did. Checks:
Enter closes the unit card, 1 buys a unit, Space pauses and continues, F11 goes fullscreen and
back, the window's size, place and fullscreen come back at the next start, an emulated screen
keeps its own size, a resized window keeps the picture's aspect with bars until the next screen,
which fills the new shape (fullscreen too), and Escape on the title closes the window with exit
code 0.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import threading
import time

TITLE = "Strike Column"
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def run(*args, timeout=20):
    return subprocess.run(args, check=True, capture_output=True, text=True,
                          timeout=timeout).stdout


class Game:
    """One start of the game in its window."""

    def __init__(self, app, args, work, name):
        self.report = os.path.join(work, name + ".json")
        env = dict(os.environ, SC_TRACE_SCREENS="1", SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
        self.proc = subprocess.Popen([app, *args, "--report", self.report],
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     text=True, env=env)
        self.lines = []
        self.seen = 0  # trace lines before this one were already waited for
        self.cond = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()
        out = run("xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE, timeout=60)
        self.wid = out.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", self.wid], capture_output=True)

    def _read(self):
        for line in self.proc.stdout:
            with self.cond:
                self.lines.append(line.rstrip("\n"))
                self.cond.notify_all()

    def wait_trace(self, *parts, timeout=40):
        """Waits for the next screen trace that holds every part ("screen=Game", ...)."""
        end = time.time() + timeout
        with self.cond:
            while True:
                for i in range(self.seen, len(self.lines)):
                    line = self.lines[i]
                    if line.startswith("trace ") and all(p in line.split() for p in parts):
                        self.seen = i + 1
                        return line
                left = end - time.time()
                if left <= 0 or self.proc.poll() is not None:
                    tail = "\n  ".join(self.lines[-8:])
                    raise RuntimeError(f"no trace with {parts}; the last lines:\n  {tail}")
                self.cond.wait(left)

    def key_until(self, key, *parts, tries=5):
        """Presses the key until the trace shows it worked: a board still sliding in ignores
        a key as it ignores a tap, and a busy machine slides it in slowly."""
        for _ in range(tries):
            self.key(key, settle=0)
            try:
                return self.wait_trace(*parts, timeout=1.5)
            except RuntimeError:
                if self.proc.poll() is not None:
                    raise
        raise RuntimeError(f"{key} never brought {parts}")

    def key(self, *keys, settle=0.4):
        run("xdotool", "key", "--delay", "120", *keys)
        time.sleep(settle)

    def geometry(self):
        out = run("xdotool", "getwindowgeometry", "--shell", self.wid)
        g = dict(line.split("=", 1) for line in out.split())
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def resize(self, w, h):
        run("xdotool", "windowsize", "--sync", self.wid, str(w), str(h))
        time.sleep(0.8)

    def shot(self, path):
        run("import", "-window", self.wid, path)
        return path

    def stop(self):
        """Ends the run as closing the window does; the report and settings are written."""
        self.proc.send_signal(signal.SIGTERM)
        return self.finish()

    def finish(self, timeout=20):
        rc = self.proc.wait(timeout=timeout)
        with open(self.report) as f:
            return rc, json.load(f)


def mean(png, w, h, x, y):
    """Mean brightness (0..1) of a region of a picture."""
    return float(run("convert", png, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                     "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"))


def settings(save):
    with open(os.path.join(save, "desktop.json")) as f:
        return json.load(f)


def presses(report):
    return [(p["name"], p["pressed"]) for p in report.get("presses", [])]


def keys_in_a_mission(app, work, save):
    print("== keys in mission 0 (a fresh save: its unit card comes first)")
    g = Game(app, ["--mission", "0", "--seed", "1", "--save-dir", save], work, "mission")
    g.wait_trace("screen=Game", "overlay=", "back=card.ok")
    g.key("Return")
    g.wait_trace("screen=Game", "overlay=", "back=pause")
    g.key("1")
    g.key("space")
    g.wait_trace("overlay=Pause")
    g.key_until("space", "overlay=", "back=pause")
    g.key("space")
    g.wait_trace("overlay=Pause")
    time.sleep(0.5)
    g.shot(os.path.join(work, "paused.png"))
    rc, r = g.stop()
    check(rc == 0, f"the mission run ends cleanly (exit {rc})")
    got = []  # a key repeated while the board slid in counts once, as its last press
    for p in presses(r):
        if got and got[-1][0] == p[0]:
            got[-1] = p
        else:
            got.append(p)
    want = [("card.ok", True), ("unit0", True), ("pause", True), ("Pause.continue", True),
            ("pause", True)]
    check(got == want, f"Enter, 1, Space, Space, Space pressed {want} (got {got})")
    check(len(r["heroes"]) >= 1, f"1 bought a unit ({len(r['heroes'])} heroes)")
    check(r["overlay"] == "Pause" and not r["isPlay"], "the last Space paused the mission")


def window_size_place_fullscreen(app, work, save):
    place = None
    print("== the window: resized with bars, moved, fullscreen; all kept for the next start")
    g = Game(app, ["--save-dir", save], work, "window")
    g.wait_trace("screen=Title", "overlay=", "back=leave")
    time.sleep(1.0)
    g.resize(1000, 400)  # wider than the picture: bars left and right
    wide = g.shot(os.path.join(work, "wide_1000x400.png"))
    # 760x500 scaled by 0.8 is 608x400: bars of 196 px on each side.
    check(mean(wide, 180, 400, 0, 0) == 0 and mean(wide, 180, 400, 820, 0) == 0,
          "1000x400: black bars at the left and right")
    check(mean(wide, 600, 400, 200, 0) > 0.05, "1000x400: the picture between them")
    g.resize(700, 700)  # taller: bars above and below
    tall = g.shot(os.path.join(work, "tall_700x700.png"))
    # 760x500 scaled by 700/760 is 700x461: bars of about 120 px above and below.
    check(mean(tall, 700, 110, 0, 0) == 0 and mean(tall, 700, 110, 0, 590) == 0,
          "700x700: black bars above and below")
    check(mean(tall, 700, 450, 0, 125) > 0.05, "700x700: the picture between them")
    run("xdotool", "windowmove", "--sync", g.wid, "50", "60")
    time.sleep(0.5)
    g.key("F11", settle=1.0)
    x, y, w, h = g.geometry()
    check((w, h) == (1600, 900), f"F11: fullscreen on the 1600x900 screen ({w}x{h})")
    rc, r = g.stop()
    check(rc == 0, f"the window run ends cleanly (exit {rc})")
    s = settings(save)
    # The place is the picture's top left, inside any frame the window manager draws.
    place = (s["x"], s["y"])
    check(s["fullscreen"] and (s["w"], s["h"]) == (700, 700) and 50 <= s["x"] <= 70 and
          60 <= s["y"] <= 100, f"the settings keep fullscreen and the moved 700x700 window ({s})")

    print("== the next start: fullscreen again; F11 returns to the window as it was")
    g = Game(app, ["--save-dir", save], work, "restart")
    g.wait_trace("screen=Title", "overlay=", "back=leave")
    x, y, w, h = g.geometry()
    check((w, h) == (1600, 900), f"starts fullscreen ({w}x{h})")
    g.key("alt+Return", settle=1.0)
    x, y, w, h = g.geometry()
    check((w, h) == (700, 700), f"Alt+Enter: back to the window of 700x700 ({w}x{h})")
    g.key("Escape", settle=0.1)
    try:
        rc, r = g.finish(timeout=10)
    except subprocess.TimeoutExpired:
        g.proc.kill()
        check(False, "Escape on the title closes the window")
        return
    check(rc == 0, f"Escape on the title closes the window with exit code 0 (exit {rc})")
    check(presses(r) == [("leave", True)], f"the press it made: {presses(r)}")
    s = settings(save)
    check(not s["fullscreen"] and (s["w"], s["h"]) == (700, 700),
          f"the settings keep the window ({s})")
    check((s["x"], s["y"]) == place, f"the window came back to its place {place}, not below it")

    print("== an emulated phone screen keeps its own size and leaves the settings' size alone")
    g = Game(app, ["--save-dir", save, "--screen", "1200x540"], work, "emulated")
    g.wait_trace("screen=Title")
    x, y, w, h = g.geometry()
    check((w, h) == (1200, 540), f"the window has the emulated size ({w}x{h})")
    rc, r = g.stop()
    s = settings(save)
    check((s["w"], s["h"]) == (700, 700), f"the stored window size is unchanged ({s})")


def next_screen_fills_the_new_shape(app, work, save):
    print("== a window given another shape: the title keeps its bars, the next screen fills it")
    os.makedirs(save, exist_ok=True)
    with open(os.path.join(save, "desktop.json"), "w") as f:
        json.dump({"x": -1, "y": -1, "w": 760, "h": 500, "fullscreen": False}, f)
    g = Game(app, ["--save-dir", save], work, "shape")
    g.wait_trace("screen=Title", "overlay=", "back=leave")
    time.sleep(1.0)
    g.resize(960, 400)  # 2.4:1, the widest shape the game lays out for
    title = g.shot(os.path.join(work, "shape_title_960x400.png"))
    # The title stays 760x500, scaled by 0.8 to 608x400: bars of 176 px on each side.
    check(mean(title, 160, 400, 0, 0) == 0 and mean(title, 160, 400, 800, 0) == 0,
          "960x400: the title shown at the change keeps its bars")
    # Play, at 130 and 105 design px right of and below the title's centre.
    run("xdotool", "mousemove", "--window", g.wid, str(176 + int(510 * 0.8)),
        str(int(355 * 0.8)), "click", "1")
    g.wait_trace("screen=Intro")
    time.sleep(1.2)  # the fade back from black
    intro = g.shot(os.path.join(work, "shape_intro_960x400.png"))
    check(mean(intro, 40, 400, 0, 0) > 0 and mean(intro, 40, 400, 920, 0) > 0,
          "960x400: the next screen is laid out for the new shape, no bars")
    g.key("F11", settle=1.0)
    x, y, w, h = g.geometry()
    check((w, h) == (1600, 900), f"F11: fullscreen on the 1600x900 screen ({w}x{h})")
    g.key_until("Escape", "screen=Map")
    time.sleep(1.2)
    full = g.shot(os.path.join(work, "shape_map_fullscreen.png"))
    check(mean(full, 40, 900, 0, 0) > 0 and mean(full, 40, 900, 1560, 0) > 0,
          "fullscreen 16:9: the map after it fills the monitor, no bars")
    rc, r = g.stop()
    check(rc == 0 and (r["scr_X"], r["scr_Y"]) == (888, 500),
          f"the map was laid out for 888x500 (exit {rc}, {r['scr_X']}x{r['scr_Y']})")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--app", required=True)
    ap.add_argument("--work", required=True, help="folder for saves, reports and screenshots")
    ap.add_argument("--wm", help="a window manager to run first (fullscreen needs one)")
    a = ap.parse_args()
    os.makedirs(a.work, exist_ok=True)
    if a.wm:
        wm = subprocess.Popen([a.wm], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        if wm.poll() is not None:
            print(f"the window manager {a.wm} did not start")
            return 1
    # Every flow starts from a fresh save: a window kept by an earlier run (ctest reuses the
    # folder) would open at its size and shape.
    for name in ("save-mission", "save-window", "save-shape"):
        shutil.rmtree(os.path.join(a.work, name), ignore_errors=True)
    keys_in_a_mission(a.app, a.work, os.path.join(a.work, "save-mission"))
    window_size_place_fullscreen(a.app, a.work, os.path.join(a.work, "save-window"))
    next_screen_fills_the_new_shape(a.app, a.work, os.path.join(a.work, "save-shape"))
    if failures:
        print(f"{len(failures)} check(s) failed; screenshots and reports in {a.work}")
        return 1
    print(f"Every key worked; screenshots in {a.work}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
