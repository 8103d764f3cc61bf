#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up, shutdown and peak memory of the drill against two floor programs, side by side.

    bench/window/startup.py [--build DIR] [--runs N] [--program EXE]... [--floor EXE] [--screen-floor EXE]

The floor is the least Qt program that shows such a window with its heading band; the screen floor paints
the drill's whole start screen with one widget. Runs on one private Xvfb (scripts/with-xvfb.sh) the drill and
both floors in turn, N times each after a warm-up, each start measured from outside by tavrolin_window_probe.
Prints the medians (with the quartiles), the ratios to each floor and whether each target is met; exits 1 if
one is missed. Several --program options compare variants of the drill in the same run.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
UNDER_XVFB = "TAVROLIN_STARTUP_UNDER_XVFB"
FLOORS = ["floor", "screen floor"]

# metric, label, unit, target ratio of the drill to each floor (empty: reported only)
METRICS = [
    ("paint_ms", "start -> first frame painted", "ms", {"floor": 1.25, "screen floor": 1.10}),
    ("map_ms", "start -> window mapped", "ms", {}),
    ("exit_ms", "Escape -> process gone", "ms", {}),
    ("cpu_ms", "CPU time, whole run", "ms", {}),
    ("maxrss_kb", "peak resident memory", "KiB", {"floor": 1.12, "screen floor": 1.05}),
    ("threads", "threads before Escape", "", {}),
]


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build directory (default: build/)")
    parser.add_argument("--runs", type=int, default=21, help="measured starts of each program (default 21)")
    parser.add_argument("--warmup", type=int, default=2, help="unmeasured starts of each first (default 2)")
    parser.add_argument("--settle", type=int, default=300, help="ms between first frame and Escape (default 300)")
    parser.add_argument("--program", action="append", help="the drill (default: BUILD/ui/tavrolin); repeatable")
    parser.add_argument("--floor", help="the floor (default: BUILD/bench/window/tavrolin_floor)")
    parser.add_argument("--screen-floor",
                        help="the screen floor (default: BUILD/bench/window/tavrolin_screen_floor)")
    parser.add_argument("--probe", help="the probe (default: BUILD/bench/window/tavrolin_window_probe)")
    args = parser.parse_args()
    args.program = args.program or [os.path.join(args.build, "ui", "tavrolin")]
    args.floor = args.floor or os.path.join(args.build, "bench", "window", "tavrolin_floor")
    args.screen_floor = args.screen_floor or os.path.join(args.build, "bench", "window",
                                                          "tavrolin_screen_floor")
    args.probe = args.probe or os.path.join(args.build, "bench", "window", "tavrolin_window_probe")
    for path in args.program + [args.floor, args.screen_floor, args.probe]:
        if not os.access(path, os.X_OK):
            sys.exit(f"startup.py: {path} is not built")
    return args


def measure(args, program):
    result = subprocess.run([args.probe, "--settle", str(args.settle), program],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        sys.exit(f"startup.py: {program} failed:\n{result.stdout}{result.stderr}")
    fields = dict(pair.split("=", 1) for pair in result.stdout.split())
    return {name: float(fields[name]) for name, *_ in METRICS}


def main():
    args = parse_args()
    if os.environ.get(UNDER_XVFB) != "1":
        # Every program must meet the same X server, fresh and otherwise idle.
        os.environ[UNDER_XVFB] = "1"
        script = os.path.join(ROOT, "scripts", "with-xvfb.sh")
        os.execvp(script, [script, sys.executable, os.path.abspath(__file__)] + sys.argv[1:])

    # Same quiet environment for every program; Qt warns on every start without a runtime directory.
    runtime = tempfile.mkdtemp(prefix="tavrolin-bench-")
    os.chmod(runtime, 0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime

    programs = {"floor": args.floor, "screen floor": args.screen_floor}
    for index, path in enumerate(args.program):
        programs[f"tavrolin-{index + 1}" if len(args.program) > 1 else "tavrolin"] = path
    samples = {name: [] for name in programs}
    for _ in range(args.warmup):
        for path in programs.values():
            measure(args, path)
    names = list(programs)
    for run in range(args.runs):
        # Rotate which goes first, so a drift of the machine falls on all alike.
        shift = run % len(names)
        for name in names[shift:] + names[:shift]:
            samples[name].append(measure(args, programs[name]))

    print(f"{args.runs} runs each after {args.warmup} warm-up; median [quartiles]; "
          f"one Xvfb {os.environ.get('DISPLAY')}, QT_QPA_PLATFORM={os.environ.get('QT_QPA_PLATFORM')}")
    for name, path in programs.items():
        print(f"{name} = {path}")
    drills = [name for name in names if name not in FLOORS]
    ratios = [(drill, floor) for drill in drills for floor in FLOORS]
    print(f"{'':34}" + "".join(f"{name:>26}" for name in names) +
          "".join(f"  {drill + ' / ' + floor:>24}" for drill, floor in ratios))
    missed = False
    for metric, label, unit, targets in METRICS:
        medians = {}
        row = f"{label + (f' ({unit})' if unit else ''):34}"
        for name in names:
            q1, medians[name], q3 = statistics.quantiles([s[metric] for s in samples[name]], n=4,
                                                          method="inclusive")
            row += f"{medians[name]:10.1f} [{q1:7.1f} {q3:7.1f}]"
        for drill, floor in ratios:
            ratio = medians[drill] / medians[floor]
            verdict = ""
            if floor in targets:
                met = ratio <= targets[floor]
                missed |= not met
                verdict = f" <= {targets[floor]:.2f} " + ("met" if met else "MISSED")
            row += f"  {f'{ratio:.3f}{verdict}':>24}"
        print(row)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
