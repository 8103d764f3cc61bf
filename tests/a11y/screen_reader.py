#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader meets: the program on a real AT-SPI bus, read and driven only through it.

Run inside a private session bus and X server (dbus-run-session, scripts/with-xvfb.sh), with the program's
path as the one argument. Starts the accessibility bus, then the program; checks that the window is a frame
whose children are the controls in reading order, with their spoken names and without the picture and the
frame; types the product of the factors it reads with the keys' own "Press" action and finds the answer and
the verdict shown as notifications; asks what lies under the pointer at a few controls, as a screen reader's
mouse review does. What a screen reader then says is a11y.orca's to check.
"""

import os
import re
import subprocess
import sys
import time
from decimal import Decimal

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

TIME_LIMIT = 20.0  # seconds for any one thing to happen


class Failure(Exception):
    pass


def pump():
    while GLib.MainContext.default().iteration(False):
        pass


def wait_for(what, probe):
    """Polls probe (pumping AT-SPI events between tries) until it gives something true."""
    deadline = time.monotonic() + TIME_LIMIT
    while True:
        pump()
        try:
            value = probe()
        except GLib.Error:
            value = None  # the object is not there yet
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.02)


def call(bus, name, path, interface, method, arguments=None):
    reply = bus.call_sync(name, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE, -1, None)
    return reply.unpack()[0]


def has_owner(bus, name):
    return call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                GLib.Variant("(s)", (name,)))


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def spoken_number(text):
    """A number as readers are given it: the comma as the key's own name, «3 запятая 10»."""
    return " ".join(text.replace(",", " запятая ").split())


def written_number(name):
    """The number in a spoken or shown name, in written form: «3 запятая 10» and «3,10» give 3,10."""
    match = re.search(r"(\d+)(?:,| запятая )(\d+)", name)
    return f"{match.group(1)},{match.group(2)}" if match else None


def product_text(left, right):
    """The exact product of two decimal-comma texts, in shortest form with a comma: 3,50 and 2,3 give 8,05."""
    product = Decimal(left.replace(",", ".")) * Decimal(right.replace(",", "."))
    text = format(product.normalize(), "f")
    return text.replace(".", ",")


class Window:
    """The program's window as AT-SPI shows it."""

    def __init__(self, frame):
        self.frame = frame
        self.controls = children(frame)

    def labels(self):
        return [c for c in self.controls if c.getRole() == pyatspi.ROLE_LABEL]

    def key(self, name):
        found = [c for c in self.controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c.name == name]
        if len(found) != 1:
            raise Failure(f"no key named {name!r}")
        return found[0]

    def press(self, name):
        action = self.key(name).queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            raise Failure(f"the key {name!r} offers {names}, not Press")
        action.doAction(names.index("Press"))


def key_name(character):
    return "запятая" if character == "," else character


def showing(accessible):
    states = accessible.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


# The window's children as readers meet them, top to bottom and each row left to right: role and name.
NUMBER = r"\d+ запятая \d+"
READING_ORDER = [
    ("label", "Тавролин"),
    ("label", NUMBER), ("label", "умножить на"), ("label", NUMBER + " равно"), ("notification", ""),
    ("push button", "Проверка"), ("notification", ""), ("push button", "Далее"),
    ("label", "выбор ответа"),
    ("push button", "7"), ("push button", "8"), ("push button", "9"),
    ("push button", "4"), ("push button", "5"), ("push button", "6"),
    ("push button", "1"), ("push button", "2"), ("push button", "3"),
    ("push button", "0"), ("push button", "запятая"), ("push button", "стереть"), ("push button", "Выход"),
]


def run(program):
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program_process = subprocess.Popen([program], env=environment)
    try:
        def find_window():
            for application in children(pyatspi.Registry.getDesktop(0)):
                if application.get_process_id() == program_process.pid:
                    frames = [f for f in children(application) if f.name == "Тавролин"]
                    # The window shows once all its controls exist.
                    if frames and frames[0].childCount > 0:
                        return Window(frames[0])
            return None

        window = wait_for("the window named Тавролин", find_window)
        if window.frame.getRoleName() != "frame":
            raise Failure(f"the window is a {window.frame.getRoleName()!r}, not a frame")
        found = [(c.getRoleName(), c.name) for c in window.controls]
        if len(found) != len(READING_ORDER) or not all(
                role == expected_role and re.fullmatch(expected_name, name)
                for (role, name), (expected_role, expected_name) in zip(found, READING_ORDER)):
            raise Failure(f"the window's children read {found}")
        heading, first_factor, sign, second_factor, answer, _, verdict = window.controls[:7]
        if showing(answer) or showing(verdict):
            raise Failure("the empty answer or verdict is offered to readers")

        first, second = written_number(first_factor.name), written_number(second_factor.name)
        right = product_text(first, second)
        print(f"exercise {first} . {second} = {right}")
        typed = ""
        for character in right:
            typed += character
            # A key's Press is an animated click, so the next one waits for the answer to change.
            window.press(key_name(character))
            wait_for(f"the answer {spoken_number(typed)!r}", lambda: answer.name == spoken_number(typed))
        wait_for("the answer offered to readers", lambda: showing(answer))
        window.press("Проверка")
        wait_for("the verdict «верно»", lambda: verdict.name == "верно" and showing(verdict))

        # Mouse review: what the window reports under the centre of each of these is that control itself. The
        # sign's label stands higher than the digits, and readers are given it on their line.
        for control in (heading, first_factor, sign, second_factor, answer, verdict, window.key("запятая")):
            box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if control in (sign, second_factor, answer):
                row = first_factor.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                if (box.y, box.height) != (row.y, row.height):
                    raise Failure(f"{control.name!r} is given at {box}, off the first factor's line {row}")
            centre = (box.x + box.width // 2, box.y + box.height // 2)
            hit = window.frame.queryComponent().getAccessibleAtPoint(*centre, pyatspi.DESKTOP_COORDS)
            if hit is None or (hit.getRoleName(), hit.name) != (control.getRoleName(), control.name):
                found = (hit.getRoleName(), hit.name) if hit else None
                raise Failure(f"at {centre}, over {control.name!r}, the window reports {found}")

        window.press("Выход")
        status = program_process.wait(timeout=TIME_LIMIT)
        if status != 0:
            raise Failure(f"the program exited with status {status} after Выход")
    finally:
        if program_process.poll() is None:
            program_process.kill()
            program_process.wait()


def main():
    program = sys.argv[1]
    started = []
    try:
        # The accessibility bus and its registry, each waited for, so that nobody has D-Bus start a second
        # one that this script would not stop.
        started.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"]))
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        wait_for("the accessibility bus", lambda: has_owner(session, "org.a11y.Bus"))
        address = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")
        started.append(subprocess.Popen(["/usr/libexec/at-spi2-registryd"],
                                        env=dict(os.environ, AT_SPI_BUS_ADDRESS=address)))
        accessibility = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        wait_for("the registry", lambda: has_owner(accessibility, "org.a11y.atspi.Registry"))
        run(program)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        for process in reversed(started):
            process.terminate()
            process.wait()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
