// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A message for assistive technology that the window does not show as one text: the new exercise, read as
// one sentence while the window shows it in three labels. Screen readers speak a notification the moment it
// shows, wherever the reader's attention is (Qt 6.8 has QAccessibleAnnouncementEvent for this; the Qt of
// Debian 12 has not), so each message is a notification shown anew. It is not one of the window's children:
// a reader reviewing the window meets the labels themselves, never a second copy of their text.

#include <QObject>
#include <QString>

class QWidget;

class TAnnouncement : public QObject {
public:
    // Announced on behalf of the window, which owns it.
    explicit TAnnouncement(QWidget* window);

    const QString& Text() const { return text_; }
    // Tells assistive technology the text at once; an empty text tells nothing.
    void Say(const QString& text);

private:
    QString text_;
};
