// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/layout/Spoken.h"

#include <algorithm>

namespace Spoken {

// One row of the window per line.
// clang-format off
const std::array<const TControlSpec*, Layout::Controls.size() - 2> ReadingOrder{
    &Layout::Label1,
    &Layout::L_pr1, &Layout::Lbl_z, &Layout::L_pr2, &Layout::L_otv,
    &Layout::SpeedButton1, &Layout::L_ver, &Layout::Sbtn_dal,
    &Layout::Label7,
    &Layout::SB7, &Layout::SB8, &Layout::SB9,
    &Layout::SB4, &Layout::SB5, &Layout::SB6,
    &Layout::SB1, &Layout::SB2, &Layout::SB3,
    &Layout::SB0, &Layout::SB_zpt, &Layout::SB_bs, &Layout::SpeedButton2,
};
// clang-format on

std::string Number(std::string_view text) {
    std::string spoken;
    for (const char c : text) {
        if (c != ',') {
            spoken += c;
            continue;
        }
        if (!spoken.empty())
            spoken += ' ';
        spoken += Layout::AccessibleCommaName;
        spoken += ' ';
    }
    if (!spoken.empty() && spoken.back() == ' ')
        spoken.pop_back();
    return spoken;
}

std::string Name(const TControlSpec& control, std::string_view caption) {
    if (&control == &Layout::L_pr1 || &control == &Layout::L_otv)
        return Number(caption);
    if (&control == &Layout::L_pr2) {
        const std::string_view equals = Layout::EqualsSuffix;
        if (!caption.ends_with(equals))
            return Number(caption);
        caption.remove_suffix(equals.size());
        return Number(caption) + ' ' + Equals;
    }
    if (&control == &Layout::Lbl_z)
        return Sign;
    if (&control == &Layout::SB_zpt)
        return Layout::AccessibleCommaName;
    if (&control == &Layout::SB_bs)
        return Layout::AccessibleBackspaceName;
    return std::string(caption);
}

std::string Exercise(std::string_view pr1Text, std::string_view pr2Text) {
    if (pr1Text.empty() && pr2Text.empty())
        return {};
    return Number(pr1Text) + ' ' + Sign + ' ' + Number(pr2Text);
}

std::string ExerciseRow(std::string_view pr1Text, std::string_view pr2Text) {
    if (pr1Text.empty() && pr2Text.empty())
        return {};
    return Name(Layout::L_pr1, pr1Text) + ' ' + Name(Layout::Lbl_z, Layout::SignCaption) + ' ' +
           Name(Layout::L_pr2, std::string(pr2Text) + Layout::EqualsSuffix);
}

bool IsDecoration(const TControlSpec& control) {
    return control.Kind == TKind::Image || control.Kind == TKind::Shape;
}

bool IsAnnounced(const TControlSpec& control) {
    return &control == &Layout::L_otv || &control == &Layout::L_ver;
}

bool IsOnExerciseRow(const TControlSpec& control) {
    return &control == &Layout::L_pr1 || &control == &Layout::Lbl_z || &control == &Layout::L_pr2 ||
           &control == &Layout::L_otv;
}

const TControlSpec* Find(std::string_view name) {
    const auto found = std::find_if(Layout::Controls.begin(), Layout::Controls.end(),
                                    [name](const TControlSpec* control) { return control->Name == name; });
    return found == Layout::Controls.end() ? nullptr : *found;
}

} // namespace Spoken
