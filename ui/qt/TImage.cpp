// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/TImage.h"

#include "ui/layout/FaultText.h"
#include "ui/qt/Colours.h"
#include "ui/qt/FaultHandler.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(std::span<const std::uint8_t> jpeg, int width, int height) {
    jpeg_ = jpeg;
    size_ = QSize(width, height);
    bitmap_ = TBitmap24();
    state_ = TState::psNotDecoded;
    resize(width, height);
    update();
}

void TImage::SetOutline(const QRegion& outline) {
    outline_ = outline;
    update();
}

void TImage::Decode() {
    try {
        bitmap_ = DecodeJpeg(jpeg_, size_.width(), size_.height());
        state_ = TState::psDecoded;
    } catch (const std::exception& fault) {
        // Marked failed first, so later paints neither decode again nor report again.
        state_ = TState::psFailed;
        // A message box opened inside a paint event would paint into it; it opens once this paint is done.
        QTimer::singleShot(0,
                           [message = QString::fromUtf8(FaultText::PictureNotShown) +
                                      QString::fromUtf8(fault.what())] { TFaultHandler::Report(message); });
    }
}

void TImage::paintEvent(QPaintEvent* event) {
    if (state_ == TState::psNotDecoded)
        Decode();

    QPainter painter(this);
    if (!outline_.isEmpty())
        painter.setClipRegion(outline_);
    const QRect exposed = event->rect();
    if (state_ != TState::psDecoded) {
        painter.fillRect(exposed, ToQColor(clWhite));
        return;
    }
    // Qt converts a 24-bit image of 64 Ki pixels or more to the backing store's format on threads of its
    // pool; the exposed part goes in bands below that size, each a view of the bitmap, so that the program
    // stays on its one thread.
    const QRect shown = exposed & QRect(0, 0, bitmap_.Width, bitmap_.Height);
    const qsizetype stride = qsizetype{bitmap_.Width} * 3;
    constexpr int BandRows = 64;
    for (int top = shown.top(); top <= shown.bottom(); top += BandRows) {
        const int rows = std::min(BandRows, shown.bottom() + 1 - top);
        const QImage band(bitmap_.Rgb.data() + top * stride + shown.left() * 3, shown.width(), rows, stride,
                          QImage::Format_RGB888);
        painter.drawImage(shown.left(), top, band);
    }
}
