// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one window. It owns the engine for its whole life; every handler makes one engine call and
// then copies the engine's state into the labels. The controls are created in the order of the layout, which
// is also their stacking order.

#include "exercise/trainer.h"
#include "ui/qt/TAnnouncement.h"
#include "ui/qt/TImage.h"
#include "ui/qt/TLabel.h"
#include "ui/qt/TShape.h"
#include "ui/qt/TSpeedButton.h"

#include <QRegion>
#include <QWidget>

struct TControlSpec;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    TImage* Image1 = nullptr;
    TLabel* L_otv = nullptr;
    TLabel* L_pr1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* L_ver = nullptr;
    TShape* Shape5 = nullptr;
    TSpeedButton* Sbtn_dal = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TSpeedButton* SB7 = nullptr;
    TSpeedButton* SB8 = nullptr;
    TSpeedButton* SB9 = nullptr;
    TSpeedButton* SB4 = nullptr;
    TSpeedButton* SB5 = nullptr;
    TSpeedButton* SB6 = nullptr;
    TSpeedButton* SB1 = nullptr;
    TSpeedButton* SB2 = nullptr;
    TSpeedButton* SB3 = nullptr;
    TSpeedButton* SB0 = nullptr;
    TSpeedButton* SB_zpt = nullptr;
    TSpeedButton* SB_bs = nullptr;
    TLabel* Lbl_z = nullptr;
    TLabel* L_pr2 = nullptr;

    const TTrainer& Trainer() const { return trainer_; }

    // True where a window mask cannot cut the corners visibly (Wayland): a mask there only limits the input.
    static bool PaintsOwnOutline(const QString& platformName);
    // Makes the window translucent and leaves everything outside the rounded outline unpainted; before
    // show().
    void PaintOwnOutline();

    void FormCreate();
    void FormKeyPress(char16_t Key);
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
    // Virtual so that a test can put a failing handler in place and watch the fault handler.
    virtual void SB_bsClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // A layout entry's member and, for a key, its click handler.
    struct TMember;
    void CreateControls();
    // One control of each kind, made into its member from its layout entry.
    void Add(TImage*& image, const TMember& member);
    void Add(TLabel*& label, const TMember& member);
    void Add(TShape*& shape, const TMember& member);
    void Add(TSpeedButton*& button, const TMember& member);
    // Where a layout entry becomes a placed control: made with its name and place, above those made before.
    template <class TControl> TControl* Place(const TControlSpec& spec);
    void NameForAssistiveTechnology();
    void PressDigitKey(const TSpeedButton* key);
    void ShowAnswerAndVerdict();
    void ShowVerdict();

    TTrainer trainer_;
    QRegion outline_;
    // Says each new exercise to screen readers as one sentence.
    TAnnouncement* exerciseAnnouncement_ = nullptr;
};
