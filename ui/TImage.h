#pragma once
// The background picture. The JPEG is decoded once, in the compact form TPicture keeps (for ours, libjpeg's
// 4:2:0 planes, half the size of 24-bit colour), and that lives as long as the control: the decoding starts
// on a thread of its own as soon as the picture is set, so that it runs while the window loads its fonts and
// lays itself out, and the first paint takes its result. Every paint converts only the exposed part, 1:1
// from the control's top-left corner, into the backing store's 32-bit format, a band of rows at a time: Qt
// would convert a whole image on every paint, on its thread pool, and a full 32-bit copy would hold more
// than twice as much. A picture that cannot be decoded is reported once through the fault handler and
// leaves the control white.

#include "ui/picture/JpegPicture.h"

#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <future>
#include <span>

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    // The control takes the picture's size whatever size it had.
    void SetPicture(std::span<const std::uint8_t> jpeg, int width, int height);

    // Where the picture may paint, in the control's coordinates; empty means everywhere. A window that paints
    // its own rounded outline keeps the picture out of the cut corners with this.
    void SetOutline(const QRegion& outline);

    enum class TState { psNotDecoded, psDecoded, psFailed };
    TState State() const { return state_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Decode();

    std::future<TPicture> decoding_;
    TPicture picture_;
    QRegion outline_;
    TState state_ = TState::psNotDecoded;
};
