// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/TAnnouncement.h"

#include <QAccessible>
#include <QWidget>

namespace {

// The announcement as readers see it: a notification named by its text, with no place on screen. Qt deletes
// it when the announcement's object goes.
class TAnnouncementAccessible : public QAccessibleInterface {
public:
    explicit TAnnouncementAccessible(TAnnouncement* announcement) : announcement_(announcement) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return announcement_; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(announcement_->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? announcement_->Text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    TAnnouncement* announcement_;
};

} // namespace

TAnnouncement::TAnnouncement(QWidget* window) : QObject(window) {}

void TAnnouncement::Say(const QString& text) {
    text_ = text;
    // With accessibility off, making the event would only build an accessible object for nothing.
    if (text_.isEmpty() || !QAccessible::isActive())
        return;
    QAccessibleInterface* self = QAccessible::queryAccessibleInterface(this);
    if (!self) {
        self = new TAnnouncementAccessible(this);
        QAccessible::registerAccessibleInterface(self);
    }
    // Sent as object:state-changed:showing, which screen readers speak for a notification at once.
    QAccessibleEvent shown(self, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
