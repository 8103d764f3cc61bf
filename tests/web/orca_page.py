#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears of the web page: Chromium on a private Xvfb, read by Debian's Orca through
speech-dispatcher and espeak-ng, in the session that tests/a11y/orca_session.py makes for the Qt window.

    orca_page.py <page folder>      (inside dbus-run-session and scripts/with-xvfb.sh)

The page is opened from file:// in a Chromium window with its accessibility on; the keys are clicked through the
DevTools protocol, as a pupil's mouse would. Asserts what Orca says: the page by its name and never a prompt to
translate it, the exercise as a sentence with the comma as a word, every answer as it is typed, each verdict
once, and the new exercise after «Далее». Exits 77 when Orca itself cannot start, saying why."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "a11y"))
import orca_session  # noqa: E402
from orca_session import Failure, Processes, Session, Skip  # noqa: E402
from screen_reader import spoken_number, wait_for  # noqa: E402

from chromium import Chromium  # noqa: E402
from page import Page, product_text  # noqa: E402

# What Chromium says when it offers to translate a page it takes for a foreign one.
TRANSLATE_WORDS = ("перев", "translat")


def sentence(page):
    pr1, pr2 = page.exercise()
    return f"{spoken_number(pr1)} умножить на {spoken_number(pr2)} равно", pr1, pr2


def run(folder):
    root = tempfile.mkdtemp(prefix="tavrolin-orca-page-")
    processes = Processes()
    browser = None
    try:
        env = orca_session.private_environment(root)
        orca_session.start_accessibility_bus(processes, env)
        synthesizer_log = orca_session.start_speech_dispatcher(processes, env, root)
        speech = orca_session.start_orca(processes, env, root)
        processes.start(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the window manager", lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout)

        speech.set_mark()
        browser = Chromium("--force-renderer-accessibility", "--lang=ru", headless=False, env=env)
        page = Page(browser, pathlib.Path(folder).resolve().as_uri() + "/index.html")
        # No AT-SPI window of its own: the page's keys are clicked through the DevTools protocol.
        pupil = Session(None, speech, synthesizer_log)
        said = speech.settle()
        pupil.transcript.append(("page opened", said))
        print(f"page opened: {said}", flush=True)
        exercise, pr1, pr2 = sentence(page)
        pupil.expect(any("Тавролин" in text for text in said), "Orca did not name the page «Тавролин»")
        pupil.expect(any(exercise in text for text in said),
                     f"Orca did not read the exercise {exercise!r} when the page opened")

        right = product_text(pr1, pr2)
        typed = ""
        for character in right:
            typed += character
            said = pupil.step(f"press {character!r}", lambda: page.type(character))
            pupil.expect(any(spoken_number(typed) in text for text in said),
                         f"after {character!r} Orca did not say the answer {spoken_number(typed)!r}")
        for expected, act in (("верно", lambda: None), ("ошибка", lambda: page.type("1"))):
            act()
            said = pupil.step(f"check, expecting {expected!r}", page.check)
            pupil.expect(sum(expected in text for text in said) == 1, f"Orca did not say {expected!r} once: {said}")

        said = pupil.step("«Далее»", lambda: page.click("Sbtn_dal"))
        exercise, _, _ = sentence(page)
        pupil.expect(any(exercise in text for text in said), f"after «Далее» Orca did not read {exercise!r}")
        heard = [text for _, utterances in pupil.transcript for text in utterances]
        pupil.expect(not any(word in text.lower() for text in heard for word in TRANSLATE_WORDS),
                     "Orca read a prompt to translate the page")
        if pupil.problems:
            raise Failure("; ".join(pupil.problems))
    finally:
        if browser is not None:
            browser.close()
        processes.end_all()
        shutil.rmtree(root, ignore_errors=True)


def main():
    try:
        run(sys.argv[1])
    except Skip as skip:
        print(f"SKIP: {skip}", file=sys.stderr)
        return 77
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
