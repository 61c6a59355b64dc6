#!/usr/bin/env python3
"""Times battles of 10, 100 and 400 units (and 400 over four screens, as dense as 100 on one),
and the heaviest battle of 60 units in a fresh process and in one that played 35 short missions
first, in turns a few milliseconds apart, each battle in its own process, all on one core.

    battle-pairs.py BENCH OUT.json [ROUNDS [SETS]]

BENCH is strikecolumn_bench; each battle runs as `BENCH --battle-stepper UNITS FRONTS AGE` and
plays a chunk of frames when asked. A round asks every battle for one chunk, so each round's ratios
compare battles timed within some 3 ms of each other, and a change of the machine's speed
between rounds cancels out of them. The rounds alternate which battle goes first.
Each chunk's figure is the median of its frames, so the first frames after the others ran (the
caches filled by another battle) do not count. SETS times over (default once), every battle starts
again in a fresh process and plays ROUNDS more. OUT gets every round's medians, in microseconds.
"""
import json
import os
import subprocess
import sys

# (name, units, fronts, missions played before it): each plays the same frames a round, so that
# every round compares battles of the same age. A battle changes over its first thousands of
# frames (the kinds that last longer gather: at 400 units the aircraft, three clips each, go from
# some 30 to 60 of the 200 enemies), so the rounds play the benchmark's own frames: its 2000 timed
# frames after the same warm-up are 100 rounds of 20. The two heaviest battles are the same
# battle (every game starts from the same seed), one in a process 35 missions old: what a long
# session leaves behind, with the machine's speed cancelled out as for the others.
BATTLES = [("10", 10, 1, 0), ("100", 100, 1, 0), ("400", 400, 1, 0), ("400_dense", 400, 4, 0),
           ("60", 60, 1, 0), ("60_aged", 60, 1, 35)]
FRAMES = 20  # a round: some 0.05 ms of the 10-unit battle, 0.3 ms of 100 units, 1.2 ms of 400


def play_set(bench, rounds, cpu, env):
    """Starts every battle, plays `rounds` rounds, stops them: each round's medians."""
    procs = {}
    try:
        for name, units, fronts, age in BATTLES:
            p = subprocess.Popen(["taskset", "-c", str(cpu), bench, "--battle-stepper", str(units), str(fronts),
                                  str(age)],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 text=True, env=env)
            procs[name] = p
            if p.stdout.readline().strip() != "ready":
                sys.exit(f"battle-pairs: the {name}-unit battle did not start")
        results = []
        for r in range(rounds):
            order = BATTLES if r % 2 == 0 else BATTLES[::-1]
            row = {}
            for name, *_ in order:
                p = procs[name]
                p.stdin.write(f"{FRAMES}\n")
                p.stdin.flush()
                answer = p.stdout.readline().split()
                if not answer:
                    sys.exit(f"battle-pairs: the {name}-unit battle stopped")
                row[name] = float(answer[0])
            results.append(row)
        return results
    finally:
        for p in procs.values():
            try:
                p.stdin.write("0\n")
                p.stdin.close()
            except OSError:
                pass
            p.wait()


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    bench, out = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    sets = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    cpu = min(os.sched_getaffinity(0))
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    results = []
    for _ in range(sets):
        results += play_set(bench, rounds, cpu, env)
    with open(out, "w") as f:
        json.dump({"cpu": cpu, "sets": sets, "rounds": results}, f)


if __name__ == "__main__":
    main()
