// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The form's, controls' and handlers' names and the captions are the program's fixed interface: tests
// and screen readers find the controls by them.
//
// The window's layout, written once as plain data: the form's own settings and every control with its kind,
// place, caption, font, colours and label settings. Neither Qt nor Win32 appears here; the Qt window
// (ui/qt) and the Win32 window (ui/win) each create their controls from these entries, in the order of
// Controls, which is also the stacking order: a later control lies above an earlier one.

#include "exercise/colour.h"

#include <array>

// The named and system colours of the window, as 0xRRGGBB like the engine's verdict colours. The system
// colours are fixed here so that no desktop theme can recolour the heading band or the text.
inline constexpr TColor clWhite = 0xFFFFFF, clGray = 0x808080;
inline constexpr TColor clGrayText = 0x6D6D6D, clWindowText = 0x000000, clBtnFace = 0xF0F0F0;

enum class TAlignment { taLeftJustify, taCenter };
enum class TKind { Image, Label, Shape, SpeedButton };

// A place in the parent's client area, in pixels at 96 dpi.
struct TPlace {
    int Left, Top, Width, Height;
};

// A control's font: the Windows family, the em height in pixels, the weight and the text's colour.
struct TFontSpec {
    const char* Family = nullptr;
    int PixelSize = 0;
    bool Bold = false;
    TColor Color = clWindowText;
};

// How a label is set beyond its font.
struct TLabelSpec {
    bool AutoSize = false;
    bool Transparent = true;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TColor Color = clWhite; // the fill, where the label is opaque
};

struct TControlSpec {
    TKind Kind;
    const char* Name;
    TPlace Place;
    const char* Caption = ""; // UTF-8
    TFontSpec Font = {};
    TLabelSpec Label = {};
    TColor PenColor = clGray; // the frame's 1-px pen
};

namespace Layout {

// The form: borderless, white, 393 x 612, placed at (303, 185) until it moves to its start position.
inline constexpr const char* FormCaption = "Form1";
inline constexpr TPlace Form{303, 185, 393, 612};
inline constexpr int StartLeft = 120, StartTop = 40;
inline constexpr int CornerEllipse = 25; // the rounded outline's corner ellipse, width and height
inline constexpr TColor FormColor = clWhite;
// The yardstick of scaling: the layout is made for 96 dpi and this font.
inline constexpr TFontSpec FormFont{"MS Sans Serif", 11};

// The fonts, each named after what it sets.
inline constexpr TFontSpec Factor{"Times New Roman", 37};
inline constexpr TFontSpec Sign{"Times New Roman", 56};
inline constexpr TFontSpec Title{"Arial", 24, false, clWhite};
inline constexpr TFontSpec Prompt{"Arial Unicode MS", 24};
inline constexpr TFontSpec Verdict{"Arial Unicode MS", 27, false, clRed};
inline constexpr TFontSpec Action{"Arial", 19};
inline constexpr TFontSpec Digit{"Arial", 24};
inline constexpr TFontSpec Comma{"Arial", 19, true};
inline constexpr TFontSpec Backspace{"Arial", 16};

inline constexpr TLabelSpec SelfSizing{true, true};
inline constexpr TLabelSpec Band{false, false, TAlignment::taCenter, clGrayText};
inline constexpr TLabelSpec CentredLine{false, true, TAlignment::taCenter};

// One control a line, as the table of the window reads.
// clang-format off
// The self-sizing labels' sizes are those measured in the layout; they are measured again when created.
inline constexpr TControlSpec Image1{TKind::Image, "Image1", {0, 0, 393, 612}};
inline constexpr TControlSpec L_otv{TKind::Label, "L_otv", {256, 125, 87, 42}, "L_otv", Factor, SelfSizing};
inline constexpr TControlSpec L_pr1{TKind::Label, "L_pr1", {20, 125, 90, 42}, "L_pr1", Factor, SelfSizing};
inline constexpr TControlSpec Label1{TKind::Label, "Label1", {6, 25, 378, 27}, "Тавролин", Title, Band};
inline constexpr TControlSpec Label7{TKind::Label, "Label7", {18, 352, 151, 33}, "выбор ответа", Prompt, SelfSizing};
inline constexpr TControlSpec L_ver{TKind::Label, "L_ver", {128, 188, 137, 36}, "L_ver", Verdict, CentredLine};
inline constexpr TControlSpec Shape5{TKind::Shape, "Shape5", {16, 120, 361, 55}};
inline constexpr TControlSpec Sbtn_dal{TKind::SpeedButton, "Sbtn_dal", {264, 192, 113, 33}, "Далее", Action};
inline constexpr TControlSpec SpeedButton1{TKind::SpeedButton, "SpeedButton1", {16, 192, 113, 33}, "Проверка", Action};
inline constexpr TControlSpec SpeedButton2{TKind::SpeedButton, "SpeedButton2", {264, 512, 113, 33}, "Выход", Action};
inline constexpr TControlSpec SB7{TKind::SpeedButton, "SB7", {16, 392, 66, 33}, "7", Digit};
inline constexpr TControlSpec SB8{TKind::SpeedButton, "SB8", {88, 392, 66, 33}, "8", Digit};
inline constexpr TControlSpec SB9{TKind::SpeedButton, "SB9", {160, 392, 66, 33}, "9", Digit};
inline constexpr TControlSpec SB4{TKind::SpeedButton, "SB4", {16, 432, 66, 33}, "4", Digit};
inline constexpr TControlSpec SB5{TKind::SpeedButton, "SB5", {88, 432, 66, 33}, "5", Digit};
inline constexpr TControlSpec SB6{TKind::SpeedButton, "SB6", {160, 432, 66, 33}, "6", Digit};
inline constexpr TControlSpec SB1{TKind::SpeedButton, "SB1", {16, 472, 66, 33}, "1", Digit};
inline constexpr TControlSpec SB2{TKind::SpeedButton, "SB2", {88, 472, 66, 33}, "2", Digit};
inline constexpr TControlSpec SB3{TKind::SpeedButton, "SB3", {160, 472, 66, 33}, "3", Digit};
inline constexpr TControlSpec SB0{TKind::SpeedButton, "SB0", {16, 512, 66, 33}, "0", Digit};
inline constexpr TControlSpec SB_zpt{TKind::SpeedButton, "SB_zpt", {88, 512, 66, 33}, ",", Comma};
inline constexpr TControlSpec SB_bs{TKind::SpeedButton, "SB_bs", {160, 512, 66, 33}, "BSpase", Backspace};
inline constexpr TControlSpec Lbl_z{TKind::Label, "Lbl_z", {168, 98, 14, 64}, ".", Sign, SelfSizing};
inline constexpr TControlSpec L_pr2{TKind::Label, "L_pr2", {140, 125, 90, 42}, "L_pr2", Factor, SelfSizing};

// The stacking order.
inline constexpr std::array Controls{
    &Image1, &L_otv, &L_pr1, &Label1, &Label7, &L_ver, &Shape5, &Sbtn_dal, &SpeedButton1, &SpeedButton2,
    &SB7,    &SB8,   &SB9,   &SB4,    &SB5,    &SB6,   &SB1,    &SB2,      &SB3,          &SB0,
    &SB_zpt, &SB_bs, &Lbl_z, &L_pr2,
};
// clang-format on

// What the changing labels show at run time, and what a screen reader hears instead of a caption that says
// nothing read aloud.
inline constexpr const char* SignCaption = " . ";
inline constexpr const char* EqualsSuffix = " = ";
inline constexpr const char* AccessibleFormName = "Тавролин";
inline constexpr const char* AccessibleCommaName = "запятая";
inline constexpr const char* AccessibleBackspaceName = "стереть";

} // namespace Layout
