#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page's weight and its paint times against a bare page, in one run.

    bench/web/page.py [--page DIR] [--runs N]

The page's folder is the emscripten preset's (default build-emscripten/ui/web/page). Its weight is what a
browser fetches, raw and gzipped (gzip -9, as a static server would send it): the page alone (index.html, the
picture and whatever else it loads but fonts and icons), then with the fonts, then with the fonts and the icons
(icon-*.png: the tab's and an installed page's).
The bare page shows the same picture and sets a line in each of the same fonts, with no script; both are
opened from file:// in one headless Chromium, N times each in turn after a warm-up. Measured from navigation:
the first paint, and the moment the exercise (on the bare page, its text) is drawn with its fonts: two
animation frames after it is in the page. Prints the medians, the ratios of the page to the bare page and
whether each target is met (the weights, and the exercise drawn); exits 1 if one is missed."""
import argparse
import gzip
import os
import pathlib
import shutil
import statistics
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "web"))
from chromium import Chromium  # noqa: E402

WEIGHT_TARGETS = {"without fonts": 28 * 1024, "with fonts and icons": 128 * 1024}  # gzipped bytes
PAINT_TARGET = 1.15  # the page's times over the bare page's

# Run in each document before its own scripts: notes when what it waits for is drawn.
DRAWN = """
window.__drawn = new Promise((done) => {
  const shown = () => { const e = document.querySelector(%s); return e !== null && e.textContent !== ''; };
  const frames = () => document.fonts.ready.then(() =>
    requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now()))));
  const watch = new MutationObserver(() => { if (shown()) { watch.disconnect(); frames(); } });
  watch.observe(document, {subtree: true, childList: true, characterData: true});
});
"""
TIMES = """window.__drawn.then((drawn) => new Promise((done) => {
  const paints = () => performance.getEntriesByType('paint').map((e) => [e.name, e.startTime]);
  const wait = () => paints().length ? done({paints: paints(), drawn}) : setTimeout(wait, 10);
  wait();
}))"""


def bare_page(page, folder):
    """The same picture and a line in each of the page's fonts, no script."""
    shutil.copy(page / "background.jpg", folder)
    shutil.copytree(page / "fonts", folder / "fonts")
    faces = [line for line in (page / "index.html").read_text().splitlines() if line.startswith("@font-face")]
    lines = "".join(f'<p style="font:{"bold " if "bold" in f else ""}24px {f.split(";")[0].split(":")[1]}">'
                    f"12,5 · 3,4 = выбор ответа</p>\n" for f in faces)
    (folder / "index.html").write_text(
        '<!DOCTYPE html>\n<html lang="ru"><head><meta charset="utf-8"><title>bare</title><style>\n'
        + "\n".join(faces) + '\n</style></head><body>\n<img src="background.jpg" alt="" style="position:absolute">\n'
        '<div id="text" style="position:relative">\n' + lines + "</div></body></html>\n")


def weight(page):
    files = sorted(p for p in page.rglob("*") if p.is_file() and p.suffix != ".txt")
    sizes = {p.relative_to(page).as_posix(): (p.stat().st_size, len(gzip.compress(p.read_bytes(), 9))) for p in files}
    return sizes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", default=str(ROOT / "build-emscripten" / "ui" / "web" / "page"))
    parser.add_argument("--runs", type=int, default=40)
    args = parser.parse_args()
    page = pathlib.Path(args.page).resolve()
    missed = False

    sizes = weight(page)
    print("file                               raw B   gzip B")
    for name, (raw, packed) in sizes.items():
        print(f"{name:32} {raw:7} {packed:8}")
    fonts = lambda name: name.startswith("fonts/")
    icons = lambda name: name.startswith("icon-") and name.endswith(".png")
    totals = {"without fonts": [s for n, s in sizes.items() if not fonts(n) and not icons(n)],
              "with fonts": [s for n, s in sizes.items() if not icons(n)],
              "with fonts and icons": list(sizes.values())}
    for what, parts in totals.items():
        raw, packed = sum(r for r, _ in parts), sum(p for _, p in parts)
        target = WEIGHT_TARGETS.get(what)
        verdict = ""
        if target is not None:
            ok = packed <= target
            missed |= not ok
            verdict = f"; target {target} B: {'met' if ok else 'MISSED'}"
        print(f"page {what}: {raw} B raw, {packed} B gzipped{verdict}")

    with tempfile.TemporaryDirectory(prefix="tavrolin-bare-") as bare:
        bare = pathlib.Path(bare)
        bare_page(page, bare)
        browser = Chromium()
        try:
            pages = {"page": (page.as_uri() + "/index.html", "'#L_pr1 .shown'"),
                     "bare": (bare.as_uri() + "/index.html", "'#text'")}
            times = {name: {"paint": [], "drawn": []} for name in pages}
            for run in range(args.runs + 1):
                for name, (url, selector) in pages.items():
                    script = browser.call("Page.addScriptToEvaluateOnNewDocument", source=DRAWN % selector)
                    browser.call("Page.navigate", url=url)
                    browser.wait_for("window.__drawn !== undefined && document.readyState === 'complete'")
                    measured = browser.evaluate(TIMES)
                    browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script["identifier"])
                    browser.call("Page.navigate", url="about:blank")
                    if run > 0:  # the first round warms the browser up
                        paints = dict(measured["paints"])
                        times[name]["paint"].append(paints.get("first-paint", paints.get("first-contentful-paint")))
                        times[name]["drawn"].append(measured["drawn"])
        finally:
            browser.close()

    # The target is the exercise drawn; Chromium gives the first paint here in steps of 4 ms, about a seventh of the
    # bare page's, so its ratio is shown for what it is.
    for metric, label in (("paint", "navigation -> first paint"), ("drawn", "navigation -> exercise drawn")):
        med = {name: statistics.median(times[name][metric]) for name in pages}
        ratio = med["page"] / med["bare"]
        verdict = ""
        if metric == "drawn":
            ok = ratio <= PAINT_TARGET
            missed |= not ok
            verdict = f"; target {PAINT_TARGET}: {'met' if ok else 'MISSED'}"
        print(f"{label}: page {med['page']:.1f} ms, bare page {med['bare']:.1f} ms, ratio {ratio:.2f}{verdict}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
