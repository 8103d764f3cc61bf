// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/TLabel.h"

#include "ui/qt/Colours.h"
#include "ui/qt/TLabelAccessible.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// Measures and paints a caption that may hold line breaks and tabs. Lines cuts the caption into
// lines and LayOutLine places the pieces of each; MeasuredSize and paintEvent both go through
// these two, so an auto-sized label fits what is drawn. The setters store a value and then
// remeasure, ask for a repaint, or both.
struct TRun {
    int X;
    QString Text;
};

// One line split at its tabs, each piece at its pen position; tab stops every eight average character widths.
struct TLineLayout {
    std::vector<TRun> Runs;
    int Advance = 0;
};

// A tab moves the pen to the next stop strictly beyond it: with stops every 56 pixels, a pen at 60
// goes to 112, and so does one already at 56.
TLineLayout LayOutLine(const QFontMetrics& metrics, const QString& line) {
    TLineLayout layout;
    // At least 1, since the pen position is divided by it.
    const int tabStop = std::max(1, 8 * metrics.averageCharWidth());
    int x = 0;
    const QStringList pieces = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            x = (x / tabStop + 1) * tabStop;
        if (!pieces[i].isEmpty())
            layout.Runs.push_back({x, pieces[i]});
        x += metrics.horizontalAdvance(pieces[i]);
    }
    layout.Advance = x;
    return layout;
}

QStringList Lines(const QString& caption) {
    QString text = caption;
    // Pairs go first; otherwise the next step would turn each into two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

} // namespace

TLabel::TLabel(QWidget* parent) : QWidget(parent) {}

void TLabel::SetCaption(const QString& caption) {
    // Compared before the assignment, so that assistive technology hears only of real changes, and
    // only once the new text is stored.
    const bool changed = caption != caption_;
    caption_ = caption;
    Measure();
    update();
    if (changed)
        TLabelAccessible::CaptionChanged(this);
}

// Switching it off keeps the current size.
void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    Measure();
}

void TLabel::SetTransparent(bool on) {
    transparent_ = on;
    update();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    update();
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    update();
}

void TLabel::SetFontColor(TColor color) {
    fontColor_ = color;
    update();
}

QSize TLabel::MeasuredSize() const {
    const QFontMetrics metrics(font());
    // An empty caption still has the height of one line and the width of a space.
    const QString text = caption_.isEmpty() ? QStringLiteral(" ") : caption_;
    const QStringList lines = Lines(text);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, LayOutLine(metrics, line).Advance);
    const int lineHeight = metrics.ascent() + metrics.descent();
    return {width, lineHeight * static_cast<int>(lines.size())};
}

void TLabel::Measure() {
    if (autoSize_)
        resize(MeasuredSize()); // resize keeps the left edge
}

void TLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        Measure();
    QWidget::changeEvent(event);
}

void TLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Comes before the empty-caption exit, so an opaque label without text still fills its
    // background.
    if (!transparent_)
        painter.fillRect(event->rect(), ToQColor(color_));
    if (caption_.isEmpty())
        return;

    painter.setFont(font());
    painter.setPen(ToQColor(fontColor_));
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.ascent() + metrics.descent();
    int top = 0;
    for (const QString& line : Lines(caption_)) {
        const TLineLayout layout = LayOutLine(metrics, line);
        // A centred line wider than the label starts left of it, so both ends are cut alike.
        const int left = alignment_ == TAlignment::taCenter ? (width() - layout.Advance) / 2 : 0;
        for (const TRun& run : layout.Runs)
            painter.drawText(QPoint(left + run.X, top + metrics.ascent()), run.Text);
        top += lineHeight;
    }
}
