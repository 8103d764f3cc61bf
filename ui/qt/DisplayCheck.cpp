// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Qt treats an empty variable as an unset one.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool ReportMissingDisplay() {
#if defined(_WIN32) || defined(__APPLE__)
    // The desktop's own platform plugin needs no display variable there.
    return false;
#endif
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM"))
        return false;
    std::fputs("tavrolin: no display to open: set DISPLAY or WAYLAND_DISPLAY\n", stderr);
    return true;
}
