#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The main scenario in a browser driven through WebDriver, the page opened from file://: the pupil reads
the exercise and types its exact product with the mouse, and sees green «верно»; one digit more, red
«ошибка». The faces load, and the page's policy blocks nothing. Then after each «Далее» the exercise row stands
where its texts' widths put it, and the form fits a board, a tablet and a phone, each way up. Last, the page's
policy blocks nothing served from this machine either, where the page registers its service worker. Firefox runs
headless; WebKit's MiniBrowser needs an X server (scripts/with-xvfb.sh).
    right_test.py firefox|webkit <page folder>"""
import pathlib
import sys
import time

import policy
from firefox import Firefox
from page import (FONTS_NOT_LOADED, GREEN, KEYS, READ_STATE, RED, RIGHT, WRONG, fitted, product_text,
                  row_follows_widths, serve)
from webkit import WebKit

BROWSERS = {"firefox": Firefox, "webkit": WebKit}
# What the page's policy blocked, as each driver can tell (policy.py): Firefox hears every violation through a
# listener it runs before the page's scripts; WebKitWebDriver runs none, so there it is what was left undone.
BLOCKED = {"firefox": policy.VIOLATIONS, "webkit": policy.BLOCKED}
# The viewports the form is fitted to (width, height, device pixels to the pixel): a board, a tablet and a phone,
# each way up, and back. MiniBrowser has only the screen's ratio, 1, and no window narrower than its toolbar
# (447 px): there a phone is tried on its side only, and a 4K board besides.
SCREENS = {"firefox": ((1920, 1080, 1), (1024, 768, 1), (768, 1024, 1), (390, 844, 3), (844, 390, 3), (320, 320, 1),
                       (393, 612, 1)),
           "webkit": ((3840, 2160, 1), (1920, 1080, 1), (1024, 768, 1), (768, 1024, 1), (844, 390, 1), (1024, 768, 1))}


def main():
    name, folder = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
    browser = BROWSERS[name]()
    try:
        # The engine's version and what it tells pages, for the test's log.
        print(f"{browser.version}: {browser.evaluate('navigator.userAgent')}", flush=True)
        if name == "firefox":
            policy.watch_firefox(browser)
        browser.navigate(folder.as_uri() + "/index.html")
        deadline = time.monotonic() + 30
        while not browser.evaluate("'ready' in document.getElementById('Form1').dataset"):
            if time.monotonic() > deadline:
                raise AssertionError("the page never became ready")
            time.sleep(0.05)

        def click(id):
            x, y = browser.evaluate(f"(() => {{ const r = document.getElementById('{id}').getBoundingClientRect();"
                                    " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
            browser.click_at(x, y)

        s = browser.evaluate(READ_STATE)
        answer = product_text(s["pr1"], s["pr2"][: -len(" = ")])
        for c in answer:
            click(KEYS[c])
        click("SpeedButton1")
        s = browser.evaluate(READ_STATE)
        if (s["answer"], s["verdict"], s["colour"]) != (answer, RIGHT, GREEN):
            raise AssertionError(f"after typing {answer} and checking: {s}")
        click("SB1")
        click("SpeedButton1")
        s = browser.evaluate(READ_STATE)
        if (s["verdict"], s["colour"]) != (WRONG, RED):
            raise AssertionError(f"after one digit more: {s}")
        not_loaded = browser.evaluate(FONTS_NOT_LOADED)
        if not_loaded:
            raise AssertionError(f"faces not loaded from file://: {not_loaded}")
        violations = browser.evaluate(BLOCKED[name])
        if violations:
            raise AssertionError(f"the page's policy blocked: {violations}")
        row_follows_widths(browser.evaluate, click)
        for width, height, ratio in SCREENS[name]:
            browser.set_viewport(width, height, ratio)
            fitted(browser.evaluate, width, height, ratio)

        # Served from this machine, the page also registers its service worker, which the policy allows.
        server, origin = serve(folder)
        browser.navigate(origin + "index.html")
        deadline = time.monotonic() + 30
        while not browser.evaluate("navigator.serviceWorker.getRegistration().then((r) => r?.active != null)"):
            if time.monotonic() > deadline:
                raise AssertionError(f"no service worker; the page's policy blocked: {browser.evaluate(BLOCKED[name])}")
            time.sleep(0.05)
        violations = browser.evaluate(BLOCKED[name])
        server.shutdown()
        if violations:
            raise AssertionError(f"served, the page's policy blocked: {violations}")
    finally:
        browser.close()
    print(f"web.{name}.right: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
