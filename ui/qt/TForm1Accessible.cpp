// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/TForm1Accessible.h"

#include "ui/qt/Unit1.h"

TForm1Accessible::TForm1Accessible(TForm1* form) : QAccessibleWidget(form) {}

QAccessibleInterface* TForm1Accessible::childAt(int x, int y) const {
    // The controls are children in their stacking order, a later one above an earlier one. Those without a
    // role of their own are plain widgets that only decorate.
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* control = child(i);
        if (control && control->role() != QAccessible::Client && control->rect().contains(x, y))
            return control;
    }
    return nullptr;
}

QAccessibleInterface* TForm1Accessible::Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm1"))
        if (auto* form = qobject_cast<TForm1*>(object))
            return new TForm1Accessible(form);
    return nullptr;
}
