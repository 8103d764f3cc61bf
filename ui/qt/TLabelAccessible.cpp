// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/TLabelAccessible.h"

#include "ui/layout/Spoken.h"
#include "ui/qt/TLabel.h"

namespace {

const TControlSpec* SpecOf(const QObject* label) {
    return Spoken::Find(label->objectName().toStdString());
}

} // namespace

TLabelAccessible::TLabelAccessible(TLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText), spec_(SpecOf(label)) {}

const TLabel* TLabelAccessible::Label() const {
    return static_cast<const TLabel*>(widget());
}

bool TLabelAccessible::Announced() const {
    return spec_ && Spoken::IsAnnounced(*spec_);
}

QAccessible::Role TLabelAccessible::role() const {
    return Announced() ? QAccessible::Notification : QAccessible::StaticText;
}

QAccessible::State TLabelAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // An empty notification would be read as its role's name alone.
    if (Announced() && Label()->Caption().isEmpty())
        state.invisible = true;
    return state;
}

QString TLabelAccessible::text(QAccessible::Text t) const {
    // A name given to the widget itself wins over the caption, as with Qt's own labels.
    const QString given = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !given.isEmpty())
        return given;
    if (!spec_)
        return Label()->Caption();
    return QString::fromStdString(Spoken::Name(*spec_, Label()->Caption().toStdString()));
}

QRect TLabelAccessible::rect() const {
    QRect box = QAccessibleWidget::rect();
    if (!spec_ || !Spoken::IsOnExerciseRow(*spec_))
        return box;
    const QWidget* form = widget()->parentWidget();
    const QWidget* first =
        form ? form->findChild<QWidget*>(QString::fromLatin1(Layout::L_pr1.Name), Qt::FindDirectChildrenOnly)
             : nullptr;
    if (!first)
        return box;
    const QRect line(first->mapToGlobal(QPoint(0, 0)), first->size());
    box.setTop(line.top());
    box.setHeight(line.height());
    return box;
}

QAccessibleInterface* TLabelAccessible::Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TLabel"))
        if (auto* label = qobject_cast<TLabel*>(object))
            return new TLabelAccessible(label);
    return nullptr;
}

void TLabelAccessible::CaptionChanged(TLabel* label) {
    // With accessibility off, making the event would only build an accessible object for nothing.
    if (!QAccessible::isActive() || !label->accessibleName().isEmpty())
        return;
    // Qt's AT-SPI bridge sends this as object:property-change:accessible-name.
    QAccessibleEvent nameChanged(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    const TControlSpec* spec = SpecOf(label);
    if (!spec || !Spoken::IsAnnounced(*spec))
        return;
    // Sent as object:state-changed:showing, which screen readers speak for a notification at once, wherever
    // the reader's attention is.
    QAccessibleEvent shown(label,
                           label->Caption().isEmpty() ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
