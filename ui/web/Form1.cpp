// SPDX-License-Identifier: GPL-3.0-or-later
// The page's window on the engine: one plain C function per click, as the windows' handlers, and what each
// control shows and is named now, for the page's script to copy. The script keeps nothing of its own.
#include "exercise/trainer.h"
#include "ui/layout/Spoken.h"

#include <cstddef>
#include <string>

namespace {

TTrainer trainer;
std::string caption, name; // the last texts handed out, alive until the next call

const TControlSpec* ControlAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Layout::Controls.size())
        return nullptr;
    return Layout::Controls[static_cast<std::size_t>(index)];
}

std::string CaptionOf(const TControlSpec& control) {
    const TExercise& exercise = trainer.Exercise();
    const bool open = !exercise.Pr1Text.empty();
    if (&control == &Layout::L_pr1)
        return exercise.Pr1Text;
    if (&control == &Layout::L_pr2)
        return open ? exercise.Pr2Text + Layout::EqualsSuffix : "";
    if (&control == &Layout::Lbl_z)
        return open ? Layout::SignCaption : control.Caption;
    if (&control == &Layout::L_otv)
        return trainer.AnswerText();
    if (&control == &Layout::L_ver)
        return trainer.VerdictText();
    return control.Caption;
}

} // namespace

extern "C" {

void tv_start() {
    SeedRandomFromClock();
    trainer.NewExercise();
}
void tv_next() {
    trainer.NewExercise();
}
void tv_check() {
    trainer.CheckAnswer();
}
void tv_digit(int d) {
    trainer.PressDigit(static_cast<char>(d));
}
void tv_comma() {
    trainer.PressComma();
}
void tv_backspace() {
    trainer.PressBackspace();
}

// The control at that place in the stacking order: what it shows now, and what a reader hears for it.
const char* tv_caption(int index) {
    const TControlSpec* control = ControlAt(index);
    caption = control ? CaptionOf(*control) : "";
    return caption.c_str();
}
const char* tv_name(int index) {
    const TControlSpec* control = ControlAt(index);
    name = control ? Spoken::Name(*control, CaptionOf(*control)) : "";
    return name.c_str();
}

// The verdict's colour, 0xRRGGBB.
unsigned tv_verdict_colour() {
    return trainer.VerdictColour();
}

} // extern "C"
