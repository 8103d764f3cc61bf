#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's scenarios against the web page in headless Chromium, one per run:
    page_test.py <scenario> <page folder>      (page_test.py --list names them)
The page is opened from file://, as a teacher's folder is; the scenario "served" opens it from a local static
server instead. Keys are clicked with the mouse at their places; what the page shows is read from its drawn
texts and colours; what a reader hears is read from the browser's accessibility tree."""
import base64
import pathlib
import struct
import sys
import zlib

import policy
from chromium import Chromium
from page import (FONTS_NOT_LOADED, GREEN, RED, RIGHT, WRONG, Page, fitted, product_text, row_follows_widths,
                  serve)

SCENARIOS = {}


def scenario(f):
    SCENARIOS[f.__name__] = f
    return f


def expect(what, got, wanted):
    if got != wanted:
        raise AssertionError(f"{what}: {got!r}, not {wanted!r}")


def only_from(browser, origin):
    """Every request the page made went to its own folder or was inline data, none to another host; each
    face it sets text in loaded; its policy blocked nothing, and nothing wrote an error to the console."""
    for url in browser.requested():
        if not (url.startswith(origin) or url.startswith("data:")):
            raise AssertionError(f"the page asked for {url}, outside {origin}")
    expect("faces not loaded", browser.evaluate(FONTS_NOT_LOADED), [])
    expect("errors and policy violations", policy.chromium_violations(browser), [])


def right_product(browser, page, origin):
    pr1, pr2 = page.exercise()
    answer = product_text(pr1, pr2)
    page.type(answer)
    expect("answer typed", page.state()["answer"], answer)
    s = page.check()
    expect("verdict of the right product", (s["verdict"], s["colour"]), (RIGHT, GREEN))
    page.type("1")
    expect("verdict after one digit more", page.state()["verdict"], "")
    s = page.check()
    expect("verdict of one digit more", (s["verdict"], s["colour"]), (WRONG, RED))
    page.click("SB_bs")
    s = page.check()
    expect("verdict once taken back", (s["verdict"], s["colour"]), (RIGHT, GREEN))
    only_from(browser, origin)


# The pupil reads the exercise and types its exact product: green «верно»; one digit more, red «ошибка»;
# taken back, green again. The page asks for nothing beyond its own folder, its faces load, and nothing is
# blocked or fails, also where nothing is to be installed or kept offline.
@scenario
def right(browser, page, origin):
    right_product(browser, page, origin)


# The same from a static web server on this machine, where the page also registers its service worker.
@scenario
def served(browser, page, origin):
    browser.wait_for("navigator.serviceWorker.getRegistration().then((r) => r !== undefined && r.active !== null)")
    right_product(browser, page, origin)


# A wrong answer shows red «ошибка»; any key of the keypad blanks the verdict line again; the keyboard
# types nothing, whether the page or a key has the focus, while Enter and Space still press a focused key.
@scenario
def verdict(browser, page, origin):
    for key in ("SB5", "SB_zpt", "SB_bs"):
        s = page.check()
        expect("verdict of a wrong answer", (s["verdict"], s["colour"]), (WRONG, RED))
        page.click(key)
        expect(f"verdict after {key}", page.state()["verdict"], "")
    before = page.state()
    for focused in ("document.activeElement.blur()", "document.getElementById('SB7').focus()"):
        browser.evaluate(focused)
        for key, code, text, key_code in (("5", "Digit5", "5", 53), (",", "Comma", ",", 188),
                                          ("Backspace", "Backspace", "", 8), ("8", "Numpad8", "8", 104)):
            browser.key(key, code, text, key_code)
        expect(f"after typing ({focused})", page.state(), before)
    browser.key("Enter", "Enter", "\r", 13)
    browser.key(" ", "Space", " ", 32)
    expect("answer after Enter and Space on «7»", page.state()["answer"], before["answer"] + "77")


# Each digit key types its digit at the right end; the comma never first and never twice; backspace takes
# the last character, and nothing from an empty answer.
@scenario
def keypad(browser, page, origin):
    page.type("0123456789")
    expect("every digit", page.state()["answer"], "0123456789")
    for _ in range(10):
        page.click("SB_bs")
    steps = [("SB_bs", ""), ("SB_zpt", ""), ("SB3", "3"), ("SB_zpt", "3,"), ("SB_zpt", "3,"), ("SB1", "3,1"),
             ("SB_zpt", "3,1"), ("SB0", "3,10"), ("SB_bs", "3,1"), ("SB_bs", "3,"), ("SB_bs", "3"),
             ("SB_zpt", "3,"), ("SB_bs", "3"), ("SB_bs", ""), ("SB_bs", "")]
    for key, answer in steps:
        page.click(key)
        expect(f"answer after {key}", page.state()["answer"], answer)


# A key clicks when the left button goes down and up on it, also after leaving it and coming back, and also
# with a right click in between; not when released elsewhere, not with the right button; a double click is
# two clicks. Its face: normal away, hot under the pointer, pressed while held inside, normal when dragged
# off. No mouse click leaves a focus mark.
@scenario
def mouse(browser, page, origin):
    answer = lambda: page.state()["answer"]
    off = page.centre("Label7")
    page.click("SB1")
    expect("a click", answer(), "1")
    x, y = page.centre("SB2")
    page.press(x, y)
    browser.mouse("mouseMoved", *off, buttons=1)
    page.release(*off)
    expect("released off the key", answer(), "1")
    x, y = page.centre("SB3")
    page.press(x, y)
    browser.mouse("mouseMoved", *off, buttons=1)
    browser.mouse("mouseMoved", x, y, buttons=1)
    page.release(x, y)
    expect("dragged off and back", answer(), "13")
    x, y = page.centre("SB4")
    page.press(x, y)
    browser.mouse("mousePressed", x, y, "right", 3, 1)
    browser.mouse("mouseReleased", x, y, "right", 1, 1)
    page.release(x, y)
    expect("a right click inside a left one", answer(), "134")
    x, y = page.centre("SB5")
    browser.mouse("mousePressed", x, y, "right", 2, 1)
    browser.mouse("mouseReleased", x, y, "right", 0, 1)
    expect("a right click", answer(), "134")
    x, y = page.centre("SB6")
    page.press(x, y, 1)
    page.release(x, y, 1)
    page.press(x, y, 2)
    page.release(x, y, 2)
    expect("a double click", answer(), "13466")

    x, y = page.centre("SB7")
    browser.mouse("mouseMoved", *off)
    normal = page.face("SB7")
    browser.mouse("mouseMoved", x, y)
    hot = page.face("SB7")
    page.press(x, y)
    pressed = page.face("SB7")
    if len({normal, hot, pressed}) != 3:
        raise AssertionError(f"faces normal {normal}, hot {hot}, pressed {pressed} are not three")
    browser.mouse("mouseMoved", *off, buttons=1)
    expect("face dragged off", page.face("SB7"), normal)
    browser.mouse("mouseMoved", x, y, buttons=1)
    expect("face back on", page.face("SB7"), pressed)
    page.release(x, y)
    expect("face released", page.face("SB7"), hot)
    expect("the click", answer(), "134667")
    expect("a focus mark", browser.evaluate("document.querySelector(':focus-visible') === null"), True)


ENDED = """(() => {
  const shown = (id) => document.getElementById(id).getClientRects().length > 0;
  // «Начать заново» on one line inside its button.
  const fits = () => {
    const again = document.getElementById('again'), range = document.createRange();
    range.selectNodeContents(again);
    const lines = range.getClientRects(), box = again.getBoundingClientRect();
    return lines.length === 1 && lines[0].left >= box.left && lines[0].right <= box.right &&
      lines[0].top >= box.top && lines[0].bottom <= box.bottom;
  };
  return {text: shown('ended') ? document.querySelector('#ended p').textContent : null,
          caption: shown('ended') ? fits() : null,
          keys: ['SB7', 'SpeedButton1', 'Sbtn_dal', 'SpeedButton2', 'L_pr1'].some(shown),
          focus: document.activeElement.id};
})()"""


def expect_ended(browser, how):
    expect(f"the page after {how}", browser.evaluate(ENDED),
           {"text": "Работа окончена.", "caption": True, "keys": False, "focus": "again"})


# Escape, with or without a key focused, does what «Выход» does: the drill ends in the page and says so,
# and «Начать заново» starts a new drill.
@scenario
def escape(browser, page, origin):
    browser.key("Escape", "Escape", "", 27)
    expect_ended(browser, "Escape")
    browser.key("Escape", "Escape", "", 27)
    expect_ended(browser, "Escape again")
    browser.evaluate("document.getElementById('Form1').dataset.old = ''")
    page.click("again")
    browser.wait_for("(({dataset}) => 'ready' in dataset && !('old' in dataset))(document.getElementById('Form1'))")
    expect("the page started again", browser.evaluate(ENDED), {"text": None, "caption": None, "keys": True, "focus": ""})
    page.exercise()
    browser.evaluate("document.getElementById('SB7').focus()")
    browser.key("Escape", "Escape", "", 27)
    expect_ended(browser, "Escape on a focused key")
    page = Page(browser, origin + "index.html")
    page.click("SpeedButton2")
    expect_ended(browser, "«Выход»")


def spoken(number):
    return number.replace(",", " запятая ").replace("  ", " ").strip()


def ax_tree(browser):
    """The accessibility tree in document order as dicts of role, name, live and parent, ignored nodes left
    out."""
    nodes = browser.call("Accessibility.getFullAXTree")["nodes"]
    by_id = {n["nodeId"]: n for n in nodes}
    role = lambda n: n.get("role", {}).get("value", "")
    out = []

    def visit(n, parent):
        if not n.get("ignored"):
            props = {p["name"]: p["value"].get("value") for p in n.get("properties", [])}
            out.append({"id": n["nodeId"], "role": role(n), "name": n.get("name", {}).get("value", ""),
                        "live": props.get("live"), "parent": role(parent), "parentId": parent.get("nodeId")})
            parent = n
        for child in n.get("childIds", []):
            if child in by_id:
                visit(by_id[child], parent)

    visit(next(n for n in nodes if "parentId" not in n), {})
    return out


def settled_tree(browser, check):
    """The tree once check(tree) holds (the browser updates it a moment after the page changes), or the last
    one."""
    for _ in range(50):
        tree = ax_tree(browser)
        if check(tree):
            break
        browser.evaluate("new Promise((done) => setTimeout(done, 20))")
    return tree


def live_regions(tree):
    """Each live region's politeness and the texts within it."""
    regions = {}
    for n in tree:
        if n["live"]:
            regions[n["id"]] = (n["live"], [])
    parents = {n["id"]: n["parentId"] for n in tree}
    for n in tree:
        if n["role"] == "StaticText":
            p = n["parentId"]
            while p is not None and p not in regions:
                p = parents.get(p)
            if p is not None:
                regions[p][1].append(n["name"])
    return [(live, " ".join(texts)) for live, texts in regions.values()]


# A reader meets the controls in reading order with the names the windows give them: the exercise as one
# sentence with the comma as a word, the keys by their captions but «запятая» and «стереть». The exercise,
# the answer and the verdict are live regions; the characters the names replace are not offered at all; the
# page says it is Russian and not to be translated.
@scenario
def accessibility(browser, page, origin):
    pr1, pr2 = page.exercise()
    page.type("12,5")
    page.check()
    tree = settled_tree(browser, lambda tree: any(n["name"] == WRONG for n in tree))
    root = [n for n in tree if n["role"] == "RootWebArea"]
    expect("the page's name", root[0]["name"], "Тавролин")
    read = [n["name"] for n in tree
            if n["role"] == "button" or (n["role"] == "StaticText" and n["parent"] != "button")]
    wanted = ["Тавролин", f"{spoken(pr1)} умножить на {spoken(pr2)} равно", "12 запятая 5", "Проверка",
              WRONG, "Далее", "выбор ответа", "7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "запятая",
              "стереть", "Выход"]
    expect("names in reading order", read, wanted)
    roles = {n["name"]: n["role"] for n in tree if n["role"] == "button"}
    expect("keys as buttons", sorted(roles), sorted(wanted[3:4] + wanted[5:6] + wanted[7:]))
    expect("live regions", live_regions(tree),
           [("polite", f"{spoken(pr1)} умножить на {spoken(pr2)} равно"), ("polite", "12 запятая 5"),
            ("polite", WRONG)])
    for n in tree:
        for hidden in (",", "BSpase", " . ", "Form1"):
            if hidden in n["name"]:
                raise AssertionError(f"a reader is offered {n['name']!r} ({n['role']})")
    expect("language", browser.evaluate(
        "[document.documentElement.lang, document.documentElement.getAttribute('translate')]"), ["ru", "no"])


# «Далее» puts a new exercise in the exercise's live region, as one sentence, and blanks the answer and the
# verdict.
@scenario
def next_announced(browser, page, origin):
    first = page.exercise()
    page.type("7")
    page.check()
    for _ in range(5):  # the same exercise may be drawn twice in a row
        page.click("Sbtn_dal")
        pr1, pr2 = page.exercise()
        if (pr1, pr2) != first:
            break
    else:
        raise AssertionError(f"«Далее» shows {first} again and again")
    s = page.state()
    expect("answer and verdict after «Далее»", (s["answer"], s["verdict"]), ("", ""))
    wanted = [("polite", f"{spoken(pr1)} умножить на {spoken(pr2)} равно"), ("polite", ""), ("polite", "")]
    expect("live regions", live_regions(settled_tree(browser, lambda tree: live_regions(tree) == wanted)),
           wanted)


# After each «Далее» the sign, the second factor and the answer stand where the text before them ends, also
# after exercises whose factors differ in width.
@scenario
def row(browser, page, origin):
    row_follows_widths(browser.evaluate, page.click)


def paeth(a, b, c):
    p = a + b - c
    return a if abs(p - a) <= min(abs(p - b), abs(p - c)) else b if abs(p - b) <= abs(p - c) else c


def pixels(browser, x, y, width, height):
    """The device pixels that the page shows in a box of CSS pixels, as rows of (r, g, b): Chromium's PNG of
    it, 8-bit RGB or RGBA, unfiltered here."""
    shot = browser.call("Page.captureScreenshot", format="png",
                        clip={"x": x, "y": y, "width": width, "height": height, "scale": 1})
    data = base64.b64decode(shot["data"])
    chunks, at = {}, 8
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + size]
        at += 12 + size
    w, h, _, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    step = {2: 3, 6: 4}[colour]
    raw, stride = zlib.decompress(chunks[b"IDAT"]), w * step
    rows, prev = [], bytearray(stride)
    for r in range(h):
        kind, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a, b, c = (line[i - step] if i >= step else 0), prev[i], (prev[i - step] if i >= step else 0)
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, step)])
        prev = line
    return rows


FRAME_PEN, WHITE = (0x80, 0x80, 0x80), (0xFF, 0xFF, 0xFF)


# At every screen from 320 × 320 to a 4K board, either way up, at 1, 2 and 3 device pixels to the pixel, the
# whole form shows as large as it fits, centred, after each change of size as at the start (fitted); and the
# frame's line is crisp, in the pen's grey with nothing between it and the white.
@scenario
def fit(browser, page, origin):
    screens = [(1920, 1080, 1), (1366, 768, 1), (1024, 768, 1), (768, 1024, 1), (390, 844, 3), (844, 390, 3),
               (320, 320, 1), (3840, 2160, 1), (1024, 768, 2), (393, 612, 1), (500, 1200, 2)]
    for width, height, ratio in screens:
        browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                     mobile=False)
        left, top, w, h = fitted(browser.evaluate, width, height, ratio)
        # Down the middle of the frame's top edge: white, then the pen's grey, then white, with no blend.
        scale = w / 393
        column = [p[0] for p in pixels(browser, left + (16 + 361 / 2) * scale, top + 114 * scale, 1 / ratio,
                                       12 * scale)]
        shades = [p for i, p in enumerate(column) if i == 0 or p != column[i - 1]]
        expect(f"the frame's top edge at {width} x {height} x {ratio}", shades, [WHITE, FRAME_PEN, WHITE])
    browser.call("Emulation.clearDeviceMetricsOverride")


def finger(browser, kind, *points):
    browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=[{"x": x, "y": y} for x, y in points])


def face_pixel(browser, id):
    """A pixel of the key's face, away from its caption and its border."""
    x, y = browser.evaluate(f"(() => {{ const r = document.getElementById('{id}').getBoundingClientRect();"
                            " return [r.left + 4, r.top + 4]; })()")
    return pixels(browser, x, y, 1, 1)[0][0]


# A finger on a phone's screen does what the mouse does: a key looks pressed while the finger holds it and
# normal once lifted (not hot, as no pointer is over it); it types when the finger lifts on it, also after a
# long press, and nothing when the finger slides off; two quick taps type two digits, with no zoom; a long
# press on a key or a text starts no selection, and no menu opens there, nor on a right click.
@scenario
def touch(browser, page, origin):
    browser.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    page = Page(browser, origin + "index.html")
    fitted(browser.evaluate, 390, 844, 3)
    browser.evaluate("""(() => { window.asked = []; for (const kind of ['selectstart', 'contextmenu'])
      addEventListener(kind, (event) => asked.push(kind + (event.defaultPrevented ? ' refused' : ''))); })()""")
    answer = lambda: page.state()["answer"]
    normal = face_pixel(browser, "SB7")
    x, y = page.centre("SB7")
    finger(browser, "touchStart", (x, y))
    pressed = face_pixel(browser, "SB7")
    expect("the face held, against the mouse's pressed face", pressed, (0xCC, 0xE4, 0xF7))
    expect("typed while held", answer(), "")
    finger(browser, "touchEnd")
    expect("lifted on the key", answer(), "7")
    expect("the face lifted", face_pixel(browser, "SB7"), normal)

    x, y = page.centre("SB8")
    off = page.centre("Label7")
    finger(browser, "touchStart", (x, y))
    for i in range(1, 11):
        finger(browser, "touchMove", (x + (off[0] - x) * i / 10, y + (off[1] - y) * i / 10))
    expect("the face slid off", face_pixel(browser, "SB8"), normal)
    finger(browser, "touchEnd")
    expect("slid off the key", answer(), "7")

    x, y = page.centre("SB9")
    for _ in range(2):
        finger(browser, "touchStart", (x, y))
        finger(browser, "touchEnd")
    expect("two quick taps", answer(), "799")
    expect("zoomed by two taps", browser.evaluate("visualViewport.scale"), 1)

    for id in ("SB1", "Label7", "L_pr1", "Label1"):
        x, y = page.centre(id)
        finger(browser, "touchStart", (x, y))
        browser.evaluate("new Promise((done) => setTimeout(done, 1000))")
        if id == "SB1":
            expect("the face in a long press", face_pixel(browser, "SB1"), pressed)
        finger(browser, "touchEnd")
    expect("a long press on «1» and on texts", answer(), "7991")
    x, y = page.centre("SB2")
    browser.mouse("mousePressed", x, y, "right", 2, 1)
    browser.mouse("mouseReleased", x, y, "right", 0, 1)
    expect("selection", browser.evaluate("getSelection().toString()"), "")
    asked = browser.evaluate("asked")
    if not asked or any(a != "contextmenu refused" for a in asked):
        raise AssertionError(f"a long press or a right click started a selection or a menu: {asked}")


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(SCENARIOS))
        return 0
    name, folder = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
    server = None
    if name == "served":
        server, origin = serve(folder)
    else:
        origin = folder.as_uri() + "/"
    browser = Chromium()
    try:
        policy.watch_chromium(browser)
        page = Page(browser, origin + "index.html")
        SCENARIOS[name](browser, page, origin)
    except Exception:
        # Often the cause: a script, style or file the policy blocked.
        print("errors and policy violations:", policy.chromium_violations(browser), file=sys.stderr)
        raise
    finally:
        browser.close()
        if server is not None:
            server.shutdown()
    print(f"web.{name}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
