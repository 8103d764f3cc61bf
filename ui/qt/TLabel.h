// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text label that measures itself the way the layout was made for: a self-sizing label is exactly as wide
// as the advance of its longest line and (ascent + descent) x lines high, keeps its left edge, and has its
// new size as soon as the caption setter returns. Transparent labels draw only their glyphs; opaque ones fill
// their rectangle first.

#include "ui/layout/Layout.h"

#include <QString>
#include <QWidget>

class TLabel : public QWidget {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TColor Color() const { return color_; } // the fill of an opaque label
    void SetColor(TColor color);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);

    // What the caption measures in the label's font: the size a self-sizing label takes.
    QSize MeasuredSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Measure();

    QString caption_;
    bool autoSize_ = false;
    bool transparent_ = true;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TColor color_ = 0xFFFFFF;
    TColor fontColor_ = 0x000000;
};
