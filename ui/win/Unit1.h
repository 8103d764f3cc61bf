// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one window. It owns the engine for its whole life; every handler makes one engine call and
// then copies the engine's state into the labels. The controls are windowless and created in the order of
// the layout, which is also their stacking order; the window procedure hands each message to one function.
// The keys' mouse rules are TKeyTracker's; the screen reader's object reads the form through TAccessibleHost.

#include "exercise/trainer.h"
#include "ui/win/Dpi.h"
#include "ui/win/Gdi.h"
#include "ui/win/TAccessibleHost.h"
#include "ui/win/TImage.h"
#include "ui/win/TKeyTracker.h"
#include "ui/win/TLabel.h"
#include "ui/win/TShape.h"
#include "ui/win/TSpeedButton.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

class TAnnouncement;
class TForm1Accessible;

class TForm1 : public TAccessibleHost {
public:
    static constexpr const wchar_t* ClassName = L"TForm1";
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The window class, with the program's icon where the module has one; once per process, before a form.
    static bool RegisterWindowClass(HINSTANCE instance);

    // Creates the window of the registered class, hidden, with its controls and its first exercise.
    explicit TForm1(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const override { return window_; }
    const TTrainer& Trainer() const { return trainer_; }
    // The control made from a layout entry, or nullptr.
    const TControl* Control(const TControlSpec& spec) const override;
    // Clicks a key from the message loop, as the mouse would; for a screen reader's default action.
    void PostClick(const TControlSpec& key) override;

    TImage Image1;
    TLabel L_otv;
    TLabel L_pr1;
    TLabel Label1;
    TLabel Label7;
    TLabel L_ver;
    TShape Shape5;
    TSpeedButton Sbtn_dal;
    TSpeedButton SpeedButton1;
    TSpeedButton SpeedButton2;
    TSpeedButton SB7;
    TSpeedButton SB8;
    TSpeedButton SB9;
    TSpeedButton SB4;
    TSpeedButton SB5;
    TSpeedButton SB6;
    TSpeedButton SB1;
    TSpeedButton SB2;
    TSpeedButton SB3;
    TSpeedButton SB0;
    TSpeedButton SB_zpt;
    TSpeedButton SB_bs;
    TLabel Lbl_z;
    TLabel L_pr2;

    void FormCreate();
    void FormKeyPress(wchar_t Key);
    void Sbtn_dalClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SB0Click();
    void SB1Click();
    void SB2Click();
    void SB3Click();
    void SB4Click();
    void SB5Click();
    void SB6Click();
    void SB7Click();
    void SB8Click();
    void SB9Click();
    void SB_zptClick();
    void SB_bsClick();

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    void OnDestroy();
    void OnPaint();
    void OnLButtonUp(POINT point);
    void OnChar(wchar_t character);
    void OnThemeChanged();
    void OnPictureFault();
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    void DisconnectAccessible();
    void OnPostedClick(std::size_t control);
    // Moves to the suggested rectangle and lays everything out again from the table, at the new DPI.
    void OnDpiChanged(const TDpi& dpi, const RECT& suggested);

    // A layout entry's member and, for a key, its click handler.
    struct TMember;
    void CreateControls();
    // One control of each kind, set up from its layout entry.
    void Add(TImage& image, const TMember& member);
    void Add(TLabel& label, const TMember& member);
    void Add(TShape& shape, const TMember& member);
    void Add(TSpeedButton& button, const TMember& member);
    // Where a layout entry becomes a placed control, last in the stacking order so far.
    void Place(TControl& control, const TControlSpec& spec);
    void PaintControls(HDC dc, const RECT& area);
    // The window's client size at a DPI: the form's own in the table, scaled.
    static SIZE ClientSize(const TDpi& dpi);
    // The rounded outline of the window's present size, its corner ellipse scaled.
    void SetOutline();
    // The exercise row from L_pr1 rightwards, each label where the one before it ends.
    void LayOutExerciseRow();
    // The topmost control under the point takes the mouse; only the keys act on it.
    TSpeedButton* KeyAt(POINT point) const;
    void Close();

    void PressDigitKey(const TSpeedButton& key);
    void ShowAnswerAndVerdict();
    void ShowVerdict();

    HWND window_ = nullptr;
    TDpi dpi_; // the window's, 96 until it is made
    TTrainer trainer_;
    TTheme buttonTheme_;
    struct TEntry {
        const TControlSpec* Spec;
        TControl* Control;
    };
    std::vector<TEntry> controls_; // the stacking order
    TKeyTracker keys_{[this](POINT point) { return KeyAt(point); }};
    bool doubleBuffered_ = false;
    std::string pictureFault_;
    // Made when a screen reader first asks, one reference held; cut off from the form when the window goes.
    TForm1Accessible* accessible_ = nullptr;
    // The new exercise as one sentence, for readers: made with the window, as it is told before it is asked.
    TAnnouncement* announcement_ = nullptr;
};
