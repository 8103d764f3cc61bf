// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology reads of a TLabel: its caption as it is heard (the factors with the comma as a
// word, the sign as «умножить на»). The answer and the verdict are notifications: each new text is shown to
// readers as it appears, and while empty they are not offered at all. The exercise row reads as one line.
// Qt asks the factory for the accessible object of every widget it is about to expose.

#include <QAccessibleWidget>

class TLabel;
struct TControlSpec;

class TLabelAccessible : public QAccessibleWidget {
public:
    explicit TLabelAccessible(TLabel* label);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;

    static QAccessibleInterface* Factory(const QString& className, QObject* object);
    // Tells assistive technology that the label's caption, and so what it reads, has changed.
    static void CaptionChanged(TLabel* label);

private:
    const TLabel* Label() const;
    bool Announced() const;

    const TControlSpec* spec_; // the label's place in the layout; none for a label outside it
};
