#!/usr/bin/env python3
"""Start-up, shutdown and peak memory of the drill against the floor program, side by side.

    bench/window/startup.py [--build DIR] [--runs N] [--program EXE] [--floor EXE]

Runs on one private Xvfb (scripts/with-xvfb.sh) both programs in alternating order, N times
each after a warm-up, each start measured from outside by tavrolin_window_probe. Prints the
medians, the ratios to the floor and whether each target is met.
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
    ("maxrss_kb", "peak resident memory", "KiB", 1.10),
]


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build directory (default: build/)")
    parser.add_argument("--runs", type=int, default=21, help="measured starts of each program (default 21)")
    parser.add_argument("--warmup", type=int, default=2, help="unmeasured starts of each first (default 2)")
    parser.add_argument("--settle", type=int, default=300, help="ms between first frame and Escape (default 300)")
    parser.add_argument("--program", help="the drill (default: BUILD/ui/tavrolin)")
    parser.add_argument("--floor", help="the floor (default: BUILD/bench/window/tavrolin_floor)")
    parser.add_argument("--probe", help="the probe (default: BUILD/bench/window/tavrolin_window_probe)")
    args = parser.parse_args()
    args.program = args.program or os.path.join(args.build, "ui", "tavrolin")
    args.floor = args.floor or os.path.join(args.build, "bench", "window", "tavrolin_floor")
    args.probe = args.probe or os.path.join(args.build, "bench", "window", "tavrolin_window_probe")
    for path in (args.program, args.floor, args.probe):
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

    programs = {"tavrolin": args.program, "floor": args.floor}
    samples = {name: [] for name in programs}
    for _ in range(args.warmup):
        for path in programs.values():
            measure(args, path)
    for run in range(args.runs):
        # Alternate which goes first, so a drift of the machine falls on both alike.
        order = ["tavrolin", "floor"] if run % 2 == 0 else ["floor", "tavrolin"]
        for name in order:
            samples[name].append(measure(args, programs[name]))

    print(f"{args.runs} runs each after {args.warmup} warm-up, medians; "
          f"one Xvfb {os.environ.get('DISPLAY')}, QT_QPA_PLATFORM={os.environ.get('QT_QPA_PLATFORM')}")
    print(f"{'':32} {'tavrolin':>10} {'floor':>10} {'ratio':>7}  target")
    missed = False
    for name, label, unit, target in METRICS:
        ours = statistics.median(s[name] for s in samples["tavrolin"])
        floor = statistics.median(s[name] for s in samples["floor"])
        ratio = ours / floor
        verdict = ""
        if target is not None:
            met = ratio <= target
            missed |= not met
            verdict = f"<= {target:.2f}  {'met' if met else 'MISSED'}"
        print(f"{label + ' (' + unit + ')':32} {ours:10.1f} {floor:10.1f} {ratio:7.3f}  {verdict}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
