// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/TShape.h"

#include "ui/qt/Colours.h"

#include <QImage>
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
    // Qt's aliased stroker rounds ties the other way on the right and bottom sides, which would leave the
    // bottom-right arc a pixel off the others. So the outline is drawn into an image of device pixels and
    // only its top-left quarter is used, mirrored into the other three; the shape is symmetric, so nothing
    // else changes.
    const qreal ratio = devicePixelRatioF();
    QImage outline((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    outline.fill(Qt::transparent);
    outline.setDevicePixelRatio(ratio);
    {
        QPainter painter(&outline);
        QPen pen(ToQColor(penColor_));
        pen.setWidth(penWidth_);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The rounded rectangle starts penWidth div 2 in and is penWidth - 1 narrower and lower than the
        // control; taken through the centres of its pixels it is one pixel smaller, ellipse included, and the
        // pen covers exactly the control's outermost penWidth pixels.
        const double edge = penWidth_ / 2.0;
        const double radius = std::max(0, CornerEllipse() - 1) / 2.0;
        painter.drawRoundedRect(QRectF(edge, edge, width() - penWidth_, height() - penWidth_), radius,
                                radius);
    }

    outline.setDevicePixelRatio(1);
    const QImage quarter = outline.copy(0, 0, (outline.width() + 1) / 2, (outline.height() + 1) / 2);
    const int right = outline.width() - quarter.width(), bottom = outline.height() - quarter.height();
    QPainter painter(this);
    painter.scale(1 / ratio, 1 / ratio); // device pixels, as the quarter is
    painter.drawImage(0, 0, quarter);
    painter.drawImage(right, 0, quarter.mirrored(true, false));
    painter.drawImage(0, bottom, quarter.mirrored(false, true));
    painter.drawImage(right, bottom, quarter.mirrored(true, true));
}
