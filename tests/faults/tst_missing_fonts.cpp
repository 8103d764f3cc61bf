// SPDX-License-Identifier: GPL-3.0-or-later
// Font families missing from the desktop: each layout family falls back to
// its registered substitute, or, with that missing too, to a font of the same
// kind; the self-sizing labels measure the font actually used and the window
// still works. The fonts installed are set by FONTCONFIG_FILE; FONT_SET names
// which set that is.

#include "tests/ui/WindowDriver.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

class TMissingFontsFault : public QObject {
    Q_OBJECT
private slots:
    void familiesFallBack_data();
    void familiesFallBack();
    void labelsMeasureTheFontInUse();
};

namespace {

TLabel* Label(TForm1& form, const char* name) {
    return form.findChild<TLabel*>(QLatin1String(name));
}

} // namespace

void TMissingFontsFault::familiesFallBack_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");

    // The family each layout font ends up with, for each set of installed fonts.
    struct TRow {
        const char* FontSet;
        const char* Control;
        const char* Layout;
        const char* Family;
    };
    const TRow rows[] = {
        {"installed", "L_pr1", "Times New Roman", "Liberation Serif"},
        {"installed", "Label1", "Arial", "Liberation Sans"},
        {"installed", "Label7", "Arial Unicode MS", "DejaVu Sans"},
        {"installed", "Form1", "MS Sans Serif", "Liberation Sans"},
        {"no_liberation", "L_pr1", "Times New Roman", "DejaVu Serif"},
        {"no_liberation", "Lbl_z", "Times New Roman", "DejaVu Serif"},
        {"no_liberation", "Label1", "Arial", "DejaVu Sans"},
        {"no_liberation", "Label7", "Arial Unicode MS", "DejaVu Sans"},
        {"no_liberation", "Form1", "MS Sans Serif", "DejaVu Sans"},
        {"sans_only", "L_pr1", "Times New Roman", "DejaVu Sans"},
        {"sans_only", "Label1", "Arial", "DejaVu Sans"},
        {"sans_only", "L_ver", "Arial Unicode MS", "DejaVu Sans"},
    };
    const QByteArray fontSet = qgetenv("FONT_SET");
    for (const TRow& row : rows)
        if (fontSet == row.FontSet)
            QTest::addRow("%s %s", row.Control, row.Layout)
                << QString::fromLatin1(row.Control) << QString::fromLatin1(row.Family);
}

void TMissingFontsFault::familiesFallBack() {
    // The family the desktop actually draws the control's text in.
    QFETCH(QString, control);
    QFETCH(QString, family);
    TForm1 form;
    const QWidget* widget = control == QLatin1String("Form1") ? &form : form.findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(QFontInfo(widget->font()).family(), family);
}

void TMissingFontsFault::labelsMeasureTheFontInUse() {
    // Whatever font took the place of a missing one, the row is measured and laid out in it, and typing
    // works.
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const char* name : {"L_pr1", "Lbl_z", "L_pr2", "Label7"}) {
        TLabel* label = Label(form, name);
        const QFontMetrics metrics(label->font());
        QCOMPARE(label->width(), metrics.horizontalAdvance(label->Caption()));
        QCOMPARE(label->height(), metrics.ascent() + metrics.descent());
        QVERIFY(label->width() > 0);
    }
    QCOMPARE(form.Lbl_z->x(), form.L_pr1->x() + form.L_pr1->width());
    QCOMPARE(form.L_pr2->x(), form.Lbl_z->x() + form.Lbl_z->width());
    QCOMPARE(form.L_otv->x(), form.L_pr2->x() + form.L_pr2->width());

    TWindowDriver::Click(form, form.SB7);
    TWindowDriver::Click(form, form.SB_zpt);
    TWindowDriver::Click(form, form.SB5);
    QCOMPARE(form.L_otv->Caption(), QStringLiteral("7,5"));
    QCOMPARE(form.L_otv->width(), QFontMetrics(form.L_otv->font()).horizontalAdvance(QStringLiteral("7,5")));
    TWindowDriver::Click(form, form.SpeedButton1);
    QVERIFY(!form.L_ver->Caption().isEmpty());
}

QTEST_MAIN(TMissingFontsFault)
#include "tst_missing_fonts.moc"
