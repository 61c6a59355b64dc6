#!/usr/bin/env python3
"""Runs one program and prints what scripts/measure.sh needs of it, as JSON: wall time, CPU time,
peak resident memory (VmHWM, read from /proc while it runs) and the time stamps it printed
("first-frame NS", "first-game-frame NS", ...) taken from the moment before it was started, and
the counts it printed ("presented N", "set N") as they are."""
import json
import os
import subprocess
import sys
import time


def main():
    env = dict(os.environ)
    args = sys.argv[1:]
    while args and "=" in args[0] and not args[0].startswith("-"):
        k, v = args.pop(0).split("=", 1)
        env[k] = v
    start = time.time_ns()
    t0 = time.monotonic()
    p = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    peak = 0
    status = "/proc/%d/status" % p.pid
    usage = None
    while True:
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        peak = max(peak, int(line.split()[1]))
        except OSError:
            pass
        pid, st, usage = os.wait4(p.pid, os.WNOHANG)
        if pid:
            break
        time.sleep(0.002)
    wall = time.monotonic() - t0
    out = p.stdout.read().decode(errors="replace")
    stamps, counts = {}, {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[1].isdigit():
            v = int(parts[1])
            if v > 10**15:  # a wall-clock time in ns
                stamps[parts[0]] = (v - start) / 1e6
            else:
                counts[parts[0]] = v
    print(json.dumps({
        "rc": os.waitstatus_to_exitcode(st),
        "wall_s": wall,
        "cpu_s": usage.ru_utime + usage.ru_stime,
        "peak_mib": peak / 1024.0,
        "maxrss_mib": usage.ru_maxrss / 1024.0,
        "ms": stamps,
        "counts": counts,
    }))


if __name__ == "__main__":
    main()
