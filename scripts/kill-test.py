#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments around each of its save points, and checks
after every kill that what is on disk is whole: the record decodes and is either the state
before that save or the state after it (the level file of the editor likewise).

  python3 scripts/kill-test.py --kills 1000 [--build build] [--jobs 4] [--seed 1]

Each save point is a short headless run of the game, driven by named presses:
  results   mission 0 won; the won-mission screen saves the result
  settings  the settings board: language and volumes changed, then Back saves them
  title     a first Play on the title saves that the introduction was seen
  restore   the Restore screen takes the progress from the local cloud and saves it
  editor    the level editor's Save writes the level file it was given

The moment of a kill is drawn three ways, a third each: anywhere in the run up to a little after
the save; within a few milliseconds of the moment the save was seen in a calibration run; and
the instant the store's temporary file appears (in the middle of the write).
After a kill that left a whole record, the game is started once more on it: the start must take
it as it is, setting nothing aside and changing nothing.
Exit status 0 when every kill left a whole record, 1 otherwise.
"""
import argparse
import json
import os
import random
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STORE = "MySaveWEN03.json"


def record(levels=None, settings=None, scr_arr=None, scr=0):
    levels = levels or [1] + [0] * 9 + [1] * 10 + [0] * 20
    return {"settings": settings or [8, 6, 1, 1, 0, 0, 0], "levels": levels,
            "scr_arr": scr_arr or [0] * 40, "scr": scr, "achArr": [0] * 7, "infoArr": [0] * 10}


def write_store(folder, rec):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, STORE), "w") as f:
        json.dump({"myJson": json.dumps(rec, separators=(",", ":"))}, f)


def inputs(folder, name, events):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        json.dump(events, f)
    return path


class Point:
    """One save point: how to lay out a fresh run's folder, and the game's switches for it."""

    def __init__(self, name, frames, prepare, args, watched, level=False):
        self.name, self.frames, self.prepare, self.args = name, frames, prepare, args
        self.watched, self.level = watched, level  # the file the save writes (in the run folder)
        self.before = self.after = None
        self.save_at = None  # seconds from the start to the moment the write was seen
        self.duration = None


def points(shared):
    mission0 = os.path.join(ROOT, "tests", "data", "mission0_assault_push.json")
    settings_in = inputs(shared, "settings.json", [
        {"frame": 150, "press": "Settings.language2"},
        {"frame": 160, "press": "Settings.soundMinus"},
        {"frame": 170, "press": "Settings.musicPlus"},
        {"frame": 180, "press": "Settings.back"}])
    title_in = inputs(shared, "title.json", [{"frame": 150, "press": "Title.play"}])
    restore_in = inputs(shared, "restore.json", [{"frame": 240, "tap": [380, 312]}])
    editor_in = inputs(shared, "editor.json", [
        {"frame": 120, "press": "Redactor.moneyUp"}, {"frame": 130, "press": "Redactor.timeDown"},
        {"frame": 150, "press": "Redactor.save"}])
    cloud = os.path.join(shared, "cloud")
    return [
        Point("results", 3800, lambda d: write_store(d, record()),
              ["--mission", "0", "--input", mission0], STORE),
        Point("settings", 260, lambda d: write_store(d, record()),
              ["--open-overlay", "Settings", "--input", settings_in], STORE),
        Point("title", 260, lambda d: write_store(d, record(settings=[8, 6, 1, 0, 0, 0, 0])),
              ["--input", title_in], STORE),
        Point("restore", 330, lambda d: write_store(d, record()),
              ["--open-overlay", "Restore", "--input", restore_in, "--services", "local",
               "--cloud-dir", cloud], STORE),
        Point("editor", 220, lambda d: write_store(d, record()),
              ["--editor", "0", "--input", editor_in, "--save-to", "level_0.json"], "level_0.json",
              level=True),
    ]


class Tester:
    def __init__(self, a):
        self.app = os.path.join(a.build, "app", "strikecolumn")
        self.bot = os.path.join(a.build, "tools", "bot", "sc_bot")
        self.env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        # A cross-built game runs under its emulator (the tests set SC_EMULATOR, e.g.
        # "qemu-aarch64-static -L /"), so that no binfmt registration is needed.
        self.emulator = shlex.split(os.environ.get("SC_EMULATOR", ""))
        self.lock = threading.Lock()
        self.failures = []

    def command(self, p, folder, frames=None):
        args = self.emulator + [self.app, "--headless", "--seed", "1", "--frames", str(frames or p.frames),
                "--save-dir", folder]
        if "--services" not in p.args:
            args += ["--services", "none"]
        return args + [a if a != "level_0.json" else os.path.join(folder, a) for a in p.args]

    def state(self, p, folder):
        """The decoded file, or None with the reason when it does not read."""
        path = os.path.join(folder, p.watched)
        what = ["--read-level", path] if p.level else ["--read-save", folder]
        r = subprocess.run(self.emulator + [self.bot] + what, capture_output=True, text=True, env=self.env)
        if r.returncode != 0:
            return None, r.stderr.strip()
        return r.stdout.strip(), ""

    def calibrate(self, p, work):
        """A run left to its end: the state after, and when the write happened."""
        folder = os.path.join(work, p.name + "-calibration")
        p.prepare(folder)
        p.before, why = self.state(p, folder)
        if p.before is None:
            sys.exit(f"kill-test: {p.name}: the prepared record does not read: {why}")
        path = os.path.join(folder, p.watched)
        mtime = os.stat(path).st_mtime_ns if os.path.exists(path) else None
        start = time.monotonic()
        proc = subprocess.Popen(self.command(p, folder), env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        while proc.poll() is None:
            if p.save_at is None and os.path.exists(path) and os.stat(path).st_mtime_ns != mtime:
                p.save_at = time.monotonic() - start
            time.sleep(0.0002)
        p.duration = time.monotonic() - start
        if proc.returncode != 0:
            sys.exit(f"kill-test: {p.name}: the uninterrupted run exited with {proc.returncode}")
        p.after, why = self.state(p, folder)
        if p.after is None or p.after == p.before:
            sys.exit(f"kill-test: {p.name}: the run saved nothing new ({why or 'same record'})")
        if p.save_at is None:
            p.save_at = p.duration
        shutil.rmtree(folder, ignore_errors=True)

    def kill_once(self, p, work, n, rng):
        folder = os.path.join(work, f"{p.name}-{n}")
        p.prepare(folder)
        path = os.path.join(folder, p.watched)
        # The writer's temporary file: "<file>.tmp-" and a unique ending, in the same folder.
        prefix = p.watched + ".tmp-"

        def tmp_exists():
            try:
                return any(f.startswith(prefix) for f in os.listdir(folder))
            except OSError:
                return False
        mode = rng.choice(["anywhere", "near", "mid-write"])
        delay = {"anywhere": rng.uniform(0, p.save_at * 1.15),
                 "near": p.save_at * rng.uniform(0.85, 1.15),
                 "mid-write": p.duration * 3}[mode]
        start = time.monotonic()
        proc = subprocess.Popen(self.command(p, folder), env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        seen_tmp = False
        if mode == "mid-write":
            # Watched without a pause: the temporary file lives for well under a millisecond.
            # The kill then lands a random few microseconds later, at any step of the write.
            while proc.poll() is None and time.monotonic() - start < delay:
                if tmp_exists():
                    seen_tmp = True
                    until = time.perf_counter() + rng.uniform(0, 0.0003)
                    while time.perf_counter() < until:
                        pass
                    break
        else:
            while proc.poll() is None and time.monotonic() - start < delay:
                time.sleep(0.0005)
        killed = proc.poll() is None
        if killed:
            proc.send_signal(signal.SIGKILL)
        proc.wait()
        left_tmp = tmp_exists()
        got, why = self.state(p, folder)
        if got is None:
            verdict = "undecodable: " + why
        elif got == p.before:
            verdict = "before"
        elif got == p.after:
            verdict = "after"
        else:
            verdict = "neither: " + got
        if verdict in ("before", "after") and not p.level:
            # The next start takes that record as it is: nothing set aside, nothing changed.
            r = subprocess.run(self.emulator + [self.app, "--headless", "--frames", "2", "--services", "none",
                                "--save-dir", folder], env=self.env, capture_output=True,
                               text=True)
            again, why = self.state(p, folder)
            aside = [f for f in os.listdir(folder) if ".bad-" in f or ".tmp" in f]
            if r.returncode != 0:
                verdict = f"the next start exited with {r.returncode}: {r.stderr.strip()}"
            elif aside:
                verdict = "the next start left " + ", ".join(aside)
            elif again != got:
                verdict = f"the next start changed the record to {again or why}"
        with self.lock:
            if verdict not in ("before", "after"):
                kept = folder + "-kept"
                shutil.copytree(folder, kept, dirs_exist_ok=True)
                self.failures.append(f"{p.name} kill {n} ({mode}): {verdict}; kept in {kept}")
        shutil.rmtree(folder, ignore_errors=True)
        return p.name, mode, verdict if verdict in ("before", "after") else "bad", killed, \
            seen_tmp or left_tmp


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--only", help="one save point by name")
    a = ap.parse_args()
    t = Tester(a)
    for exe in (t.app, t.bot):
        if not os.access(exe, os.X_OK):
            sys.exit(f"kill-test: {exe} is not built")
    work = tempfile.mkdtemp(prefix="sc-kill-")
    shared = os.path.join(work, "shared")
    os.makedirs(shared)
    pts = [p for p in points(shared) if not a.only or p.name == a.only]
    if not pts:
        sys.exit(f"kill-test: no save point {a.only}")
    # The local cloud that the Restore screen reads: a won mission 0 saved there by a first run.
    write_store(os.path.join(shared, "seed-save"), record(
        levels=[1, 2, 2, 2, 2, 1] + [0] * 4 + [1] * 10 + [0] * 20, scr_arr=[0] + [300] * 4 + [0] * 35,
        scr=1200))
    r = subprocess.run(t.emulator + [t.app, "--headless", "--mission", "0", "--seed", "1", "--frames", "3800",
                        "--input", os.path.join(ROOT, "tests", "data", "mission0_assault_push.json"),
                        "--save-dir", os.path.join(shared, "seed-save"), "--cloud-dir",
                        os.path.join(shared, "cloud")], env=t.env, capture_output=True, text=True)
    if r.returncode != 0 or not os.path.isdir(os.path.join(shared, "cloud")):
        sys.exit("kill-test: the cloud for the Restore screen could not be made: " + r.stderr)
    for p in pts:
        t.calibrate(p, work)
        print(f"{p.name}: run {p.duration * 1000:.0f} ms, the save seen at {p.save_at * 1000:.0f} ms")
    rng = random.Random(a.seed)
    plan = [(pts[i % len(pts)], i, random.Random(rng.random())) for i in range(a.kills)]
    began = time.monotonic()
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        results = list(pool.map(lambda x: t.kill_once(x[0], work, x[1], x[2]), plan))
    took = time.monotonic() - began
    table = {}
    for name, mode, verdict, killed, mid in results:
        row = table.setdefault(name, {"kills": 0, "before": 0, "after": 0, "bad": 0, "mid-write": 0,
                                      "ended first": 0})
        row["kills"] += 1
        row[verdict] += 1
        row["mid-write"] += 1 if (killed and mid) else 0
        row["ended first"] += 0 if killed else 1
    print(f"{a.kills} kills in {took:.0f} s ({a.jobs} at once), seed {a.seed}")
    print("| save point | kills | before | after | bad | killed mid-write | ended before the kill |")
    print("|---|---|---|---|---|---|---|")
    for p in pts:
        r = table.get(p.name)
        if r:
            print(f"| {p.name} | {r['kills']} | {r['before']} | {r['after']} | {r['bad']} | "
                  f"{r['mid-write']} | {r['ended first']} |")
    for f in t.failures:
        print("FAULT:", f)
    if not t.failures:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if t.failures else 0


if __name__ == "__main__":
    sys.exit(main())
