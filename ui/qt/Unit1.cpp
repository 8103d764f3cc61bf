// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/Unit1.h"

#include "assets/embedded.h"
#include "ui/layout/Spoken.h"
#include "ui/picture/IconFile.h"
#include "ui/qt/Colours.h"
#include "ui/qt/FaultHandler.h"
#include "ui/qt/Fonts.h"
#include "ui/qt/RoundRectRegion.h"
#include "ui/qt/TForm1Accessible.h"
#include "ui/qt/TLabelAccessible.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <variant>

namespace {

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

struct TForm1::TMember {
    const TControlSpec* Spec;
    std::variant<TImage * TForm1::*, TLabel * TForm1::*, TShape * TForm1::*, TSpeedButton * TForm1::*>
        Control;
    void (TForm1::*OnClick)() = nullptr;
};

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // Before the window and its labels are exposed, so that none is ever seen as a nameless widget.
    QAccessible::installFactory(TForm1Accessible::Factory);
    QAccessible::installFactory(TLabelAccessible::Factory);
    RegisterFontSubstitutes();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(Layout::FormCaption));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFont(FontOf(Layout::FormFont));
    // The layout is placed at (303, 185); FormCreate moves the window to its start position.
    setGeometry(Layout::Form.Left, Layout::Form.Top, Layout::Form.Width, Layout::Form.Height);
    // Borderless means no resizing either: with both size hints at the layout's size, no window manager can
    // resize or maximise it.
    setFixedSize(Layout::Form.Width, Layout::Form.Height);
    // The form takes the keys itself: no control ever holds the focus.
    setFocusPolicy(Qt::StrongFocus);
    CreateControls();
    NameForAssistiveTechnology();
    exerciseAnnouncement_ = new TAnnouncement(this);
    TFaultHandler::Run([this] { setWindowIcon(MainIcon()); });
    TFaultHandler::Run([this] { FormCreate(); });
}

void TForm1::CreateControls() {
    // Each layout entry's member, and a key's handler. The order is the layout's alone: the controls are made
    // in it, and it is the stacking order, a later control above an earlier one.
    static constexpr TMember members[] = {
        {&Layout::Image1, &TForm1::Image1},
        {&Layout::Shape5, &TForm1::Shape5},
        {&Layout::L_otv, &TForm1::L_otv},
        {&Layout::L_pr1, &TForm1::L_pr1},
        {&Layout::L_pr2, &TForm1::L_pr2},
        {&Layout::Lbl_z, &TForm1::Lbl_z},
        {&Layout::L_ver, &TForm1::L_ver},
        {&Layout::Label1, &TForm1::Label1},
        {&Layout::Label7, &TForm1::Label7},
        {&Layout::Sbtn_dal, &TForm1::Sbtn_dal, &TForm1::Sbtn_dalClick},
        {&Layout::SpeedButton1, &TForm1::SpeedButton1, &TForm1::SpeedButton1Click},
        {&Layout::SpeedButton2, &TForm1::SpeedButton2, &TForm1::SpeedButton2Click},
        {&Layout::SB0, &TForm1::SB0, &TForm1::SB0Click},
        {&Layout::SB1, &TForm1::SB1, &TForm1::SB1Click},
        {&Layout::SB2, &TForm1::SB2, &TForm1::SB2Click},
        {&Layout::SB3, &TForm1::SB3, &TForm1::SB3Click},
        {&Layout::SB4, &TForm1::SB4, &TForm1::SB4Click},
        {&Layout::SB5, &TForm1::SB5, &TForm1::SB5Click},
        {&Layout::SB6, &TForm1::SB6, &TForm1::SB6Click},
        {&Layout::SB7, &TForm1::SB7, &TForm1::SB7Click},
        {&Layout::SB8, &TForm1::SB8, &TForm1::SB8Click},
        {&Layout::SB9, &TForm1::SB9, &TForm1::SB9Click},
        {&Layout::SB_zpt, &TForm1::SB_zpt, &TForm1::SB_zptClick},
        {&Layout::SB_bs, &TForm1::SB_bs, &TForm1::SB_bsClick},
    };
    // By name: a constant expression may compare two names, where it may not compare two entries' addresses.
    static constexpr auto memberOf = [](const TControlSpec* spec) {
        return std::find_if(std::begin(members), std::end(members), [spec](const TMember& member) {
            return std::string_view(member.Spec->Name) == spec->Name;
        });
    };
    static_assert(std::all_of(Layout::Controls.begin(), Layout::Controls.end(),
                              [](const TControlSpec* spec) { return memberOf(spec) != std::end(members); }),
                  "every layout entry has a member");
    for (const TControlSpec* spec : Layout::Controls) {
        const TMember& member = *memberOf(spec);
        std::visit([&](auto control) { Add(this->*control, member); }, member.Control);
    }
}

template <class TControl> TControl* TForm1::Place(const TControlSpec& spec) {
    auto* control = new TControl(this);
    control->setObjectName(QString::fromLatin1(spec.Name));
    control->setGeometry(spec.Place.Left, spec.Place.Top, spec.Place.Width, spec.Place.Height);
    return control;
}

void TForm1::Add(TImage*& image, const TMember& member) {
    const TControlSpec& spec = *member.Spec;
    image = Place<TImage>(spec);
    image->SetPicture(BackgroundPicture(), spec.Place.Width, spec.Place.Height);
}

void TForm1::Add(TLabel*& label, const TMember& member) {
    const TControlSpec& spec = *member.Spec;
    label = Place<TLabel>(spec);
    label->setFont(FontOf(spec.Font));
    label->SetFontColor(spec.Font.Color);
    label->SetTransparent(spec.Label.Transparent);
    label->SetColor(spec.Label.Color);
    label->SetAlignment(spec.Label.Alignment);
    label->SetCaption(QString::fromUtf8(spec.Caption));
    // Measured once its caption and font are in place, as after loading a layout.
    label->SetAutoSize(spec.Label.AutoSize);
}

void TForm1::Add(TShape*& shape, const TMember& member) {
    shape = Place<TShape>(*member.Spec);
    shape->SetPenColor(member.Spec->PenColor);
    shape->SetPenWidth(1);
}

void TForm1::Add(TSpeedButton*& button, const TMember& member) {
    const TControlSpec& spec = *member.Spec;
    button = Place<TSpeedButton>(spec);
    button->setFont(FontOf(spec.Font));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, ToQColor(clBtnFace));
    palette.setColor(QPalette::ButtonText, ToQColor(spec.Font.Color));
    palette.setColor(QPalette::Window, ToQColor(Layout::FormColor));
    button->setPalette(palette);
    button->setText(QString::fromUtf8(spec.Caption));
    // A fault in the handler goes to the fault handler, and the window goes on.
    connect(button, &QAbstractButton::clicked, this,
            [this, onClick = member.OnClick] { TFaultHandler::Run([&] { (this->*onClick)(); }); });
}

void TForm1::NameForAssistiveTechnology() {
    // Read aloud, the title "Form1" and the captions "," and "BSpase" would say nothing to a pupil.
    setAccessibleName(QString::fromUtf8(Layout::AccessibleFormName));
    const auto spoken = [](const TControlSpec& key) { return FromUtf8(Spoken::Name(key, key.Caption)); };
    SB_zpt->setAccessibleName(spoken(Layout::SB_zpt));
    SB_bs->setAccessibleName(spoken(Layout::SB_bs));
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

    outline_ = RoundRectRegion(0, 0, width(), height(), Layout::CornerEllipse, Layout::CornerEllipse);
    // On X11 and Windows the mask cuts the window itself; on Wayland it only limits the input region.
    setMask(outline_);
    if (PaintsOwnOutline(QGuiApplication::platformName()))
        PaintOwnOutline();

    SeedRandomFromClock();

    L_pr1->SetCaption(QString());
    L_pr2->SetCaption(QString());
    L_otv->SetCaption(QString());
    L_ver->SetCaption(QString());

    move(x(), Layout::StartTop);
    move(Layout::StartLeft, y());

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
    Lbl_z->SetCaption(QString::fromUtf8(Layout::SignCaption));
    L_pr1->SetCaption(FromUtf8(trainer_.Exercise().Pr1Text));
    L_pr2->SetCaption(FromUtf8(trainer_.Exercise().Pr2Text) + QString::fromUtf8(Layout::EqualsSuffix));
    // Each label already has the width of its new text, so the row follows from left to right.
    Lbl_z->move(L_pr1->x() + L_pr1->width(), Lbl_z->y());
    L_pr2->move(Lbl_z->x() + Lbl_z->width(), L_pr2->y());
    L_otv->move(L_pr2->x() + L_pr2->width(), L_otv->y());
    L_ver->SetCaption(FromUtf8(trainer_.VerdictText()));
    L_otv->SetCaption(FromUtf8(trainer_.AnswerText()));
    exerciseAnnouncement_->Say(
        FromUtf8(Spoken::Exercise(trainer_.Exercise().Pr1Text, trainer_.Exercise().Pr2Text)));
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
    painter.fillRect(event->rect(), ToQColor(Layout::FormColor));
}
