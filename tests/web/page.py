# SPDX-License-Identifier: GPL-3.0-or-later
"""The drill's page as a pupil meets it in a browser: the texts shown, the keys at their places."""
import functools
import http.server
import re
import threading
import time
from decimal import Decimal

# What the exercise row and the verdict line show, read from what is drawn (the visible texts), and the
# verdict's colour; read after the page's own pending tasks, as the desktop tests wait for each click.
READ_STATE = """new Promise((done) => setTimeout(() => {
  const shown = (id) => document.querySelector('#' + id + ' .shown').textContent;
  done({pr1: shown('L_pr1'), sign: shown('Lbl_z'), pr2: shown('L_pr2'), answer: shown('L_otv'),
        verdict: shown('L_ver'), colour: getComputedStyle(document.getElementById('L_ver')).color});
}))"""

# Each face the page sets text in, once loaded: the names of those that did not load.
FONTS_NOT_LOADED = """document.fonts.ready.then((fonts) =>
  [...fonts].filter((f) => f.status !== 'loaded').map((f) => f.family + ' ' + f.weight + ' ' + f.status))"""

RED, GREEN = "rgb(255, 0, 0)", "rgb(0, 128, 0)"
RIGHT, WRONG = "верно", "ошибка"
KEYS = {**{d: "SB" + d for d in "0123456789"}, ",": "SB_zpt"}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """A static server's answers, with no line logged for each."""

    def log_message(self, *args):
        pass


def serve(folder, handler=QuietHandler):
    """Serves the folder from this machine's loopback in a thread of its own: the server, and its origin with
    a closing /. server.shutdown() stops it."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def product_text(pr1, pr2):
    """The exact product of two shown factors, as the pupil writes it: no trailing zeros, a comma."""
    product = Decimal(pr1.replace(",", ".")) * Decimal(pr2.replace(",", "."))
    text = format(product.normalize(), "f")
    return text.replace(".", ",")


class Page:
    def __init__(self, browser, url):
        self.browser = browser
        browser.call("Page.navigate", url=url)
        browser.wait_for("document.getElementById('Form1') && 'ready' in document.getElementById('Form1').dataset")

    def state(self):
        return self.browser.evaluate(READ_STATE)

    def centre(self, id):
        box = self.browser.evaluate(
            f"(() => {{ const r = document.getElementById('{id}').getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        return box[0], box[1]

    def face(self, id):
        return self.browser.evaluate(f"getComputedStyle(document.getElementById('{id}')).backgroundColor")

    def press(self, x, y, clicks=1):
        self.browser.mouse("mouseMoved", x, y)
        self.browser.mouse("mousePressed", x, y, "left", 1, clicks)

    def release(self, x, y, clicks=1):
        self.browser.mouse("mouseReleased", x, y, "left", 0, clicks)

    def click(self, id):
        x, y = self.centre(id)
        self.press(x, y)
        self.release(x, y)

    def type(self, text):
        for c in text:
            self.click(KEYS[c])

    def check(self):
        """Clicks «Проверка» and gives the state once its verdict shows."""
        self.click("SpeedButton1")
        return self.state()

    def exercise(self):
        s = self.state()
        assert s["sign"] == " . " and s["pr2"].endswith(" = "), s
        return s["pr1"], s["pr2"][: -len(" = ")]


# Where each label of the exercise row stands, and the width of the text it shows, measured on the text
# itself; read after the page's own pending tasks.
ROW_PLACES = """new Promise((done) => setTimeout(() => done(['L_pr1', 'Lbl_z', 'L_pr2', 'L_otv'].map((id) => {
  const label = document.getElementById(id), shown = label.querySelector('.shown'), text = document.createRange();
  text.selectNodeContents(shown);
  return {id, text: shown.textContent, left: label.getBoundingClientRect().left,
          width: text.getBoundingClientRect().width};
}))))"""


def check_row(row, what):
    """The sign, the second factor and the answer each start where the text before them ends, within the
    pixel that the page rounds a label's width to."""
    for before, label in zip(row, row[1:]):
        end = before["left"] + before["width"]
        if abs(label["left"] - end) > 1:
            raise AssertionError(f"{what}: {label['id']} starts at {label['left']:.2f}, not where "
                                 f"{before['id']} {before['text']!r} ends, {end:.2f}")


def row_follows_widths(evaluate, click, changes=3, tries=60):
    """«Далее» again and again, in any browser (evaluate(js) gives a script's value, click(id) clicks a
    control): after each new exercise the row reads two factors, the sign and " = ", with no answer, and each
    label starts where the text before it ends; checked until the first factor's width has changed `changes`
    times, moving the sign, the second factor and the answer, and the second factor's too, moving the
    answer."""
    last = evaluate(ROW_PLACES)
    check_row(last, "at start")
    moved = {"L_pr1": 0, "L_pr2": 0}
    for n in range(tries):
        click("Sbtn_dal")
        row = evaluate(ROW_PLACES)
        texts = [label["text"] for label in row]
        if not re.fullmatch(r"\d+,\d+ \. \d+,\d+ = ", "".join(texts)) or texts[1] != " . " or texts[3]:
            raise AssertionError(f"the row after «Далее» reads {texts}")
        check_row(row, f"after «Далее» {n + 1}, {''.join(texts)}")
        for i, id in ((0, "L_pr1"), (2, "L_pr2")):
            moved[id] += abs(row[i]["width"] - last[i]["width"]) > 3
        last = row
        if min(moved.values()) >= changes:
            return
    raise AssertionError(f"{tries} times «Далее» changed the factors' widths only {moved} times")


FORM_BOX = """(() => { const r = document.getElementById('Form1').getBoundingClientRect(), e = document.documentElement;
  return {box: [r.left, r.top, r.width, r.height], view: [e.clientWidth, e.clientHeight],
          scrolls: [e.scrollWidth > e.clientWidth, e.scrollHeight > e.clientHeight, scrollX, scrollY],
          fonts: ['L_pr1', 'SB7', 'Label1'].map((id) => getComputedStyle(document.getElementById(id)).fontSize)};
})()"""


def fitted(evaluate, width, height, ratio, timeout=10):
    """The form's box (left, top, width, height) in a viewport of width × height CSS pixels at `ratio` device
    pixels to the pixel, in any browser, once it fits: the whole form without scrolling, as large as it fits,
    centred, in its own proportions, its origin on a whole device pixel, its text set at its new size, and
    its exercise row laid out again at the new widths."""
    what = f"at {width} x {height} x {ratio}"
    scale = min(width / 393, height / 612)
    deadline = time.monotonic() + timeout
    while True:  # the page fits the form on the resize event, a task after the viewport's change
        got = evaluate(FORM_BOX)
        left, top, w, h = got["box"]
        centred = [abs(at - (room - size) / 2) <= 1 for at, room, size in ((left, width, w), (top, height, h))]
        if got["view"] == [width, height] and abs(w - 393 * scale) < 0.05 and all(centred):
            break
        if time.monotonic() > deadline:
            raise AssertionError(f"the form {what} is {w} x {h} at ({left}, {top}), in a view of {got['view']}; "
                                 f"not 393 x 612 times {scale:.4f}, centred")
        time.sleep(0.02)
    if abs(h - 612 * scale) > 0.05:
        raise AssertionError(f"the form {what} is {w} x {h}, not 393 x 612 times {scale:.4f}")
    if got["scrolls"] != [False, False, 0, 0]:
        raise AssertionError(f"the page {what} scrolls: {got['scrolls']}")
    # Within a layout unit: Chromium's is 1/64 px, in which a third of a pixel cannot be written.
    for at in (left, top):
        if at < 0 or abs(at * ratio - round(at * ratio)) > ratio / 64:
            raise AssertionError(f"the form {what} stands at ({left}, {top}), not on a device pixel")
    sizes = [float(f[:-2]) for f in got["fonts"]]
    if any(abs(size - layout * scale) > 0.01 for size, layout in zip(sizes, (37, 24, 24))):
        raise AssertionError(f"the text {what} is set at {sizes} px, not (37, 24, 24) times {scale:.4f}")
    check_row(evaluate(ROW_PLACES), f"the row {what}")
    return left, top, w, h
