// Тавролин: one window, opened at its start position with a first exercise; closing it ends the program.

#include "ui/DisplayCheck.h"
#include "ui/TApplication.h"
#include "ui/Unit1.h"

#ifdef TAVROLIN_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <system_error>
#include <thread>
#endif

int main(int argc, char** argv) {
    if (ReportMissingDisplay(argc, argv))
        return 1;
#ifdef TAVROLIN_HAS_FONTCONFIG
    // Loading the font configuration takes about as long as the toolkit takes to start and meet the display,
    // and the window's first label needs it; so it loads alongside, and is ready once both are done.
    // One malloc arena: the start-up threads' allocations (fontconfig's configuration, the picture decoder's
    // work space) stay on the main heap instead of keeping arenas of their own.
    mallopt(M_ARENA_MAX, 1);
    std::thread fontConfiguration;
    try {
        fontConfiguration = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt loads the configuration itself when the first label needs it.
    }
    TApplication application(argc, argv);
    if (fontConfiguration.joinable())
        fontConfiguration.join();
#else
    TApplication application(argc, argv);
#endif
    TForm1 form;
    form.show();
    // Escape must work wherever the pointer is, so the window asks for the
    // keyboard focus itself rather than wait for a window manager to give it.
    form.activateWindow();
    return application.exec();
}
