#!/usr/bin/env python3
"""Start-up, shutdown and peak memory of the drill against the floor program, side by side.

    bench/window/startup.py [--build DIR] [--runs N] [--program EXE]... [--floor EXE]

Runs on one private Xvfb (scripts/with-xvfb.sh) the drill and the floor in turn, N times each
after a warm-up, each start measured from outside by tavrolin_window_probe. Prints the medians
(with the quartiles), the ratios to the floor and whether each target is met; exits 1 if one is
missed. Several --program options compare variants of the drill in the same run.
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

# metric, label, unit, target ratio to the floor (None: reported only)
METRICS = [
    ("paint_ms", "start -> first frame painted", "ms", 1.15),
    ("map_ms", "start -> window mapped", "ms", None),
    ("exit_ms", "Escape -> process gone", "ms", None),
    ("cpu_ms", "CPU time, whole run", "ms", None),
    ("maxrss_kb", "peak resident memory", "KiB", 1.10),
]


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build directory (default: build/)")
    parser.add_argument("--runs", type=int, default=21, help="measured starts of each program (default 21)")
    parser.add_argument("--warmup", type=int, default=2, help="unmeasured starts of each first (default 2)")
    parser.add_argument("--settle", type=int, default=300, help="ms between first frame and Escape (default 300)")
    parser.add_argument("--program", action="append", help="the drill (default: BUILD/ui/tavrolin); repeatable")
    parser.add_argument("--floor", help="the floor (default: BUILD/bench/window/tavrolin_floor)")
    parser.add_argument("--probe", help="the probe (default: BUILD/bench/window/tavrolin_window_probe)")
    args = parser.parse_args()
    args.program = args.program or [os.path.join(args.build, "ui", "tavrolin")]
    args.floor = args.floor or os.path.join(args.build, "bench", "window", "tavrolin_floor")
    args.probe = args.probe or os.path.join(args.build, "bench", "window", "tavrolin_window_probe")
    for path in args.program + [args.floor, args.probe]:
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
        # Both programs must meet the same X server, fresh and otherwise idle.
        os.environ[UNDER_XVFB] = "1"
        script = os.path.join(ROOT, "scripts", "with-xvfb.sh")
        os.execvp(script, [script, sys.executable, os.path.abspath(__file__)] + sys.argv[1:])

    # Same quiet environment for both; Qt warns on every start without a runtime directory.
    runtime = tempfile.mkdtemp(prefix="tavrolin-bench-")
    os.chmod(runtime, 0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime

    programs = {"floor": args.floor}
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
    for name in names[1:]:
        print(f"{name} = {programs[name]}")
    print(f"floor = {programs['floor']}")
    drills = names[1:]
    header = "".join(f"{name:>26} {'ratio':>6}" for name in drills)
    print(f"{'':34}{header} {'floor':>22}  target")
    missed = False
    for metric, label, unit, target in METRICS:
        def summary(name):
            values = sorted(s[metric] for s in samples[name])
            q1, median, q3 = statistics.quantiles(values, n=4, method="inclusive")
            return median, f"{median:9.1f} [{q1:7.1f} {q3:7.1f}]"
        floor, floor_text = summary("floor")
        row = f"{label + ' (' + unit + ')':34}"
        verdicts = []
        for name in drills:
            median, text = summary(name)
            ratio = median / floor
            row += f"{text:>26} {ratio:6.3f}"
            if target is not None:
                met = ratio <= target
                missed |= not met
                verdicts.append("met" if met else "MISSED")
        row += f" {floor_text:>22}"
        if target is not None:
            row += f"  <= {target:.2f} " + "/".join(verdicts)
        print(row)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
