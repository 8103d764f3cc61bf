// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Started where Qt has no display to open, its xcb plugin prints advice about reinstalling and aborts with a core
// dump. This says plainly what is missing instead, before the application object is made.

// Prints one line on stderr and returns true when nothing names a display (neither DISPLAY nor WAYLAND_DISPLAY)
// and no platform is chosen (QT_QPA_PLATFORM); otherwise returns false and Qt handles the start.
bool ReportMissingDisplay();
