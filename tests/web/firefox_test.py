#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The main scenario in Firefox, the page opened from file://: the pupil reads the exercise and types its
exact product with the mouse, and sees green «верно»; one digit more, red «ошибка». The faces load. Then
after each «Далее» the exercise row stands where its texts' widths put it, and the form fits a board, a
tablet and a phone, each way up. The page's policy blocks nothing, there and served from this machine, where the
page registers its service worker.
    firefox_test.py <page folder>"""
import functools
import http.server
import pathlib
import sys
import threading
import time

import policy
from firefox import Firefox
from page import FONTS_NOT_LOADED, GREEN, KEYS, READ_STATE, RED, RIGHT, WRONG, fitted, product_text, row_follows_widths


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    folder = pathlib.Path(sys.argv[1]).resolve()
    browser = Firefox()
    try:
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
        row_follows_widths(browser.evaluate, click)
        for width, height, ratio in ((1920, 1080, 1), (1024, 768, 1), (768, 1024, 1), (390, 844, 3), (844, 390, 3),
                                     (320, 320, 1), (393, 612, 1)):
            browser.call("browsingContext.setViewport", context=browser.context,
                         viewport={"width": width, "height": height}, devicePixelRatio=ratio)
            fitted(browser.evaluate, width, height, ratio)

        violations = browser.evaluate(policy.VIOLATIONS)
        if violations:
            raise AssertionError(f"the page's policy blocked: {violations}")

        # Served from this machine, the page also registers its service worker, which the policy allows.
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=str(folder)))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        browser.navigate(f"http://127.0.0.1:{server.server_address[1]}/index.html")
        deadline = time.monotonic() + 30
        while not browser.evaluate("navigator.serviceWorker.getRegistration().then((r) => r?.active != null)"):
            if time.monotonic() > deadline:
                raise AssertionError(f"no service worker; the page's policy blocked: {browser.evaluate(policy.VIOLATIONS)}")
            time.sleep(0.05)
        violations = browser.evaluate(policy.VIOLATIONS)
        server.shutdown()
        if violations:
            raise AssertionError(f"served, the page's policy blocked: {violations}")
    finally:
        browser.close()
    print("web.firefox.right: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
