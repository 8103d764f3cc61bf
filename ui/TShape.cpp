#include "ui/TShape.h"

#include "ui/Colours.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetPenColor(TColor color) {
    penColor_ = color;
    update();
}

void TShape::SetPenWidth(int width) {
    penWidth_ = std::max(1, width);
    update();
}

int TShape::CornerEllipse() const {
    // The drawn rectangle is penWidth - 1 narrower and lower than the control.
    return std::max(0, std::min(width(), height()) - (penWidth_ - 1)) / 4;
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(penColor_));
    pen.setWidth(penWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline's pixels run from inset to inset + size - 1 in each direction, so an aliased 1-px pen lies
    // on the control's outermost columns and rows.
    const int inset = penWidth_ / 2;
    const int w = width() - (penWidth_ - 1), h = height() - (penWidth_ - 1);
    const double radius = CornerEllipse() / 2.0;
    painter.drawRoundedRect(QRectF(inset, inset, w - 1, h - 1), radius, radius);
}
