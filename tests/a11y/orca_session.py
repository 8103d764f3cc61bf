#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: the program read by Debian's Orca, with speech-dispatcher and espeak-ng.

Run inside a private session bus and X server (dbus-run-session, scripts/with-xvfb.sh), with the program's
path as the one argument. Everything else is made here and ended by its process id: a Russian locale (compiled
with localedef when the machine lacks it), a private HOME, runtime and settings folders, the accessibility bus
and its registry, speech-dispatcher speaking through espeak-ng into ALSA's null device, and Orca with its
debug log, whose "SPEECH OUTPUT" lines are what it says.

The session, under openbox (Orca's mouse review finds windows through the window manager): the window gets
the focus; "where am I" and the title command; flat review reads the window line by line from the top; the
product of the factors read off the bus is typed with the keys' Press actions, checked, spoiled by one more
digit and checked again, then checked once more unchanged; «Далее» draws a new exercise, which Orca speaks;
the pointer moves over the first factor and the sign. Prints what Orca said at each step, and every problem with it. Exits 77 when Orca itself cannot start,
saying why.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio  # noqa: E402

import screen_reader  # noqa: E402  (this folder: the AT-SPI helpers of the bus-level test)
from screen_reader import (Failure, call, children, has_owner, product_text, spoken_number,  # noqa: E402
                           wait_for, written_number)

SKIP = 77
LOCALE = "ru_RU.UTF-8"
QUIET = 1.5  # seconds without new speech after which Orca is taken to have said all it will
LAST_LINE = 5.0  # seconds to wait for a next line in flat review before taking the last one as read
SILENCE = 5.0  # seconds of nothing said that count as saying nothing
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?(?:\[?\{.*|None)?$")

# Makes Orca's debug log line-buffered, so that each utterance can be read as soon as it is spoken.
CUSTOMIZATIONS = """\
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
"""


class Skip(Exception):
    pass


def log_lines(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            return log.read().splitlines()
    except FileNotFoundError:
        return []


def utterances(lines):
    """The texts of the SPEECH OUTPUT lines; Orca writes the voice after the closing quote."""
    spoken = []
    for line in lines:
        match = SPEECH.search(line)
        if match:
            spoken.append(match.group(1))
    return spoken


class Speech:
    """What Orca has said so far, read from its debug log."""

    def __init__(self, path):
        self.path = path
        self.mark = 0

    def all(self):
        return utterances(log_lines(self.path))

    def since_mark(self):
        return self.all()[self.mark:]

    def set_mark(self):
        self.mark = len(self.all())

    def settle(self, first=screen_reader.TIME_LIMIT):
        """Waits up to first seconds for Orca to speak, then until it has been quiet for a moment; returns what
        it said since the mark."""
        deadline = time.monotonic() + first
        while not self.since_mark() and time.monotonic() < deadline:
            time.sleep(0.1)
        said, quiet_since = self.since_mark(), time.monotonic()
        deadline = time.monotonic() + screen_reader.TIME_LIMIT
        while time.monotonic() - quiet_since < QUIET:
            if time.monotonic() > deadline:
                raise Failure(f"Orca never fell quiet: {said}")
            time.sleep(0.1)
            now = self.since_mark()
            if now != said:
                said, quiet_since = now, time.monotonic()
        return said


class Processes:
    """Every process this session starts, ended by its id in reverse order."""

    def __init__(self):
        self.started = []

    def start(self, arguments, **options):
        process = subprocess.Popen(arguments, **options)
        self.started.append(process)
        return process

    def end_all(self):
        for process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    # Orca ignores SIGTERM while it waits for events.
                    process.kill()
                    process.wait()


def private_environment(root):
    """HOME, runtime, settings and locale of this session alone."""
    env = dict(os.environ)
    for name, folder in (("HOME", "home"), ("XDG_RUNTIME_DIR", "run"), ("XDG_CONFIG_HOME", "config"),
                         ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"), ("TMPDIR", "tmp")):
        path = os.path.join(root, folder)
        os.makedirs(path, mode=0o700)
        env[name] = path
    # GSettings in memory: no dconf database of the machine's user is read or written.
    env["GSETTINGS_BACKEND"] = "memory"
    env.pop("SPEECHD_ADDRESS", None)
    available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if "ru_RU.utf8" not in available:
        locales = os.path.join(root, "locale")
        os.makedirs(locales)
        made = subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(locales, LOCALE)],
                              capture_output=True, text=True)
        if made.returncode not in (0, 1):  # 1: compiled with warnings
            raise Failure(f"localedef could not compile {LOCALE}: {made.stderr}")
        env["LOCPATH"] = locales
    for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"):
        env.pop(name, None)
    env["LANG"] = LOCALE
    return env


def start_accessibility_bus(processes, env):
    processes.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    wait_for("the accessibility bus", lambda: has_owner(session, "org.a11y.Bus"))
    address = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")
    processes.start(["/usr/libexec/at-spi2-registryd"], env=dict(env, AT_SPI_BUS_ADDRESS=address))
    accessibility = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    wait_for("the registry", lambda: has_owner(accessibility, "org.a11y.atspi.Registry"))


def start_speech_dispatcher(processes, env, root):
    """speech-dispatcher with espeak-ng in Russian, into ALSA's null device; returns its log folder."""
    config = os.path.join(root, "speechd")
    logs = os.path.join(root, "speechd-log")
    os.makedirs(os.path.join(config, "modules"))
    os.makedirs(logs)
    # The module's own log, which shows the text that reaches espeak-ng.
    module = open("/etc/speech-dispatcher/modules/espeak-ng.conf", encoding="utf-8").read()
    with open(os.path.join(config, "modules", "espeak-ng.conf"), "w", encoding="utf-8") as conf:
        conf.write(re.sub(r"(?m)^Debug 0$", "Debug 1", module))
    # The system's symbol rules, which decide what reaches the synthesizer; the sound goes nowhere.
    system = open("/etc/speech-dispatcher/speechd.conf", encoding="utf-8").read()
    symbols = "\n".join(line for line in system.splitlines() if line.startswith("SymbolsPreproc"))
    with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as conf:
        conf.write(f'LogLevel 5\nLogDir "{logs}"\n'
                   'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   'DefaultModule espeak-ng\nDefaultLanguage "ru"\n'
                   f"{symbols}\n")
    socket = os.path.join(env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
    processes.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                     "--communication-method", "unix_socket", "--socket-path", socket,
                     "--pid-file", os.path.join(root, "speechd.pid")],
                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("speech-dispatcher's socket", lambda: os.path.exists(socket))
    env["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"
    return logs


def start_orca(processes, env, root):
    prefs = os.path.join(root, "orca")
    os.makedirs(prefs)
    with open(os.path.join(prefs, "orca-customizations.py"), "w", encoding="utf-8") as custom:
        custom.write(CUSTOMIZATIONS)
    debug_log = os.path.join(root, "orca-debug.txt")
    output = os.path.join(root, "orca-output.txt")
    with open(output, "w") as out:
        orca = processes.start(["orca", "--user-prefs", prefs, "--enable", "mouse-review", "--debug-file", debug_log],
                               env=env,
                               stdout=out, stderr=subprocess.STDOUT)
    speech = Speech(debug_log)
    deadline = time.monotonic() + screen_reader.TIME_LIMIT
    # Orca greets with its own words once it listens.
    while not speech.all():
        if orca.poll() is not None:
            raise Skip(f"Orca exited with status {orca.returncode} before speaking: "
                       f"{open(output, encoding='utf-8', errors='replace').read().strip()}")
        if time.monotonic() > deadline:
            raise Failure("Orca runs but never spoke its greeting: no speech reaches the log")
        time.sleep(0.1)
    speech.settle()
    return speech


def press_key(*keysyms):
    """Presses the keys together, held for about 100 ms: a shorter press can reach Orca as several."""
    down = [word for key in keysyms for word in ("keydown", key)]
    up = [word for key in reversed(keysyms) for word in ("keyup", key)]
    subprocess.run(["xdotool", *down, "sleep", "0.1", *up], check=True)


class Session:
    """A blind pupil's session, step by step; each step records what Orca said and any problem with it."""

    def __init__(self, window, speech, synthesizer_log):
        self.window = window
        self.speech = speech
        self.synthesizer_log = synthesizer_log
        self.transcript = []
        self.problems = []

    def step(self, what, act, first=screen_reader.TIME_LIMIT):
        """Acts, then records what Orca said, waiting up to first seconds for it to begin."""
        self.speech.set_mark()
        act()
        said = self.speech.settle(first)
        self.transcript.append((what, said))
        print(f"{what}: {said}", flush=True)
        return said

    def expect(self, condition, problem):
        if not condition:
            self.problems.append(problem)
            print(f"  PROBLEM: {problem}", flush=True)

    def factors(self):
        """The two factors as the bus exposes them, left to right, in written form."""
        numbers = []
        for label in self.window.labels():
            written = written_number(label.name)
            if written:
                box = label.queryComponent().getExtents(screen_reader.pyatspi.DESKTOP_COORDS)
                numbers.append((box.x, written))
        if len(numbers) != 2:
            raise Failure(f"the bus shows {len(numbers)} numbers, not two factors: {numbers}")
        return [written for _, written in sorted(numbers)]

    def synthesized(self):
        """What espeak-ng was given, after speech-dispatcher's own symbol rules, from its module's log."""
        sent = []
        for line in log_lines(os.path.join(self.synthesizer_log, "espeak-ng.log")):
            match = re.search(r"Requested data: \|(.*)\|", line)
            if match:
                sent.append(re.sub(r"<[^>]*>", "", match.group(1)))
        return sent

    def play(self):
        first, second = self.factors()
        sentence = f"{spoken_number(first)} умножить на {spoken_number(second)} равно"

        # Orca's own commands answer for a window: "where am I" and the title.
        said = self.step("where am I", lambda: press_key("KP_Enter"))
        self.expect(any(text.startswith("Тавролин") for text in said), "«where am I» did not name the window")
        said = self.step("title", lambda: press_key("Insert", "KP_Enter"))
        self.expect(said == ["Тавролин"], f"the title command said {said}")
        # 2. Flat review from the top-left corner, line by line.
        lines = self.step("flat review, top", lambda: press_key("Insert", "KP_Home"))
        lines += self.step("flat review, current line", lambda: press_key("KP_Up"))
        # Past the last line Orca says nothing.
        for i in range(12):
            said = self.step(f"flat review, next line {i + 1}", lambda: press_key("KP_Page_Up"), LAST_LINE)
            if not said:
                break
            lines += said
        self.expect(sentence in lines, f"flat review never read the line {sentence!r}")

        # 5. The factors reached the synthesizer with the comma as a word.
        for factor in (first, second):
            self.expect(any(re.search(rf"\b{re.escape(spoken_number(factor))}\b", text)
                            for text in self.synthesized()),
                        f"espeak-ng was never given {spoken_number(factor)!r}")

        # 3. The answer, spoken as it is typed.
        right = product_text(first, second)
        typed = ""
        for character in right:
            typed += character
            said = self.step(f"press {character!r}", lambda: self.window.press(screen_reader.key_name(character)))
            self.expect(any(spoken_number(typed) in text for text in said),
                        f"after {character!r} Orca did not say the answer {spoken_number(typed)!r}")

        # 4. The verdicts, each once; 6. nothing for a verdict that does not change.
        def verdict(expected):
            said = self.step(f"check, expecting {expected!r}", lambda: self.window.press("Проверка"))
            self.expect(sum(expected in text for text in said) == 1,
                        f"Orca did not say {expected!r} once: {said}")

        verdict("верно")
        said = self.step("press '1'", lambda: self.window.press("1"))
        self.expect(any(spoken_number(right + "1") in text for text in said),
                    f"after '1' Orca did not say the answer {spoken_number(right + '1')!r}")
        verdict("ошибка")
        said = self.step("check again, unchanged", lambda: self.window.press("Проверка"), SILENCE)
        self.expect(said == [], f"an unchanged verdict was spoken: {said}")

        # 7. «Далее»: the new exercise is spoken at once, wherever the pupil's review is, as one sentence.
        said = self.step("press «Далее»", lambda: self.window.press("Далее"))
        first, second = self.factors()
        exercise = f"{spoken_number(first)} умножить на {spoken_number(second)}"
        # Word for word, to the utterance's end: «19 запятая 9» must not pass for «19 запятая 99».
        self.expect(any(re.search(rf"(^|\s){re.escape(exercise)}\.?$", text) for text in said),
                    f"after «Далее» Orca did not say {exercise!r}: {said}")

        # Mouse review: the pointer over the first factor, then over the sign, inside the frame and above the
        # picture, names that control.
        factor = min((label for label in self.window.labels() if written_number(label.name)),
                     key=lambda label: label.queryComponent().getExtents(screen_reader.pyatspi.DESKTOP_COORDS).x)
        sign = [label for label in self.window.labels() if label.name in ("умножить на", " . ")]
        for control in [factor] + sign:
            box = control.queryComponent().getExtents(screen_reader.pyatspi.DESKTOP_COORDS)
            centre = (box.x + box.width // 2, box.y + box.height // 2)
            said = self.step(f"pointer over {control.name!r}", lambda: subprocess.run(
                ["xdotool", "mousemove", str(centre[0]), str(centre[1])], check=True))
            self.expect(any(text.startswith(control.name) for text in said),
                        f"with the pointer over {control.name!r} Orca said {said}")


def run(program):
    root = tempfile.mkdtemp(prefix="tavrolin-orca-")
    processes = Processes()
    try:
        env = private_environment(root)
        start_accessibility_bus(processes, env)
        synthesizer_log = start_speech_dispatcher(processes, env, root)
        speech = start_orca(processes, env, root)

        # Mouse review finds windows through the window manager.
        processes.start(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the window manager", lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout)

        speech.set_mark()
        program_process = processes.start([program], env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))

        def find_window():
            for application in children(screen_reader.pyatspi.Registry.getDesktop(0)):
                if application.get_process_id() == program_process.pid:
                    frames = [f for f in children(application) if f.name == "Тавролин"]
                    if frames and frames[0].childCount > 0:
                        return screen_reader.Window(frames[0])
            return None

        window = wait_for("the window named Тавролин", find_window)
        window_id = wait_for("the program's X window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(program_process.pid)],
            capture_output=True, text=True).stdout.split())[0]
        pupil = Session(window, speech, synthesizer_log)

        # 1. The window's name when it gets the focus (the window manager may give it before it is asked).
        subprocess.run(["xdotool", "windowactivate", "--sync", window_id], check=True)
        said = speech.settle()
        pupil.transcript.append(("focus", said))
        print(f"focus: {said}", flush=True)
        pupil.expect(any(text.startswith("Тавролин") for text in said), "on focus Orca did not say «Тавролин»")
        pupil.play()

        window.press("Выход")
        program_process.wait(timeout=screen_reader.TIME_LIMIT)
        if pupil.problems:
            raise Failure("; ".join(pupil.problems))
    finally:
        processes.end_all()
        if os.environ.get("TAVROLIN_KEEP_ORCA_SESSION"):
            print(f"session kept in {root}")
        else:
            shutil.rmtree(root, ignore_errors=True)


def main():
    try:
        run(sys.argv[1])
    except Skip as skip:
        print(f"SKIP: {skip}", file=sys.stderr)
        return SKIP
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
