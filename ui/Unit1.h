#pragma once
// The program's one window. It owns the engine for its whole life; every handler makes one engine call and
// then copies the engine's state into the labels. The controls are created from one layout table, in its
// order, which is also their stacking order.

#include "exercise/trainer.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "ui/TShape.h"
#include "ui/TSpeedButton.h"

#include <QRegion>
#include <QWidget>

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

    // The handlers are virtual so that a test can put a failing one in place and watch the fault handler.
    // FormCreate is the exception in practice: it runs from TForm1's constructor, before a derived class
    // exists, so an override of it is never called there, only where it is called again later.
    virtual void FormCreate();
    virtual void FormKeyPress(char16_t Key);
    virtual void Sbtn_dalClick();
    virtual void SpeedButton1Click();
    virtual void SpeedButton2Click();
    virtual void SB0Click();
    virtual void SB1Click();
    virtual void SB2Click();
    virtual void SB3Click();
    virtual void SB4Click();
    virtual void SB5Click();
    virtual void SB6Click();
    virtual void SB7Click();
    virtual void SB8Click();
    virtual void SB9Click();
    virtual void SB_zptClick();
    virtual void SB_bsClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void CreateControls();
    void NameForAssistiveTechnology();
    void PressDigitKey(const TSpeedButton* key);
    void ShowAnswerAndVerdict();
    void ShowVerdict();

    TTrainer trainer_;
    QRegion outline_;
};
