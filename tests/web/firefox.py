# SPDX-License-Identifier: GPL-3.0-or-later
"""Headless Firefox driven through WebDriver BiDi: one tab, script evaluation and real pointer actions."""
import json
import os
import re
import shutil
import subprocess
import threading
import time

import websocket

from browser import BrowserProcess


class Firefox:
    def __init__(self):
        binary = shutil.which("firefox-esr") or shutil.which("firefox")
        if binary is None:
            raise RuntimeError("no firefox on PATH")
        self.socket = None
        self.process = BrowserProcess("tavrolin-web-firefox-")
        profile = self.process.profile
        # Nothing of its own on the network: no updates, no telemetry, no captive-portal or connectivity checks.
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            for name, value in (("app.update.enabled", "false"), ("network.captive-portal-service.enabled", "false"),
                                ("network.connectivity-service.enabled", "false"),
                                ("toolkit.telemetry.enabled", "false"), ("datareporting.policy.dataSubmissionEnabled", "false"),
                                ("browser.shell.checkDefaultBrowser", "false")):
                prefs.write(f'user_pref("{name}", {value});\n')
        env = dict(os.environ, MOZ_HEADLESS="1")
        firefox = self.process.start([binary, "--headless", "--no-remote", "--profile", profile,
                                      "--remote-debugging-port", "0", "about:blank"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
        url = None
        deadline = time.monotonic() + 60
        for line in firefox.stderr:
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if found:
                url = found.group(1)
                break
            if time.monotonic() > deadline:
                break
        if url is None:
            self.close()
            raise RuntimeError("firefox gave no WebDriver BiDi address")
        # Its further messages are read and dropped, so that it never blocks on a full pipe.
        threading.Thread(target=lambda: [None for _ in firefox.stderr], daemon=True).start()
        self.socket = websocket.create_connection(url.rstrip("/") + "/session", suppress_origin=True)
        self.next_id = 0
        capabilities = self.call("session.new", capabilities={})["capabilities"]
        self.version = f"{capabilities['browserName']} {capabilities['browserVersion']}"
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if reply.get("type") == "error" or "error" in reply:
                    raise RuntimeError(f"{method}: {reply}")
                return reply["result"]

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def evaluate(self, expression):
        result = self.call("script.evaluate", expression=f"(async () => JSON.stringify(await ({expression})))()",
                           target={"context": self.context}, awaitPromise=True)
        if result.get("type") == "exception":
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        value = result["result"].get("value")
        return None if value is None else json.loads(value)

    def set_viewport(self, width, height, ratio):
        self.call("browsingContext.setViewport", context=self.context, viewport={"width": width, "height": height},
                  devicePixelRatio=ratio)

    def click_at(self, x, y):
        self.call("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)}, {"type": "pointerDown", "button": 0},
                        {"type": "pointerUp", "button": 0}]}])

    def close(self):
        asked = False
        if self.socket is not None:
            try:
                self.call("browser.close")
                asked = True
            except Exception:
                pass
            self.socket.close()
        # Once asked to close, it exits by itself.
        self.process.stop(grace=10 if asked else 0)
