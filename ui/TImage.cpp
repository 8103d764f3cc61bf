#include "ui/TImage.h"

#include "ui/Colours.h"
#include "ui/FaultHandler.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(std::span<const std::uint8_t> jpeg, int width, int height) {
    // The bytes are the program's own and outlive the control; a decoding still under way for an earlier
    // picture is waited for when its future is replaced. Where no thread can be had, the decoding waits for
    // the first paint.
    decoding_ =
        std::async(std::launch::async | std::launch::deferred, DecodeJpegPicture, jpeg, width, height);
    picture_ = TPicture();
    state_ = TState::psNotDecoded;
    resize(width, height);
    update();
}

void TImage::SetOutline(const QRegion& outline) {
    outline_ = outline;
    update();
}

void TImage::Decode() {
    if (!decoding_.valid()) {
        // No picture was ever set: nothing to report, the control stays white.
        state_ = TState::psFailed;
        return;
    }
    try {
        // The decoder's exception, if any, comes out of get().
        picture_ = decoding_.get();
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

    const QRect shown = exposed & QRect(0, 0, picture_.Width(), picture_.Height());
    if (shown.isEmpty())
        return;
    // Small enough to stay on the heap's free lists, large enough that Qt's per-call overhead does not count.
    constexpr int BandRows = 32;
    QImage band(shown.width(), std::min(BandRows, shown.height()), QImage::Format_RGB32);
    for (int top = shown.top(); top <= shown.bottom(); top += BandRows) {
        const int rows = std::min(BandRows, shown.bottom() + 1 - top);
        for (int row = 0; row < rows; ++row)
            picture_.ConvertRow(top + row, shown.left(), shown.width(),
                                reinterpret_cast<std::uint32_t*>(band.scanLine(row)));
        painter.drawImage(QPoint(shown.left(), top), band, QRect(0, 0, shown.width(), rows));
    }
}
