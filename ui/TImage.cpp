#include "ui/TImage.h"

#include "ui/Colours.h"
#include "ui/FaultHandler.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstring>

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(std::span<const std::uint8_t> jpeg, int width, int height) {
    jpeg_ = jpeg;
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
        bitmap_ = DecodeJpeg(jpeg_, width(), height());
        state_ = TState::psDecoded;
    } catch (const std::exception& fault) {
        // Marked failed first, so later paints neither decode again nor report again.
        state_ = TState::psFailed;
        // A message box opened inside a paint event would paint into it; it opens once this paint is done.
        QTimer::singleShot(0,
                           [message = QStringLiteral("The background picture cannot be shown: ") +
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

    const QRect shown = exposed & QRect(0, 0, bitmap_.Width, bitmap_.Height);
    if (shown.isEmpty())
        return;
    // Small enough to stay on the heap's free lists, large enough that Qt's per-call overhead does not count.
    constexpr int BandRows = 32;
    QImage band(shown.width(), std::min(BandRows, shown.height()), QImage::Format_RGB32);
    for (int top = shown.top(); top <= shown.bottom(); top += BandRows) {
        const int rows = std::min(BandRows, shown.bottom() + 1 - top);
        for (int row = 0; row < rows; ++row) {
            const std::uint8_t* source =
                bitmap_.Rgb.data() + (static_cast<std::size_t>(top + row) * bitmap_.Width + shown.left()) * 3;
            auto* target = reinterpret_cast<QRgb*>(band.scanLine(row));
            // Four bytes read at a time, R G B and the next pixel's R, byte-swapped into 0x..RRGGBB; the
            // row's last pixel is read byte by byte, as its fourth byte may lie past the bitmap's end.
            const int last = shown.width() - 1;
            for (int x = 0; x < last; ++x, source += 3) {
                std::uint32_t bytes;
                std::memcpy(&bytes, source, sizeof bytes);
                target[x] = 0xFF000000u | (qFromBigEndian(bytes) >> 8);
            }
            target[last] = qRgb(source[0], source[1], source[2]);
        }
        painter.drawImage(QPoint(shown.left(), top), band, QRect(0, 0, shown.width(), rows));
    }
}
