// SPDX-License-Identifier: GPL-3.0-or-later
// Тавролин: one window, opened at its start position with a first exercise; closing it ends the program.

#include "ui/qt/DisplayCheck.h"
#include "ui/qt/TApplication.h"
#include "ui/qt/Unit1.h"

int main(int argc, char** argv) {
    if (ReportMissingDisplay(argc, argv))
        return 1;
    TApplication application(argc, argv);
    TForm1 form;
    form.show();
    // Escape must work wherever the pointer is, so the window asks for the
    // keyboard focus itself rather than wait for a window manager to give it.
    form.activateWindow();
    return application.exec();
}
