// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture of the offscreen window tests: a test class derives from it and finds a fresh TForm1, shown
// and exposed, in form_ for each test function, with the pointer resting off every key.

#include "WindowDriver.h"

#include <QObject>
#include <QTest>

#include <memory>

class TFormFixture : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<TForm1> form_;

private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        QVERIFY(TWindowDriver::Show(*form_));
        QTest::mouseMove(form_->windowHandle(), QPoint(300, 300));
    }
    void cleanup() { form_.reset(); }
};
