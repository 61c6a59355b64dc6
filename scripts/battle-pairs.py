#!/usr/bin/env python3
"""Times battles of 10, 100 and 400 units (and 400 over four screens, as dense as 100 on one)
in turns a few milliseconds apart, each battle in its own process, all on one core.

    battle-pairs.py BENCH OUT.json [ROUNDS]

BENCH is strikecolumn_bench; each battle runs as `BENCH --battle-stepper UNITS FRONTS` and plays
a chunk of frames (about 3 ms of them) when asked. A round asks every battle for one chunk, so
each round's ratios compare battles timed within some 10 ms of each other, and a change of the
machine's speed between rounds cancels out of them. The rounds alternate which battle goes first.
Each chunk's figure is the median of its frames, so the first frames after the others ran (the
caches filled by another battle) do not count. OUT gets every round's medians, in microseconds.
"""
import json
import os
import subprocess
import sys

# (name, units, fronts, frames per chunk): about 3 ms each on this machine's faster state.
BATTLES = [("10", 10, 1, 1500), ("100", 100, 1, 200), ("400", 400, 1, 50), ("400_dense", 400, 4, 50)]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    bench, out = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    cpu = min(os.sched_getaffinity(0))
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    procs = {}
    try:
        for name, units, fronts, _ in BATTLES:
            p = subprocess.Popen(["taskset", "-c", str(cpu), bench, "--battle-stepper", str(units), str(fronts)],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 text=True, env=env)
            if p.stdout.readline().strip() != "ready":
                sys.exit(f"battle-pairs: the {name}-unit battle did not start")
            procs[name] = p
        results = []
        for r in range(rounds):
            order = BATTLES if r % 2 == 0 else BATTLES[::-1]
            row = {}
            for name, _, _, frames in order:
                p = procs[name]
                p.stdin.write(f"{frames}\n")
                p.stdin.flush()
                answer = p.stdout.readline().split()
                if not answer:
                    sys.exit(f"battle-pairs: the {name}-unit battle stopped")
                row[name] = float(answer[0])
            results.append(row)
    finally:
        for p in procs.values():
            try:
                p.stdin.write("0\n")
                p.stdin.close()
            except OSError:
                pass
            p.wait()
    with open(out, "w") as f:
        json.dump({"cpu": cpu, "rounds": results}, f)


if __name__ == "__main__":
    main()
