# SPDX-License-Identifier: GPL-3.0-or-later
"""Headless Chromium driven through the DevTools protocol: one browser, one tab, real mouse and key events."""
import json
import os
import shutil
import subprocess
import time

import websocket

from browser import BrowserProcess


class Chromium:
    def __init__(self, *flags, headless=True, env=None):
        binary = shutil.which("chromium") or shutil.which("chromium-browser")
        if binary is None:
            raise RuntimeError("no chromium on PATH")
        self.browser = None
        self.process = BrowserProcess("tavrolin-web-")
        profile = self.process.profile
        args = [binary, *(["--headless"] if headless else []), "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                "--remote-debugging-port=0", "--window-size=600,700", *flags, "about:blank"]
        # Chromium's sandbox refuses to run as root.
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        chromium = self.process.start(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not (os.path.exists(port_file) and len(open(port_file).read().split("\n")) >= 2):
            if time.monotonic() > deadline or chromium.poll() is not None:
                self.close()
                raise RuntimeError("chromium gave no DevTools port")
            time.sleep(0.05)
        port, path = open(port_file).read().split("\n")[:2]
        self.browser = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", suppress_origin=True)
        self.next_id = 0
        self.events = []
        target = self.call("Target.createTarget", url="about:blank", session=None)["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True, session=None)["sessionId"]
        for domain in ("Page", "Runtime", "Network", "Accessibility"):
            self.call(domain + ".enable")

    def call(self, method, session="", **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session is not None:
            message["sessionId"] = session or self.session
        self.browser.send(json.dumps(message))
        while True:
            reply = json.loads(self.browser.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]
            if "method" in reply:
                self.events.append(reply)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=10):
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except RuntimeError:  # the document is being replaced
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"still not so after {timeout} s: {expression}")
            time.sleep(0.02)

    def requested(self):
        """Every URL the page has asked for so far."""
        self.evaluate("0")  # collects the events that came before
        return [e["params"]["request"]["url"] for e in self.events if e["method"] == "Network.requestWillBeSent"]

    # The pointer, as a pupil's mouse: presses, moves and releases at page coordinates.
    def mouse(self, kind, x, y, button="none", buttons=0, clicks=0):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, buttons=buttons,
                  clickCount=clicks)

    def key(self, key, code, text="", key_code=0):
        for kind in ("keyDown", "keyUp"):
            params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code}
            if text and kind == "keyDown":
                params["text"] = text
            self.call("Input.dispatchKeyEvent", **params)

    def close(self):
        if self.browser is not None:
            self.browser.close()
        self.process.stop()
