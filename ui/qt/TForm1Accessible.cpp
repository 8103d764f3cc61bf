// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/TForm1Accessible.h"

#include "ui/layout/Spoken.h"

#include <QWidget>

TForm1Accessible::TForm1Accessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

QAccessibleInterface* TForm1Accessible::Control(const TControlSpec& spec) const {
    QWidget* control =
        widget()->findChild<QWidget*>(QString::fromLatin1(spec.Name), Qt::FindDirectChildrenOnly);
    return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
}

int TForm1Accessible::childCount() const {
    return static_cast<int>(Spoken::ReadingOrder.size());
}

QAccessibleInterface* TForm1Accessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return Control(*Spoken::ReadingOrder[static_cast<std::size_t>(index)]);
}

int TForm1Accessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < childCount(); ++i)
        if (this->child(i) == child)
            return i;
    return -1;
}

QAccessibleInterface* TForm1Accessible::childAt(int x, int y) const {
    // The layout lists the controls in their stacking order, a later one above an earlier one.
    for (auto it = Layout::Controls.rbegin(); it != Layout::Controls.rend(); ++it) {
        if (Spoken::IsDecoration(**it))
            continue;
        QAccessibleInterface* control = Control(**it);
        if (control && !control->state().invisible && control->rect().contains(x, y))
            return control;
    }
    return nullptr;
}

QAccessibleInterface* TForm1Accessible::Factory(const QString& className, QObject* object) {
    // Known by its class name alone, so that this object needs nothing of the form's class.
    if (className == QLatin1String("TForm1") && object && object->isWidgetType())
        return new TForm1Accessible(static_cast<QWidget*>(object));
    return nullptr;
}
