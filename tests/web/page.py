# SPDX-License-Identifier: GPL-3.0-or-later
"""The drill's page as a pupil meets it in a browser: the texts shown, the keys at their places."""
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
