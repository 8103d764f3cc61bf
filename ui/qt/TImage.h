// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background picture. The JPEG is decoded at the first paint into a 24-bit bitmap that the control holds
// for its whole life; every paint draws only the exposed part of it, 1:1 from the control's top-left corner.
// A picture that cannot be decoded is reported once through the fault handler and leaves the control white.

#include "ui/picture/JpegPicture.h"

#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <span>

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    // The bytes must outlive the control. The control takes the picture's size whatever size it had.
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

    std::span<const std::uint8_t> jpeg_;
    QSize size_; // the picture's, expected from the JPEG
    TBitmap24 bitmap_;
    QRegion outline_;
    TState state_ = TState::psNotDecoded;
};
