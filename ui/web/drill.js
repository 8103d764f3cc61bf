// SPDX-License-Identifier: GPL-3.0-or-later
// The page's window on the engine (tavrolin.js): each click calls one engine operation, as the windows'
// handlers do, and then the page shows what the engine now holds. No rule of the drill lives here.
"use strict";
{
  // Compiled and started before it returns (the wasm is small), so the first exercise is in the first paint.
  const engine = TavrolinEngine();
  const form = document.getElementById("Form1");
  const byId = (id) => document.getElementById(id);
  const changing = [...form.querySelectorAll("[data-control]")];

  const setText = (element, text) => {
    if (element.textContent !== text) element.textContent = text;
  };
  // Each changing label: what it shows, and what a reader hears for it, both from the engine; the exercise
  // row's labels are heard as one sentence, their names in reading order.
  function show() {
    const sentence = [];
    for (const label of changing) {
      const control = Number(label.dataset.control);
      const [shown, spoken] = label.children;
      setText(shown, engine.UTF8ToString(engine._tv_caption(control)));
      const name = engine.UTF8ToString(engine._tv_name(control));
      if (spoken !== undefined) setText(spoken, name);
      else if (name !== "") sentence.push(name);
    }
    setText(byId("exercise").firstElementChild, sentence.join(" "));
    byId("L_ver").style.color = "#" + engine._tv_verdict_colour().toString(16).padStart(6, "0");
  }

  // With a new exercise each label of the row has the width of its new text, so the row follows from left
  // to right.
  function placeRow() {
    const row = ["L_pr1", "Lbl_z", "L_pr2", "L_otv"].map(byId);
    for (let i = 1; i < row.length; ++i)
      row[i].style.left = row[i - 1].offsetLeft + row[i - 1].offsetWidth + "px";
  }

  // «Выход»: a tab cannot close itself, so the drill ends in the page, says so, and offers to start again.
  function end() {
    if (form.classList.contains("ended")) return;
    form.classList.add("ended");
    byId("again").focus();
  }

  const clicks = {
    Sbtn_dal: () => engine._tv_next(),
    SpeedButton1: () => engine._tv_check(),
    SB_zpt: () => engine._tv_comma(),
    SB_bs: () => engine._tv_backspace(),
  };
  // The digit is the key's own caption.
  for (const digit of "0123456789")
    clicks["SB" + digit] = (key) => engine._tv_digit(key.textContent.charCodeAt(0));

  function press(key) {
    if (key.id === "SpeedButton2") return end();
    if (key.id === "again") return location.reload();
    const click = clicks[key.id];
    if (click === undefined) return;
    click(key);
    show();
    if (key.id === "Sbtn_dal") placeRow();
  }
  // The browser's own clicks: the mouse's, and Enter, Space and a screen reader's on a focused key.
  let owed = null;
  form.addEventListener("click", (event) => {
    const key = event.target.closest("button");
    owed = null;
    if (key !== null) press(key);
  });
  // A left click with a right click inside it is still a click, as in the windows; a browser may drop it,
  // since its last press was the right button's. Then the page makes up for it, once.
  let held = null, interrupted = false;
  document.addEventListener("mousedown", (event) => {
    if (event.button === 0) {
      held = event.target.closest("button");
      interrupted = false;
    } else if (held !== null) {
      interrupted = true;
    }
  });
  document.addEventListener("mouseup", (event) => {
    if (event.button !== 0) return;
    const key = event.target.closest("button");
    if (interrupted && key !== null && key === held) {
      owed = key;
      setTimeout(() => {
        if (owed !== null) press(owed);
        owed = null;
      });
    }
    held = null;
  });
  // The pressed face, for a mouse, a pen and a finger alike: while the left button or a finger holds a key
  // and the pointer is on it. The click is the browser's: a tap clicks when it lifts, a slide is a pan.
  let pressed = null;
  const onPressed = (event) =>
    pressed !== null && pressed.contains(event.target) && !pressed.contains(event.relatedTarget);
  document.addEventListener("pointerdown", (event) => {
    if (!event.isPrimary || event.button !== 0) return;
    pressed = event.target.closest("button");
    if (pressed === null) return;
    pressed.classList.add("pressed");
  });
  // The hot face under a mouse or a pen, not where a finger was, which :hover would keep.
  document.addEventListener("pointerover", (event) => {
    if (event.pointerType !== "touch") event.target.closest("button")?.classList.add("hot");
    if (onPressed(event)) pressed.classList.add("pressed");
  });
  document.addEventListener("pointerout", (event) => {
    event.target.closest("button")?.classList.remove("hot");
    if (onPressed(event)) pressed.classList.remove("pressed");
  });
  for (const type of ["pointerup", "pointercancel"])
    document.addEventListener(type, (event) => {
      if (!event.isPrimary || pressed === null) return;
      pressed.classList.remove("pressed");
      pressed = null;
    });
  // A long press selects nothing (the CSS) and opens no menu.
  form.addEventListener("contextmenu", (event) => event.preventDefault());
  // Typing enters nothing, as in the windows: the keypad is the way in. Escape does what «Выход» does.
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape") end();
  });

  // The form as large as the screen holds it, centred, its origin on a device pixel: the layout's lengths
  // times one scale, --s, so that text and lines are drawn at the new size. Again when the screen turns.
  function fit() {
    const { clientWidth: width, clientHeight: height } = document.documentElement;
    form.style.setProperty("--s", "1");
    const scale = Math.min(width / form.offsetWidth, height / form.offsetHeight);
    const ratio = window.devicePixelRatio;
    const origin = (room) => Math.max(0, Math.floor((room / 2) * ratio)) / ratio + "px";
    form.style.left = origin(width - form.offsetWidth * scale);
    form.style.top = origin(height - form.offsetHeight * scale);
    form.style.setProperty("--s", String(scale));
    placeRow();
  }
  window.addEventListener("resize", fit);

  engine._tv_start();
  show();
  fit();
  form.dataset.ready = "";
}
