// SPDX-License-Identifier: GPL-3.0-or-later
// Тавролин: one window, opened at its start position with a first exercise; closing it ends the program.

#include "ui/qt/DisplayCheck.h"
#include "ui/qt/TApplication.h"
#include "ui/qt/Unit1.h"

int main(int argc, char** argv) {
    if (ReportMissingDisplay())
        return 1;
    // The program is given nothing at start: Qt sees only the program's name, so none of Qt's own options
    // (-geometry, -qwindowtitle, -platform, ...) can change the window. Qt's environment variables still work.
    static char fallbackName[] = "tavrolin";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    TApplication application(qtArgc, qtArgv);
    TForm1 form;
    form.show();
    // Escape must work wherever the pointer is, so the window asks for the
    // keyboard focus itself rather than wait for a window manager to give it.
    form.activateWindow();
    return application.exec();
}
