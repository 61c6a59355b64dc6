#!/usr/bin/env python3
"""SIGTERM and SIGINT stop a headless run of the real game as a quit does: it ends within a few
seconds, writes its report, leaves the progress it saved whole (a first Play on the title saves
that the introduction was seen), and exits with 128 + the signal (143, 130).

  python3 tests/data/stop_signals.py --app build/app/strikecolumn

A cross-built game runs under SC_EMULATOR (e.g. "qemu-aarch64-static -L /").
"""
import argparse
import json
import os
import shlex
import signal
import subprocess
import sys
import tempfile
import time

STORE = "MySaveWEN03.json"


def wait_for(cond, seconds):
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        if cond():
            return True
        time.sleep(0.02)
    return cond()


def stored_settings(save):
    """The settings slots of the saved record, or None while it does not read."""
    try:
        with open(save) as f:
            return json.loads(json.load(f)["myJson"])["settings"]
    except (OSError, ValueError, KeyError, TypeError):
        return None


def one(app, emulator, sig, work):
    folder = os.path.join(work, signal.Signals(sig).name)
    os.makedirs(folder)
    report = os.path.join(folder, "report.json")
    save = os.path.join(folder, STORE)
    play = os.path.join(folder, "play.json")
    with open(play, "w") as f:
        json.dump([{"frame": 150, "press": "Title.play"}], f)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    # Far more frames than the test waits for: only the signal can end the run in time.
    proc = subprocess.Popen(emulator + [app, "--headless", "--frames", "100000000", "--seed", "1",
                                        "--services", "none", "--save-dir", folder,
                                        "--input", play, "--report", report],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    faults = []
    try:
        # The first Play saves that the introduction was seen (the fourth settings slot).
        seen = lambda: (stored_settings(save) or [0] * 4)[3] == 1
        if not wait_for(lambda: seen() or proc.poll() is not None, 120):
            return ["the run never saved its first Play"]
        if proc.poll() is not None:
            return [f"the run ended by itself with {proc.returncode}: {proc.stderr.read()}"]
        time.sleep(0.3)  # on into the introduction
        proc.send_signal(sig)
        try:
            rc = proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            return [f"{signal.Signals(sig).name} did not stop the run"]
        if rc != 128 + sig:
            faults.append(f"exit code {rc}, not {128 + sig}")
        if not os.path.exists(report):
            faults.append("no report was written")
        else:
            with open(report) as f:
                r = json.load(f)
            if not 150 < r.get("frame", 0) < 100000000:
                faults.append(f"the report's frame is {r.get('frame')}")
        if not seen():
            faults.append(f"the saved progress is lost: {stored_settings(save)}")
        if any(".tmp" in f for f in os.listdir(folder)):
            faults.append("a temporary file was left")
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--app", required=True)
    a = ap.parse_args()
    emulator = shlex.split(os.environ.get("SC_EMULATOR", ""))
    failed = False
    with tempfile.TemporaryDirectory(prefix="sc-signals-") as work:
        for sig in (signal.SIGTERM, signal.SIGINT):
            faults = one(a.app, emulator, sig, work)
            name = signal.Signals(sig).name
            print(f"{name}: " + ("; ".join(faults) if faults else f"stopped with {128 + sig}"))
            failed = failed or bool(faults)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
