// SPDX-License-Identifier: GPL-3.0-or-later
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

// How a control's font is set: the family and size of the layout, and the text's colour.
struct TFontSpec {
    const char* Family;
    int PixelSize;
    bool Bold = false;
    TColor Colour = clWindowText;
};

// How a label is set beyond its font.
struct TLabelSpec {
    bool AutoSize;
    bool Transparent;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TColor Color = clWhite; // the fill, where the label is opaque
};

namespace {

constexpr int FormWidth = 393, FormHeight = 612;
constexpr int CornerEllipse = 25;

// The fonts, each named after what it sets.
constexpr TFontSpec Factor{"Times New Roman", 37};
constexpr TFontSpec Sign{"Times New Roman", 56};
constexpr TFontSpec Title{"Arial", 24, false, clWhite};
constexpr TFontSpec Prompt{"Arial Unicode MS", 24};
constexpr TFontSpec Verdict{"Arial Unicode MS", 27, false, clRed};
constexpr TFontSpec Action{"Arial", 19};
constexpr TFontSpec Digit{"Arial", 24};
constexpr TFontSpec Comma{"Arial", 19, true};
constexpr TFontSpec Backspace{"Arial", 16};

constexpr TLabelSpec SelfSizing{true, true};
constexpr TLabelSpec Band{false, false, TAlignment::taCenter, clGrayText};
constexpr TLabelSpec CentredLine{false, true, TAlignment::taCenter};

template <class TControl> TControl* Place(QWidget* form, const char* name, const QRect& place) {
    auto* control = new TControl(form);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

QFont FontOf(const TFontSpec& font) {
    return LayoutFont(font.Family, font.PixelSize, font.Bold);
}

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
    // In layout order, which is the stacking order: a later control lies above an earlier one.
    Image1 = Image("Image1", {0, 0, 393, 612});
    L_otv = Label("L_otv", {256, 125, 87, 42}, "L_otv", Factor, SelfSizing);
    L_pr1 = Label("L_pr1", {20, 125, 90, 42}, "L_pr1", Factor, SelfSizing);
    Label1 = Label("Label1", {6, 25, 378, 27}, "Тавролин", Title, Band);
    Label7 = Label("Label7", {18, 352, 151, 33}, "выбор ответа", Prompt, SelfSizing);
    L_ver = Label("L_ver", {128, 188, 137, 36}, "L_ver", Verdict, CentredLine);
    Shape5 = Shape("Shape5", {16, 120, 361, 55});
    Sbtn_dal = Button("Sbtn_dal", {264, 192, 113, 33}, "Далее", Action, &TForm1::Sbtn_dalClick);
    SpeedButton1 = Button("SpeedButton1", {16, 192, 113, 33}, "Проверка", Action, &TForm1::SpeedButton1Click);
    SpeedButton2 = Button("SpeedButton2", {264, 512, 113, 33}, "Выход", Action, &TForm1::SpeedButton2Click);
    SB7 = Button("SB7", {16, 392, 66, 33}, "7", Digit, &TForm1::SB7Click);
    SB8 = Button("SB8", {88, 392, 66, 33}, "8", Digit, &TForm1::SB8Click);
    SB9 = Button("SB9", {160, 392, 66, 33}, "9", Digit, &TForm1::SB9Click);
    SB4 = Button("SB4", {16, 432, 66, 33}, "4", Digit, &TForm1::SB4Click);
    SB5 = Button("SB5", {88, 432, 66, 33}, "5", Digit, &TForm1::SB5Click);
    SB6 = Button("SB6", {160, 432, 66, 33}, "6", Digit, &TForm1::SB6Click);
    SB1 = Button("SB1", {16, 472, 66, 33}, "1", Digit, &TForm1::SB1Click);
    SB2 = Button("SB2", {88, 472, 66, 33}, "2", Digit, &TForm1::SB2Click);
    SB3 = Button("SB3", {160, 472, 66, 33}, "3", Digit, &TForm1::SB3Click);
    SB0 = Button("SB0", {16, 512, 66, 33}, "0", Digit, &TForm1::SB0Click);
    SB_zpt = Button("SB_zpt", {88, 512, 66, 33}, ",", Comma, &TForm1::SB_zptClick);
    SB_bs = Button("SB_bs", {160, 512, 66, 33}, "BSpase", Backspace, &TForm1::SB_bsClick);
    Lbl_z = Label("Lbl_z", {168, 98, 14, 64}, ".", Sign, SelfSizing);
    L_pr2 = Label("L_pr2", {140, 125, 90, 42}, "L_pr2", Factor, SelfSizing);
}

TImage* TForm1::Image(const char* name, const QRect& place) {
    auto* image = Place<TImage>(this, name, place);
    image->SetPicture(BackgroundPicture(), place.width(), place.height());
    return image;
}

TLabel* TForm1::Label(const char* name, const QRect& place, const char* caption, const TFontSpec& font,
                      const TLabelSpec& spec) {
    auto* label = Place<TLabel>(this, name, place);
    label->setFont(FontOf(font));
    label->SetFontColor(font.Colour);
    label->SetTransparent(spec.Transparent);
    label->SetColor(spec.Color);
    label->SetAlignment(spec.Alignment);
    label->SetCaption(QString::fromUtf8(caption));
    // Measured once its caption and font are in place, as after loading a layout.
    label->SetAutoSize(spec.AutoSize);
    return label;
}

TShape* TForm1::Shape(const char* name, const QRect& place) {
    auto* shape = Place<TShape>(this, name, place);
    shape->SetPenColor(clGray);
    shape->SetPenWidth(1);
    return shape;
}

TSpeedButton* TForm1::Button(const char* name, const QRect& place, const char* caption, const TFontSpec& font,
                             void (TForm1::*onClick)()) {
    auto* button = Place<TSpeedButton>(this, name, place);
    button->setFont(FontOf(font));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, ToQColor(clBtnFace));
    palette.setColor(QPalette::ButtonText, ToQColor(font.Colour));
    palette.setColor(QPalette::Window, ToQColor(clWhite));
    button->setPalette(palette);
    button->setText(QString::fromUtf8(caption));
    // A fault in the handler goes to the fault handler, and the window goes on.
    connect(button, &QAbstractButton::clicked, this,
            [this, onClick] { TFaultHandler::Run([&] { (this->*onClick)(); }); });
    return button;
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
