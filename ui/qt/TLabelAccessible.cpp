// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/TLabelAccessible.h"

#include "ui/qt/TLabel.h"

namespace {

constexpr char StatusLineProperty[] = "tavrolinStatusLine";

} // namespace

TLabelAccessible::TLabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

const TLabel* TLabelAccessible::Label() const {
    return static_cast<const TLabel*>(widget());
}

QAccessible::Role TLabelAccessible::role() const {
    // Read on every call: the mark may come after Qt has made this object.
    return Label()->property(StatusLineProperty).toBool() ? QAccessible::StatusBar : QAccessible::StaticText;
}

QString TLabelAccessible::text(QAccessible::Text t) const {
    // A name given to the widget itself wins over the caption, as with Qt's own labels.
    const QString given = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && given.isEmpty())
        return Label()->Caption();
    return given;
}

QAccessibleInterface* TLabelAccessible::Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TLabel"))
        if (auto* label = qobject_cast<TLabel*>(object))
            return new TLabelAccessible(label);
    return nullptr;
}

void TLabelAccessible::MakeStatusLine(TLabel* label) {
    label->setProperty(StatusLineProperty, true);
}

void TLabelAccessible::CaptionChanged(TLabel* label) {
    // With accessibility off, making the event would only build an accessible object for nothing.
    if (!QAccessible::isActive() || !label->accessibleName().isEmpty())
        return;
    // Qt's AT-SPI bridge sends this as object:property-change:accessible-name.
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
