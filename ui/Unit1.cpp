#include "ui/Unit1.h"

#include "assets/embedded.h"
#include "ui/Colours.h"
#include "ui/FaultHandler.h"
#include "ui/Fonts.h"
#include "ui/RoundRectRegion.h"
#include "ui/TForm1Accessible.h"
#include "ui/TLabelAccessible.h"
#include "ui/picture/IconFile.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <type_traits>
#include <variant>

namespace {

constexpr int FormWidth = 393, FormHeight = 612;
constexpr int CornerEllipse = 25;

struct TFontSpec {
    const char* Family = nullptr;
    int PixelSize = 0;
    bool Bold = false;
    TColor Colour = clWindowText;
};

struct TLabelSpec {
    bool AutoSize = false;
    bool Transparent = true;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TColor Color = clWhite;
};

using TMember =
    std::variant<TImage * TForm1::*, TLabel * TForm1::*, TShape * TForm1::*, TSpeedButton * TForm1::*>;

struct TControlSpec {
    TMember Member;
    const char* Name;
    int Left, Top, Width, Height;
    const char* Caption; // UTF-8
    TFontSpec Font;
    TLabelSpec Label;                    // labels only
    void (TForm1::*OnClick)() = nullptr; // buttons only
};

constexpr TFontSpec NoFont{};
constexpr TFontSpec Factor{"Times New Roman", 37};
constexpr TFontSpec ActionKey{"Arial", 19};
constexpr TFontSpec DigitKey{"Arial", 24};
constexpr TLabelSpec SelfSizing{true, true};
constexpr TLabelSpec NoLabel{};

// In creation order, which is the stacking order: a later control lies above an earlier one.
constexpr TControlSpec Layout[] = {
    {&TForm1::Image1, "Image1", 0, 0, 393, 612, "", NoFont, NoLabel},
    {&TForm1::L_otv, "L_otv", 256, 125, 87, 42, "L_otv", Factor, SelfSizing},
    {&TForm1::L_pr1, "L_pr1", 20, 125, 90, 42, "L_pr1", Factor, SelfSizing},
    {&TForm1::Label1,
     "Label1",
     6,
     25,
     378,
     27,
     "Тавролин",
     {"Arial", 24, false, clWhite},
     {false, false, TAlignment::taCenter, clGrayText}},
    {&TForm1::Label7, "Label7", 18, 352, 151, 33, "выбор ответа", {"Arial Unicode MS", 24}, SelfSizing},
    {&TForm1::L_ver,
     "L_ver",
     128,
     188,
     137,
     36,
     "L_ver",
     {"Arial Unicode MS", 27, false, clRed},
     {false, true, TAlignment::taCenter}},
    {&TForm1::Shape5, "Shape5", 16, 120, 361, 55, "", NoFont, NoLabel},
    {&TForm1::Sbtn_dal, "Sbtn_dal", 264, 192, 113, 33, "Далее", ActionKey, NoLabel, &TForm1::Sbtn_dalClick},
    {&TForm1::SpeedButton1, "SpeedButton1", 16, 192, 113, 33, "Проверка", ActionKey, NoLabel,
     &TForm1::SpeedButton1Click},
    {&TForm1::SpeedButton2, "SpeedButton2", 264, 512, 113, 33, "Выход", ActionKey, NoLabel,
     &TForm1::SpeedButton2Click},
    {&TForm1::SB7, "SB7", 16, 392, 66, 33, "7", DigitKey, NoLabel, &TForm1::SB7Click},
    {&TForm1::SB8, "SB8", 88, 392, 66, 33, "8", DigitKey, NoLabel, &TForm1::SB8Click},
    {&TForm1::SB9, "SB9", 160, 392, 66, 33, "9", DigitKey, NoLabel, &TForm1::SB9Click},
    {&TForm1::SB4, "SB4", 16, 432, 66, 33, "4", DigitKey, NoLabel, &TForm1::SB4Click},
    {&TForm1::SB5, "SB5", 88, 432, 66, 33, "5", DigitKey, NoLabel, &TForm1::SB5Click},
    {&TForm1::SB6, "SB6", 160, 432, 66, 33, "6", DigitKey, NoLabel, &TForm1::SB6Click},
    {&TForm1::SB1, "SB1", 16, 472, 66, 33, "1", DigitKey, NoLabel, &TForm1::SB1Click},
    {&TForm1::SB2, "SB2", 88, 472, 66, 33, "2", DigitKey, NoLabel, &TForm1::SB2Click},
    {&TForm1::SB3, "SB3", 160, 472, 66, 33, "3", DigitKey, NoLabel, &TForm1::SB3Click},
    {&TForm1::SB0, "SB0", 16, 512, 66, 33, "0", DigitKey, NoLabel, &TForm1::SB0Click},
    {&TForm1::SB_zpt, "SB_zpt", 88, 512, 66, 33, ",", {"Arial", 19, true}, NoLabel, &TForm1::SB_zptClick},
    {&TForm1::SB_bs, "SB_bs", 160, 512, 66, 33, "BSpase", {"Arial", 16}, NoLabel, &TForm1::SB_bsClick},
    {&TForm1::Lbl_z, "Lbl_z", 168, 98, 14, 64, ".", {"Times New Roman", 56}, SelfSizing},
    {&TForm1::L_pr2, "L_pr2", 140, 125, 90, 42, "L_pr2", Factor, SelfSizing},
};

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QIcon MainIcon() {
    const TIconImage icon = DecodeIcon(MainIconFile());
    const QImage image(reinterpret_cast<const uchar*>(icon.Argb.data()), icon.Width, icon.Height,
                       QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(image.copy()));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // Before the window and its labels are exposed, so that none is ever seen as a nameless widget.
    QAccessible::installFactory(TForm1Accessible::Factory);
    QAccessible::installFactory(TLabelAccessible::Factory);
    RegisterFontSubstitutes();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFont(LayoutFont("MS Sans Serif", 11, false));
    // The layout is placed at (303, 185); FormCreate moves the window to its start position.
    setGeometry(303, 185, FormWidth, FormHeight);
    // The form takes the keys itself: no control ever holds the focus.
    setFocusPolicy(Qt::StrongFocus);
    CreateControls();
    NameForAssistiveTechnology();
    TFaultHandler::Run([this] { setWindowIcon(MainIcon()); });
    TFaultHandler::Run([this] { FormCreate(); });
}

void TForm1::CreateControls() {
    for (const TControlSpec& spec : Layout) {
        std::visit(
            [&](auto member) {
                using TControl = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                auto* control = new TControl(this);
                this->*member = control;
                control->setObjectName(QString::fromLatin1(spec.Name));
                control->setGeometry(spec.Left, spec.Top, spec.Width, spec.Height);
                if (spec.Font.Family)
                    control->setFont(LayoutFont(spec.Font.Family, spec.Font.PixelSize, spec.Font.Bold));

                if constexpr (std::is_same_v<TControl, TLabel>) {
                    control->SetFontColor(spec.Font.Colour);
                    control->SetTransparent(spec.Label.Transparent);
                    control->SetColor(spec.Label.Color);
                    control->SetAlignment(spec.Label.Alignment);
                    control->SetCaption(QString::fromUtf8(spec.Caption));
                    // Measured once its caption and font are in place, as after loading a layout.
                    control->SetAutoSize(spec.Label.AutoSize);
                } else if constexpr (std::is_same_v<TControl, TSpeedButton>) {
                    QPalette palette = control->palette();
                    palette.setColor(QPalette::Button, ToQColor(clBtnFace));
                    palette.setColor(QPalette::ButtonText, ToQColor(clWindowText));
                    palette.setColor(QPalette::Window, ToQColor(clWhite));
                    control->setPalette(palette);
                    control->setText(QString::fromUtf8(spec.Caption));
                    connect(control, &QAbstractButton::clicked, this, [this, handler = spec.OnClick] {
                        TFaultHandler::Run([&] { (this->*handler)(); });
                    });
                } else if constexpr (std::is_same_v<TControl, TShape>) {
                    control->SetPenColor(clGray);
                    control->SetPenWidth(1);
                } else if constexpr (std::is_same_v<TControl, TImage>) {
                    control->SetPicture(BackgroundPicture(), spec.Width, spec.Height);
                }
            },
            spec.Member);
    }
}

void TForm1::NameForAssistiveTechnology() {
    // Read aloud, the title "Form1" and the captions "," and "BSpase" would say nothing to a pupil.
    setAccessibleName(QStringLiteral("Тавролин"));
    SB_zpt->setAccessibleName(QStringLiteral("запятая"));
    SB_bs->setAccessibleName(QStringLiteral("стереть"));
    // The verdict is the one message a listener must not miss.
    TLabelAccessible::MakeStatusLine(L_ver);
}

bool TForm1::PaintsOwnOutline(const QString& platformName) {
    return platformName.startsWith(QLatin1String("wayland"));
}

void TForm1::PaintOwnOutline() {
    setAttribute(Qt::WA_TranslucentBackground);
    Image1->SetOutline(outline_.translated(-Image1->pos()));
    update();
}

void TForm1::FormCreate() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    outline_ = RoundRectRegion(0, 0, width(), height(), CornerEllipse, CornerEllipse);
    // On X11 and Windows the mask cuts the window itself; on Wayland it only limits the input region.
    setMask(outline_);
    if (PaintsOwnOutline(QGuiApplication::platformName()))
        PaintOwnOutline();

    SeedRandomFromClock();

    L_pr1->SetCaption(QString());
    L_pr2->SetCaption(QString());
    L_otv->SetCaption(QString());
    L_ver->SetCaption(QString());

    move(x(), 40);
    move(120, y());

    // Qt paints every widget into the window's backing store and shows the finished frame at once; that is
    // double buffering, and it stays on as long as nothing paints straight onto the screen.
    setAttribute(Qt::WA_PaintOnScreen, false);

    Sbtn_dal->click();
}

void TForm1::FormKeyPress(char16_t Key) {
    if (Key == 27)
        close();
}

void TForm1::Sbtn_dalClick() {
    trainer_.NewExercise();
    Lbl_z->SetCaption(QStringLiteral(" . "));
    L_pr1->SetCaption(FromUtf8(trainer_.Exercise().Pr1Text));
    L_pr2->SetCaption(FromUtf8(trainer_.Exercise().Pr2Text) + QStringLiteral(" = "));
    // Each label already has the width of its new text, so the row follows from left to right.
    Lbl_z->move(L_pr1->x() + L_pr1->width(), Lbl_z->y());
    L_pr2->move(Lbl_z->x() + Lbl_z->width(), L_pr2->y());
    L_otv->move(L_pr2->x() + L_pr2->width(), L_otv->y());
    L_ver->SetCaption(FromUtf8(trainer_.VerdictText()));
    L_otv->SetCaption(FromUtf8(trainer_.AnswerText()));
}

void TForm1::SpeedButton1Click() {
    trainer_.CheckAnswer();
    ShowVerdict();
}

void TForm1::SpeedButton2Click() {
    close();
}

void TForm1::SB0Click() {
    PressDigitKey(SB0);
}
void TForm1::SB1Click() {
    PressDigitKey(SB1);
}
void TForm1::SB2Click() {
    PressDigitKey(SB2);
}
void TForm1::SB3Click() {
    PressDigitKey(SB3);
}
void TForm1::SB4Click() {
    PressDigitKey(SB4);
}
void TForm1::SB5Click() {
    PressDigitKey(SB5);
}
void TForm1::SB6Click() {
    PressDigitKey(SB6);
}
void TForm1::SB7Click() {
    PressDigitKey(SB7);
}
void TForm1::SB8Click() {
    PressDigitKey(SB8);
}
void TForm1::SB9Click() {
    PressDigitKey(SB9);
}

void TForm1::SB_zptClick() {
    trainer_.PressComma();
    ShowAnswerAndVerdict();
}

void TForm1::SB_bsClick() {
    trainer_.PressBackspace();
    ShowAnswerAndVerdict();
}

void TForm1::PressDigitKey(const TSpeedButton* key) {
    // The digit is the key's own caption.
    trainer_.PressDigit(key->text().at(0).toLatin1());
    ShowAnswerAndVerdict();
}

void TForm1::ShowAnswerAndVerdict() {
    L_otv->SetCaption(FromUtf8(trainer_.AnswerText()));
    ShowVerdict();
}

void TForm1::ShowVerdict() {
    L_ver->SetCaption(FromUtf8(trainer_.VerdictText()));
    L_ver->SetFontColor(trainer_.VerdictColour());
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Escape arrives as character 27 only on some platforms; the key code is the same everywhere.
    const char16_t key = event->key() == Qt::Key_Escape ? char16_t{27}
                         : event->text().isEmpty()      ? char16_t{0}
                                                        : event->text().at(0).unicode();
    TFaultHandler::Run([&] { FormKeyPress(key); });
    event->accept();
}

// QWidget repaints a focus-taking widget whole when it gains or loses the focus; the form shows no focus, so
// that would only paint the same window again right after its first frame.
void TForm1::focusInEvent(QFocusEvent* event) {
    event->accept();
}
void TForm1::focusOutEvent(QFocusEvent* event) {
    event->accept();
}

bool TForm1::focusNextPrevChild(bool) {
    return false; // Tab moves nothing: no control takes the focus
}

void TForm1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (testAttribute(Qt::WA_TranslucentBackground))
        painter.setClipRegion(outline_);
    painter.fillRect(event->rect(), ToQColor(clWhite));
}
