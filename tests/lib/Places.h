// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window and its controls must be, with their captions and fonts, written out once for every test
// that needs places (the offscreen window tests and the end-to-end driver). Plain C++: the product's own
// table in ui/layout is deliberately not used here, so that a slip there shows against this copy.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Places {

struct TRect {
    int Left, Top, Width, Height;
    constexpr int Right() const { return Left + Width - 1; }
    constexpr int Bottom() const { return Top + Height - 1; }
};

enum class TSizing { Fixed, SelfSizing };

// One control in creation (stacking) order. A self-sizing label's width and height are measured, and the
// exercise row's labels but L_pr1 take their left from the row (-1 here).
struct TControl {
    std::string_view Name, Kind;
    TRect Place;
    TSizing Sizing;
    std::string_view Caption; // the layout's caption; the row's labels are given theirs at start
    const char* Family;       // nullptr: no font
    int PixelSize;
    bool Bold;
    std::uint32_t FontColour; // 0xRRGGBB
};

inline constexpr int WindowLeft = 120, WindowTop = 40; // where the window opens, on screen
inline constexpr int WindowWidth = 393, WindowHeight = 612;
inline constexpr int CornerEllipse = 25;

inline constexpr std::uint32_t Black = 0x000000, White = 0xFFFFFF, Red = 0xFF0000;

inline constexpr TControl Controls[] = {
    {"Image1", "TImage", {0, 0, 393, 612}, TSizing::Fixed, "", nullptr, 0, false, 0},
    {"L_otv", "TLabel", {-1, 125, 87, 42}, TSizing::SelfSizing, "", "Times New Roman", 37, false, Black},
    {"L_pr1", "TLabel", {20, 125, 90, 42}, TSizing::SelfSizing, "", "Times New Roman", 37, false, Black},
    {"Label1", "TLabel", {6, 25, 378, 27}, TSizing::Fixed, "Тавролин", "Arial", 24, false, White},
    {"Label7",
     "TLabel",
     {18, 352, 151, 33},
     TSizing::SelfSizing,
     "выбор ответа",
     "Arial Unicode MS",
     24,
     false,
     Black},
    {"L_ver", "TLabel", {128, 188, 137, 36}, TSizing::Fixed, "", "Arial Unicode MS", 27, false, Red},
    {"Shape5", "TShape", {16, 120, 361, 55}, TSizing::Fixed, "", nullptr, 0, false, 0},
    {"Sbtn_dal", "TSpeedButton", {264, 192, 113, 33}, TSizing::Fixed, "Далее", "Arial", 19, false, Black},
    {"SpeedButton1",
     "TSpeedButton",
     {16, 192, 113, 33},
     TSizing::Fixed,
     "Проверка",
     "Arial",
     19,
     false,
     Black},
    {"SpeedButton2", "TSpeedButton", {264, 512, 113, 33}, TSizing::Fixed, "Выход", "Arial", 19, false, Black},
    {"SB7", "TSpeedButton", {16, 392, 66, 33}, TSizing::Fixed, "7", "Arial", 24, false, Black},
    {"SB8", "TSpeedButton", {88, 392, 66, 33}, TSizing::Fixed, "8", "Arial", 24, false, Black},
    {"SB9", "TSpeedButton", {160, 392, 66, 33}, TSizing::Fixed, "9", "Arial", 24, false, Black},
    {"SB4", "TSpeedButton", {16, 432, 66, 33}, TSizing::Fixed, "4", "Arial", 24, false, Black},
    {"SB5", "TSpeedButton", {88, 432, 66, 33}, TSizing::Fixed, "5", "Arial", 24, false, Black},
    {"SB6", "TSpeedButton", {160, 432, 66, 33}, TSizing::Fixed, "6", "Arial", 24, false, Black},
    {"SB1", "TSpeedButton", {16, 472, 66, 33}, TSizing::Fixed, "1", "Arial", 24, false, Black},
    {"SB2", "TSpeedButton", {88, 472, 66, 33}, TSizing::Fixed, "2", "Arial", 24, false, Black},
    {"SB3", "TSpeedButton", {160, 472, 66, 33}, TSizing::Fixed, "3", "Arial", 24, false, Black},
    {"SB0", "TSpeedButton", {16, 512, 66, 33}, TSizing::Fixed, "0", "Arial", 24, false, Black},
    {"SB_zpt", "TSpeedButton", {88, 512, 66, 33}, TSizing::Fixed, ",", "Arial", 19, true, Black},
    {"SB_bs", "TSpeedButton", {160, 512, 66, 33}, TSizing::Fixed, "BSpase", "Arial", 16, false, Black},
    {"Lbl_z", "TLabel", {-1, 98, 14, 64}, TSizing::SelfSizing, "", "Times New Roman", 56, false, Black},
    {"L_pr2", "TLabel", {-1, 125, 90, 42}, TSizing::SelfSizing, "", "Times New Roman", 37, false, Black},
};

// The control with this name ("L_pr1", "SB7"...).
inline const TControl& Control(std::string_view name) {
    for (const TControl& c : Controls)
        if (c.Name == name)
            return c;
    throw std::logic_error("no control named " + std::string(name));
}

inline constexpr bool IsKey(const TControl& c) {
    return c.Kind == "TSpeedButton";
}

// The key with this caption ("7", "Далее", "BSpase"...).
inline const TControl& Key(std::string_view caption) {
    for (const TControl& c : Controls)
        if (IsKey(c) && c.Caption == caption)
            return c;
    throw std::logic_error("no key captioned " + std::string(caption));
}

// Inside the grey frame around the exercise row (the frame's own line excluded).
inline constexpr TRect ExerciseRow{17, 121, 359, 53};
// The right end of that row: no exercise is wide enough to reach it, so only a long answer draws there.
inline constexpr TRect RowFarRight{300, 121, 76, 53};
// The verdict line between "Проверка" and "Далее", a pixel lower than the label, where the keys' faces end.
inline constexpr TRect VerdictLine{128, 188, 137, 37};
// The same without its first and last column, which the buttons' edges share.
inline constexpr TRect VerdictInside{129, 188, 135, 37};
// A spot on the bare picture, between the action row and the keypad.
inline constexpr int BareX = 200, BareY = 300;
// Where the exercise row's labels can draw: the frame's inside, and above it the multiplication sign's label,
// which stands 27 px higher than the factors.
inline constexpr TRect ExerciseLabels{17, 98, 359, 76};

} // namespace Places
