#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page installed and offline, in headless Chromium: served from a static server on this machine, it
registers its service worker, which keeps the page's files under this release's version and drops another
release's cache, not another app's; Chromium finds the page installable. Then the server stops, and the page
reloaded, and the folder's own address, still give a working drill.
    offline_test.py <page folder> <version>"""
import json
import pathlib
import sys

import policy
from chromium import Chromium
from page import Page, QuietHandler, serve
from page_test import expect, right_product

# An icon as the browser decodes it: its width x height.
DECODED = """new Promise((done) => {
  const image = new Image();
  image.onload = () => done(image.naturalWidth + 'x' + image.naturalHeight);
  image.onerror = () => done('not loaded');
  image.src = %s;
})"""


# The page that puts the caches in place before the drill's first visit. It names an icon of its own, so that
# Chromium asks this server for no /favicon.ico, a request that may come late, even once the server has stopped.
SEED = b'<!DOCTYPE html><title>caches</title><link rel="icon" href="data:,">'


class CachesHandler(QuietHandler):
    def do_GET(self):
        if self.path != "/caches.html":
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(SEED)))
        self.end_headers()
        self.wfile.write(SEED)


def main():
    folder, version = pathlib.Path(sys.argv[1]).resolve(), sys.argv[2]
    server, origin = serve(folder, CachesHandler)
    browser = Chromium()
    try:
        policy.watch_chromium(browser)
        # An older release's cache and another app's on the same origin, before the page's first visit.
        browser.call("Page.navigate", url=origin + "caches.html")
        browser.wait_for("document.readyState === 'complete'")
        browser.evaluate("Promise.all(['tavrolin-0.9.0', 'another-app'].map((name) => caches.open(name)))")

        page = Page(browser, origin + "index.html")
        browser.wait_for("navigator.serviceWorker.getRegistration().then((r) => r?.active?.state === 'activated')")
        cache = f"tavrolin-{version}"
        expect("caches once the worker is active", browser.wait_for(
            f"caches.keys().then((names) => names.includes('{cache}') && !names.includes('tavrolin-0.9.0')"
            " && names.sort())"), ["another-app", cache])
        kept = browser.evaluate(f"caches.open('{cache}').then((c) => c.keys()).then((r) => r.map((q) => q.url))")
        for name in ("index.html", "background.jpg", "manifest.webmanifest", "fonts/LiberationSans-Regular.woff2"):
            if origin + name not in kept:
                raise AssertionError(f"{name} not kept: {kept}")

        expect("installability errors", browser.call("Page.getInstallabilityErrors")["installabilityErrors"], [])
        manifest = browser.call("Page.getAppManifest")
        expect("manifest errors", manifest["errors"], [])
        expect("manifest's url", manifest["url"], origin + "manifest.webmanifest")
        icons = manifest["manifest"]["icons"]
        expect("icons as decoded", [browser.evaluate(DECODED % json.dumps(icon["url"])) for icon in icons],
               [icon["sizes"] for icon in icons])

        server.shutdown()
        server.server_close()
        browser.evaluate("document.getElementById('Form1').dataset.old = ''")
        browser.call("Page.reload")
        browser.wait_for("(({dataset}) => 'ready' in dataset && !('old' in dataset))(document.getElementById('Form1'))")
        page.click("Sbtn_dal")
        right_product(browser, page, origin)
        page = Page(browser, origin)
        right_product(browser, page, origin)
        expect("errors and policy violations", policy.chromium_violations(browser), [])
    finally:
        browser.close()
        server.shutdown()
    print("web.offline: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
