#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader meets: the program on a real AT-SPI bus, read and driven only through it.

Run inside a private session bus and X server (dbus-run-session, scripts/with-xvfb.sh), with the program's
path as the one argument. Starts the accessibility bus, then the program; finds the heading, the exercise and
the keypad's label by their text, types the product of the factors it reads with the keys' own "Press"
action, and expects "верно" on the status line, then "ошибка" for a wrong answer, each announced by a
name-change event. Asks what lies under the pointer at a few controls, as a screen reader's mouse review
does.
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

    def label(self, pattern):
        found = [c for c in self.labels() if re.fullmatch(pattern, c.name)]
        if len(found) != 1:
            raise Failure(f"{len(found)} labels read {pattern!r}: {[c.name for c in self.labels()]}")
        return found[0]

    def status_line(self):
        found = [c for c in self.controls if c.getRole() == pyatspi.ROLE_STATUS_BAR]
        if len(found) != 1:
            raise Failure(f"{len(found)} status bars")
        return found[0]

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


def run(program):
    events = []  # (role, name) of every label or status line whose name-change event arrived

    def on_name_change(event):
        events.append((event.source.getRole(), event.source.name))

    # Registered before the program starts, so that its bridge knows from the start that someone listens.
    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")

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

        heading = window.label("Тавролин")
        window.label("выбор ответа")
        window.label(r" \. ")
        first_factor = window.label(r"\d+,\d+")
        first = first_factor.name
        second = re.fullmatch(r"(\d+,\d+) = ", window.label(r"\d+,\d+ = ").name).group(1)
        # Before any typing, the answer is the one label that reads nothing.
        answer = window.label("")
        verdict = window.status_line()
        if verdict.name != "":
            raise Failure(f"the verdict line reads {verdict.name!r} at start")
        # Mouse review: what the window reports under the centre of each of these is that control itself.
        for control in (heading, first_factor, answer, verdict, window.key("запятая")):
            box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            centre = (box.x + box.width // 2, box.y + box.height // 2)
            hit = window.frame.queryComponent().getAccessibleAtPoint(*centre, pyatspi.DESKTOP_COORDS)
            if hit is None or (hit.getRoleName(), hit.name) != (control.getRoleName(), control.name):
                found = (hit.getRoleName(), hit.name) if hit else None
                raise Failure(f"at {centre}, over {control.name!r}, the window reports {found}")

        right = product_text(first, second)
        print(f"exercise {first} . {second} = {right}")

        def type_answer(text):
            for character in text:
                before = answer.name
                window.press(key_name(character))
                wait_for(f"the answer {before + character!r}", lambda: answer.name == before + character)

        def status_events():
            return [name for role, name in events if role == pyatspi.ROLE_STATUS_BAR]

        def check(expected):
            seen = len(status_events())
            window.press("Проверка")
            wait_for(f"the verdict {expected!r}", lambda: verdict.name == expected)
            wait_for(f"the status line announcing {expected!r}", lambda: status_events()[seen:] == [expected])

        type_answer(right)
        check("верно")
        if events.count((pyatspi.ROLE_LABEL, right)) != 1:
            raise Failure(f"the answer {right!r} was not announced once: {events}")

        type_answer("1")
        wait_for("the status line announcing its blank", lambda: status_events()[-1] == "")
        check("ошибка")

        # Checking the same answer again changes nothing on the verdict line, so it announces nothing; the
        # backspace after it blanks the line, and that is the next announcement.
        window.press("Проверка")
        window.press("стереть")
        wait_for(f"the answer {right!r} again", lambda: answer.name == right)
        wait_for("the status line announcing its blank", lambda: status_events()[-1] == "")
        if status_events()[-2:] != ["ошибка", ""]:
            raise Failure(f"the status line announced {status_events()}")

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
