#include "ui/TImage.h"

#include "ui/Colours.h"
#include "ui/FaultHandler.h"
#include "ui/picture/JpegPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <cstring>

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(std::span<const std::uint8_t> jpeg, int width, int height)
{
    jpeg_ = jpeg;
    bitmap_ = QImage();
    state_ = TState::psNotDecoded;
    resize(width, height);
    update();
}

void TImage::SetOutline(const QRegion& outline)
{
    outline_ = outline;
    update();
}

void TImage::Decode()
{
    try {
        const TBitmap24 decoded = DecodeJpeg(jpeg_, width(), height());
        QImage bitmap(decoded.Width, decoded.Height, QImage::Format_RGB888);
        const auto rowBytes = static_cast<std::size_t>(decoded.Width) * 3;
        for (int y = 0; y < decoded.Height; ++y)
            std::memcpy(bitmap.scanLine(y), decoded.Rgb.data() + y * rowBytes, rowBytes);
        bitmap_ = std::move(bitmap);
        state_ = TState::psDecoded;
    } catch (const std::exception& fault) {
        // Marked failed first, so later paints neither decode again nor report again.
        state_ = TState::psFailed;
        // A message box opened inside a paint event would paint into it; it opens once this paint is done.
        QTimer::singleShot(0, [message = QStringLiteral("The background picture cannot be shown: ") +
                                         QString::fromUtf8(fault.what())] { TFaultHandler::Report(message); });
    }
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (state_ == TState::psNotDecoded)
        Decode();

    QPainter painter(this);
    if (!outline_.isEmpty())
        painter.setClipRegion(outline_);
    const QRect exposed = event->rect();
    if (state_ == TState::psDecoded)
        painter.drawImage(exposed.topLeft(), bitmap_, exposed);
    else
        painter.fillRect(exposed, ToQColor(clWhite));
}
