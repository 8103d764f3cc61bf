#include "ui/TSpeedButton.h"

#include "ui/Colours.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>

#include <utility>
#include <vector>

TSpeedButton::TSpeedButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setAttribute(Qt::WA_Hover); // repaint on enter and leave, for the hot face
}

QRect TSpeedButton::ContentRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QPoint TSpeedButton::CaptionOrigin() const {
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text().isEmpty() ? QStringLiteral(" ") : text());
    const int textHeight = metrics.ascent() + metrics.descent();
    const QRect content = ContentRect();
    return {content.left() + (content.width() - textWidth + 1) / 2,
            content.top() + (content.height() - textHeight + 1) / 2};
}

namespace {

// A face drawn once for each look: the keypad's twelve equal keys share one. The style draws it over the
// window's white into an image of the backing store's format, so copying it gives the very pixels drawing in
// place would.
struct TFace {
    QPointer<const QStyle> Style; // null once that style is gone, so a new one at its address never matches
    QSize Size;
    QStyle::State State;
    QStyleOptionButton::ButtonFeatures Features;
    Qt::LayoutDirection Direction;
    QPalette Palette;
    QImage Image;
};

const QImage& Face(const QStyle* style, const QStyleOptionButton& option, const QWidget* button) {
    static std::vector<TFace> faces;
    for (const TFace& face : faces)
        if (face.Style == style && face.Size == option.rect.size() && face.State == option.state &&
            face.Features == option.features && face.Direction == option.direction &&
            face.Palette == option.palette)
            return face.Image;

    // Sizes, states and palettes are few; a style or palette change that keeps making new ones starts afresh.
    constexpr std::size_t MostFaces = 32;
    if (faces.size() >= MostFaces)
        faces.clear();
    QImage image(option.rect.size(), QImage::Format_RGB32);
    // The window's white goes under the face first, so rounded faces show white, not the picture, at their
    // corners.
    image.fill(ToQColor(clWhite));
    {
        QPainter painter(&image);
        style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button);
    }
    faces.push_back({style, option.rect.size(), option.state, option.features, option.direction,
                     option.palette, std::move(image)});
    return faces.back().Image;
}

} // namespace

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);

    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    option.state &= ~QStyle::State_HasFocus;
    // Only the application's style is shared by all keys; a style given to one key may draw it its own way.
    if (style() == QApplication::style())
        painter.drawImage(0, 0, Face(style(), option, this));
    else {
        painter.fillRect(rect(), ToQColor(clWhite));
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    }

    // The caption stays in place while the face is pressed.
    const QFontMetrics metrics(font());
    painter.setFont(font());
    painter.setPen(ToQColor(clWindowText));
    painter.drawText(CaptionOrigin() + QPoint(0, metrics.ascent()), text());
}
