// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology reads of a TLabel: a label whose text is its caption. A label marked as the
// window's status line reads as a status bar instead, so that screen readers announce each new message on it.
// Qt asks the factory for the accessible object of every widget it is about to expose.

#include <QAccessibleWidget>

class TLabel;

class TLabelAccessible : public QAccessibleWidget {
public:
    explicit TLabelAccessible(TLabel* label);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;

    static QAccessibleInterface* Factory(const QString& className, QObject* object);
    static void MakeStatusLine(TLabel* label);
    // Tells assistive technology that the label's caption, and so what it reads, has changed.
    static void CaptionChanged(TLabel* label);

private:
    const TLabel* Label() const;
};
