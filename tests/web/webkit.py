# SPDX-License-Identifier: GPL-3.0-or-later
"""WebKitGTK's MiniBrowser driven through Debian's WebKitWebDriver (classic WebDriver over HTTP): one window,
script evaluation and real pointer actions. MiniBrowser draws on an X server: run it inside scripts/with-xvfb.sh."""
import glob
import json
import os
import shutil
import socket
import subprocess
import time
import urllib.error
import urllib.request

from browser import BrowserProcess

# The driver's own browser, of the same WebKitGTK API (4.1) as the driver, in Debian's library folder.
MINIBROWSER = "/usr/lib/*/webkit2gtk-4.1/MiniBrowser"
REQUEST_TIMEOUT = 60


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebKit:
    def __init__(self):
        driver = shutil.which("WebKitWebDriver")
        minibrowser = sorted(glob.glob(MINIBROWSER))
        if driver is None or not minibrowser:
            raise RuntimeError(f"no WebKitWebDriver on PATH or no {MINIBROWSER}")
        self.session = None
        self.process = BrowserProcess("tavrolin-web-webkit-")
        profile = self.process.profile
        # MiniBrowser keeps its caches and settings in the profile, never in the user's own folders.
        env = dict(os.environ, **{name: os.path.join(profile, name.lower())
                                  for name in ("XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME")})
        self.log = os.path.join(profile, "driver.log")
        port = free_port()
        self.base = f"http://127.0.0.1:{port}"
        with open(self.log, "w") as log:
            webdriver = self.process.start([driver, f"--port={port}"], stdout=log, stderr=subprocess.STDOUT,
                                           env=env)
        try:
            deadline = time.monotonic() + 30
            while True:
                try:
                    self.request("GET", "/status")
                    break
                except (urllib.error.URLError, ConnectionError):
                    if webdriver.poll() is not None or time.monotonic() > deadline:
                        raise RuntimeError(f"WebKitWebDriver did not start: {self.driver_log()}")
                    time.sleep(0.05)
            # A binary of its own replaces the driver's default arguments too, hence --automation again.
            created = self.request("POST", "/session", {"capabilities": {"alwaysMatch": {
                "webkitgtk:browserOptions": {"binary": minibrowser[0], "args": ["--automation"]}}}})
            self.session = f"/session/{created['sessionId']}"
            self.version = f"WebKitGTK {created['capabilities']['browserVersion']}"
            # A page that hangs fails within the test's own time.
            self.request("POST", self.session + "/timeouts", {"pageLoad": 30000, "script": 30000})
        except BaseException:
            self.close()
            raise

    def request(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=REQUEST_TIMEOUT) as reply:
                return json.load(reply)["value"]
        except urllib.error.HTTPError as error:
            raise RuntimeError(f"{method} {path}: {error.read().decode(errors='replace')}") from None

    def driver_log(self):
        with open(self.log, errors="replace") as log:
            return log.read()[-4000:]

    def navigate(self, url):
        self.request("POST", self.session + "/url", {"url": url})

    def evaluate(self, expression):
        # Returned as JSON text, so that every value comes back as Firefox's evaluate gives it.
        value = self.request("POST", self.session + "/execute/sync", {
            "script": f"return (async () => JSON.stringify(await ({expression})))()", "args": []})
        return None if value is None else json.loads(value)

    def set_viewport(self, width, height, ratio=1):
        """The page's viewport made width × height CSS pixels: the window that much larger than MiniBrowser's
        own toolbar. The ratio of device pixels is the screen's, 1."""
        if ratio != 1:
            raise ValueError(f"MiniBrowser cannot emulate {ratio} device pixels to the pixel")
        toolbar = self.evaluate("[outerWidth - innerWidth, outerHeight - innerHeight]")
        self.request("POST", self.session + "/window/rect",
                     {"width": width + toolbar[0], "height": height + toolbar[1]})
        # The window is resized, and the page told, a moment after the driver answers.
        deadline = time.monotonic() + 10
        while (inner := self.evaluate("[innerWidth, innerHeight]")) != [width, height]:
            if time.monotonic() > deadline:
                raise RuntimeError(f"MiniBrowser's viewport is {inner}, not {width} x {height}")
            time.sleep(0.02)

    def click_at(self, x, y):
        self.request("POST", self.session + "/actions", {"actions": [{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)}, {"type": "pointerDown", "button": 0},
                        {"type": "pointerUp", "button": 0}]}]})

    def close(self):
        if self.session is not None:
            try:
                self.request("DELETE", self.session)  # closes MiniBrowser
            except (RuntimeError, OSError):
                pass
            self.session = None
        # The driver waits for further sessions: terminated, with whatever is left of MiniBrowser.
        self.process.stop()
