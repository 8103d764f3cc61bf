#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up, shutdown and peak memory of the drill against two floor programs, side by side.

    bench/window/startup.py [--build DIR] [--runs N] [--program EXE]... [--floor EXE] [--screen-floor EXE]
    bench/window/startup.py --win32 [--build DIR]... [--strip] [--probe PROBE] [--runs N] [--program EXE]...
                            [--floor EXE]

The floor is the least Qt program that shows such a window with its heading band; the screen floor paints
the drill's whole start screen with one widget. Runs on one private Xvfb (scripts/with-xvfb.sh) the drill and
both floors in turn, N times each after a warm-up, each start measured from outside by tavrolin_window_probe.
Prints the medians (with the quartiles), the ratios to each floor and whether each target is met; exits 1 if
one is missed. Several --program options compare variants of the drill in the same run.

With --win32 the programs are the Win32 drill tavrolin.exe and its floor tavrolin_win_floor.exe (the least
Win32 program that shows such a window with the same region and picture) of the windows preset's build
(default build-windows/), run under Wine in the first build's Wine prefix, and the probe is the Linux build's
(default build/). The run keeps one wineserver warm for all starts, started on the run's Xvfb and ended after.
Each --build adds a build's drill and floor to the same run, each drill measured against its own build's floor:
--build build-windows --build build-windows-x86 puts the 32-bit program beside the 64-bit one. A 64-bit program
runs under wine64, a 32-bit one under wine32's loader, so that the probe's process is the program itself.
--strip runs stripped copies, as the installer and the zip ship them.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
UNDER_XVFB = "TAVROLIN_STARTUP_UNDER_XVFB"
FLOORS = ["floor", "screen floor"]
WINE64 = shutil.which("wine64") or "/usr/lib/wine/wine64"
# wine32's loader, beside wine64's (Debian's /usr/bin/wine is a script that picks one).
WINE32 = os.path.join(os.path.dirname(os.path.realpath(WINE64)), "wine")
# As the windows preset's tests run: no debug channels, no prompt to install Mono or Gecko.
WINE_ENVIRONMENT = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}

# metric, label, unit, target ratio of the drill to each floor (empty: reported only); with --win32 only the
# floor runs, and its targets hold for the Win32 drill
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
    parser.add_argument("--win32", action="store_true", help="the Win32 drill and its floor under Wine")
    parser.add_argument("--build", action="append",
                        help="build directory (default: build/, with --win32 build-windows/; with --win32 "
                             "repeatable, each build's drill against its own floor)")
    parser.add_argument("--strip", action="store_true", help="with --win32, stripped copies of the programs")
    parser.add_argument("--runs", type=int, default=21, help="measured starts of each program (default 21)")
    parser.add_argument("--warmup", type=int, default=2, help="unmeasured starts of each first (default 2)")
    parser.add_argument("--settle", type=int, default=300, help="ms between first frame and Escape (default 300)")
    parser.add_argument("--program", action="append", help="the drill (default: BUILD/ui/tavrolin); repeatable")
    parser.add_argument("--floor", help="the floor (default: BUILD/bench/window/tavrolin_floor)")
    parser.add_argument("--screen-floor",
                        help="the screen floor (default: BUILD/bench/window/tavrolin_screen_floor)")
    parser.add_argument("--probe", help="the probe (default: BUILD/bench/window/tavrolin_window_probe, with "
                                        "--win32 build/bench/window/tavrolin_window_probe)")
    parser.add_argument("--wineprefix", help="with --win32, the Wine prefix (default: BUILD/wineprefix)")
    args = parser.parse_args()
    linux_build = os.path.join(ROOT, "build")
    if args.win32:
        builds = args.build or [os.path.join(ROOT, "build-windows")]
        if len(builds) > 1 and (args.program or args.floor):
            parser.error("--program and --floor name one build's programs: give one --build with them")
        # (floor, drills) of each build, the first build's as given by --floor and --program
        args.groups = [(args.floor or os.path.join(build, "bench", "window", "tavrolin_win_floor.exe"),
                        (args.program if index == 0 and args.program else
                         [os.path.join(build, "ui", "tavrolin.exe")]))
                       for index, build in enumerate(builds)]
        args.build = builds[0]
        args.program = [drill for _, drills in args.groups for drill in drills]
        args.probe = args.probe or os.path.join(linux_build, "bench", "window", "tavrolin_window_probe")
        args.wineprefix = args.wineprefix or os.path.join(args.build, "wineprefix")
        floors = [floor for floor, _ in args.groups]
    else:
        if args.build and len(args.build) > 1:
            parser.error("--build is given once without --win32")
        args.build = args.build[0] if args.build else linux_build
        args.program = args.program or [os.path.join(args.build, "ui", "tavrolin")]
        args.floor = args.floor or os.path.join(args.build, "bench", "window", "tavrolin_floor")
        args.screen_floor = args.screen_floor or os.path.join(args.build, "bench", "window",
                                                              "tavrolin_screen_floor")
        args.probe = args.probe or os.path.join(args.build, "bench", "window", "tavrolin_window_probe")
        floors = [args.floor, args.screen_floor]
    for path in args.program + floors:
        if not os.path.isfile(path):
            sys.exit(f"startup.py: {path} is not built")
    if not os.access(args.probe, os.X_OK):
        sys.exit(f"startup.py: {args.probe} is not built")
    return args


def is_pe32(program):
    """True for a 32-bit Windows program (PE32), False for a 64-bit one (PE32+)."""
    with open(program, "rb") as f:
        header = f.read(4096)
    optional = int.from_bytes(header[0x3C:0x40], "little") + 24  # after "PE\0\0" and the COFF header
    return header[optional:optional + 2] == b"\x0b\x01"


def measure(args, program):
    # A Windows program starts as the loader's argument; the probe times and waits for that process. wine64 would
    # start a 32-bit program as another process and wait for it: the probe would measure wine64.
    command = [WINE32 if is_pe32(program) else WINE64, program] if args.win32 else [program]
    # Into a file, not a pipe: Wine's session processes, started by the first program, keep what they
    # inherit open for the rest of the run.
    with tempfile.TemporaryFile(mode="w+") as output:
        result = subprocess.run([args.probe, "--settle", str(args.settle)] + command, stdout=output,
                                stderr=subprocess.STDOUT, timeout=120)
        output.seek(0)
        text = output.read()
    if result.returncode != 0:
        sys.exit(f"startup.py: {program} failed:\n{text}")
    fields = dict(pair.split("=", 1) for pair in text.split() if "=" in pair)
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

    # name -> path, and the ratios to take: (drill, floor, the floor's kind, whose targets apply)
    programs, ratios = {}, []
    if args.win32:
        start_wineserver(args.wineprefix)
        if args.strip:
            strip_copies(args, runtime)
        for floor, drills in args.groups:
            # Named by their kind of program where the run holds both kinds.
            suffix = "" if len(args.groups) == 1 else (" x86" if is_pe32(floor) else " x64")
            programs["floor" + suffix] = floor
            for index, path in enumerate(drills):
                drill = (f"tavrolin-{index + 1}" if len(drills) > 1 else "tavrolin") + suffix
                programs[drill] = path
                ratios.append((drill, "floor" + suffix, "floor"))
    else:
        programs = {"floor": args.floor, "screen floor": args.screen_floor}
        for index, path in enumerate(args.program):
            drill = f"tavrolin-{index + 1}" if len(args.program) > 1 else "tavrolin"
            programs[drill] = path
            ratios += [(drill, floor, floor) for floor in FLOORS]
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
          f"one Xvfb {os.environ.get('DISPLAY')}, " +
          (f"{WINE64} with a warm wineserver, WINEPREFIX={args.wineprefix}" if args.win32 else
           f"QT_QPA_PLATFORM={os.environ.get('QT_QPA_PLATFORM')}"))
    for name, path in programs.items():
        print(f"{name} = {path}")
    print(f"{'':34}" + "".join(f"{name:>26}" for name in names) +
          "".join(f"  {drill + ' / ' + floor:>24}" for drill, floor, _ in ratios))
    missed = False
    for metric, label, unit, targets in METRICS:
        medians = {}
        row = f"{label + (f' ({unit})' if unit else ''):34}"
        for name in names:
            q1, medians[name], q3 = statistics.quantiles([s[metric] for s in samples[name]], n=4,
                                                          method="inclusive")
            row += f"{medians[name]:10.1f} [{q1:7.1f} {q3:7.1f}]"
        for drill, floor, kind in ratios:
            ratio = medians[drill] / medians[floor]
            verdict = ""
            if kind in targets:
                met = ratio <= targets[kind]
                missed |= not met
                verdict = f" <= {targets[kind]:.2f} " + ("met" if met else "MISSED")
            row += f"  {f'{ratio:.3f}{verdict}':>24}"
        print(row)
    if args.win32:
        subprocess.run([wineserver(), "-k"], check=False)
    return 1 if missed else 0


def strip_copies(args, folder):
    """Points args.groups at stripped copies in folder, each stripped by its own kind's MinGW-w64 strip."""
    def stripped(path):
        strip = "i686-w64-mingw32-strip" if is_pe32(path) else "x86_64-w64-mingw32-strip"
        copy = os.path.join(folder, f"{len(os.listdir(folder))}-{os.path.basename(path)}")
        subprocess.run([strip, "-o", copy, path], check=True)
        return copy
    args.groups = [(stripped(floor), [stripped(drill) for drill in drills]) for floor, drills in args.groups]


def wineserver():
    return os.path.join(os.path.dirname(os.path.realpath(WINE64)), "wineserver")


def start_wineserver(prefix):
    """One persistent wineserver for every start, so that each meets it warm, as a desktop session does."""
    if not os.path.isfile(os.path.join(prefix, "system.reg")):
        sys.exit(f"startup.py: {prefix} is no Wine prefix; build the windows preset first")
    os.environ["WINEPREFIX"] = prefix
    os.environ.update(WINE_ENVIRONMENT)
    # A server that already runs in the prefix (a test's) knows another X display; it must end first.
    if subprocess.run([wineserver(), "-p"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode:
        sys.exit(f"startup.py: a wineserver already runs in {prefix}; wait until it ends (wineserver -w)")
    # The session's own processes (services, explorer) start now, on this display, outside any measurement.
    subprocess.run([WINE64, "wineboot"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


if __name__ == "__main__":
    sys.exit(main())
