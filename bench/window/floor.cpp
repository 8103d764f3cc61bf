// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the start-up benchmark: the least a Qt Widgets program must do to show a window
// like the drill's. A frameless 393 x 612 window, painted white with the grey heading band and
// its title, so that it too loads the toolkit, a font and a backing store; Escape closes it.
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace {

class TFloorWindow : public QWidget {
public:
    TFloorWindow() {
        setWindowFlags(Qt::FramelessWindowHint);
        setWindowTitle(QStringLiteral("floor"));
        setFixedSize(393, 612);
        move(120, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QRect band(6, 25, 378, 27);
        painter.fillRect(band, QColor(0x6D, 0x6D, 0x6D));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(24);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Тавролин"));
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            close();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TFloorWindow window;
    window.show();
    return app.exec();
}
