// SPDX-License-Identifier: GPL-3.0-or-later
// The second floor for the start-up benchmark: the drill's start screen painted with the least machinery.
// One widget paints, in the drill's fonts and at its positions, what the drill's controls paint: the picture
// (decoded by libjpeg at the first paint and kept), the heading band and its title, a fixed exercise row, the
// frame, "выбор ответа" and the fifteen buttons, drawn by the style rather than made as widgets. Frameless,
// 393 x 612 at (120, 40), rounded by the same mask; Escape closes it. One thread, like the drill.
#include "assets/embedded.h"
#include "ui/qt/Colours.h"
#include "ui/qt/Fonts.h"
#include "ui/qt/RoundRectRegion.h"
#include "ui/picture/JpegPicture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int Width = 393, Height = 612;

struct TKey {
    int Left, Top, Width;
    const char* Caption; // UTF-8
    int PixelSize;
    bool Bold;
};

// The fifteen buttons, each 33 px high.
constexpr TKey Keys[] = {
    {264, 192, 113, "Далее", 19, false}, {16, 192, 113, "Проверка", 19, false},
    {264, 512, 113, "Выход", 19, false}, {16, 392, 66, "7", 24, false},
    {88, 392, 66, "8", 24, false},       {160, 392, 66, "9", 24, false},
    {16, 432, 66, "4", 24, false},       {88, 432, 66, "5", 24, false},
    {160, 432, 66, "6", 24, false},      {16, 472, 66, "1", 24, false},
    {88, 472, 66, "2", 24, false},       {160, 472, 66, "3", 24, false},
    {16, 512, 66, "0", 24, false},       {88, 512, 66, ",", 19, true},
    {160, 512, 66, "BSpase", 16, false},
};

class TScreenFloorWindow : public QWidget {
public:
    TScreenFloorWindow() {
        RegisterFontSubstitutes();
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setWindowTitle(QStringLiteral("screen floor"));
        setGeometry(120, 40, Width, Height);
        setMask(RoundRectRegion(0, 0, Width, Height, 25, 25));
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::Button, ToQColor(clBtnFace));
        colours.setColor(QPalette::ButtonText, ToQColor(clWindowText));
        setPalette(colours);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        if (picture_.Rgb.empty())
            picture_ = DecodeJpeg(BackgroundPicture(), Width, Height);
        // In bands of fewer than 64 Ki pixels, which Qt converts on this thread rather than on its pool.
        const QRect shown = event->rect() & QRect(0, 0, picture_.Width, picture_.Height);
        const qsizetype stride = qsizetype{picture_.Width} * 3;
        constexpr int BandRows = 64;
        for (int top = shown.top(); top <= shown.bottom(); top += BandRows) {
            const int rows = std::min(BandRows, shown.bottom() + 1 - top);
            const QImage strip(picture_.Rgb.data() + top * stride + shown.left() * 3, shown.width(), rows,
                               stride, QImage::Format_RGB888);
            painter.drawImage(shown.left(), top, strip);
        }

        const QRect band(6, 25, 378, 27);
        painter.fillRect(band, ToQColor(clGrayText));
        painter.setPen(Qt::white);
        DrawCentred(painter, LayoutFont("Arial", 24, false), band, QStringLiteral("Тавролин"));

        // The exercise row as the drill lays it out: each label starts where the one before it ends.
        painter.setPen(ToQColor(clWindowText));
        const QFont factor = LayoutFont("Times New Roman", 37, false);
        int x = 20;
        x += DrawAt(painter, factor, x, 125, QStringLiteral("3,50"));
        x += DrawAt(painter, LayoutFont("Times New Roman", 56, false), x, 98, QStringLiteral(" . "));
        DrawAt(painter, factor, x, 125, QStringLiteral("2,3 = "));

        DrawAt(painter, LayoutFont("Arial Unicode MS", 24, false), 18, 352, QStringLiteral("выбор ответа"));

        painter.setPen(ToQColor(clGray));
        painter.drawRoundedRect(QRectF(16, 120, 360, 54), 6.5, 6.5);

        for (const TKey& key : Keys)
            DrawKey(painter, key);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            close();
    }

private:
    // Draws text with its top at y, flush left at x, as a label does; returns its width.
    static int DrawAt(QPainter& painter, const QFont& font, int x, int y, const QString& text) {
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.drawText(QPoint(x, y + metrics.ascent()), text);
        return metrics.horizontalAdvance(text);
    }

    static void DrawCentred(QPainter& painter, const QFont& font, const QRect& box, const QString& text) {
        const int width = QFontMetrics(font).horizontalAdvance(text);
        DrawAt(painter, font, box.left() + (box.width() - width) / 2, box.top(), text);
    }

    void DrawKey(QPainter& painter, const TKey& key) const {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = QRect(key.Left, key.Top, key.Width, 33);
        option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised;
        option.text = QString::fromUtf8(key.Caption);
        QFont font = LayoutFont("Arial", key.PixelSize, key.Bold);
        option.fontMetrics = QFontMetrics(font);
        painter.setFont(font);
        painter.fillRect(option.rect, Qt::white);
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    }

    TBitmap24 picture_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TScreenFloorWindow window;
    window.show();
    window.activateWindow();
    return application.exec();
}
