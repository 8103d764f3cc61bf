// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pupil's side of the X server: a solid backdrop window beneath the
// program, the screen as it really shows (grabbed from the root window, so a
// window's shape is seen as it is), and mouse and keyboard input through XTest.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// Xlib's own names (Window, Display) stay out of this header: its macros
// (Bool, None, Status ...) clash with Qt.
using XWindowId = unsigned long;
struct _XDisplay;

struct TWindowInfo {
    XWindowId Id = 0;
    QRect Geometry; // in screen pixels
    QRect Frame;    // the top-level window holding it: itself, or a window manager's frame
    std::vector<unsigned long> FrameExtents; // _NET_FRAME_EXTENTS (left, right, top, bottom), if set
    std::string Title;                       // WM_NAME
    std::string WmClass;                     // the class half of WM_CLASS, which docks match to desktop entries
    bool Undecorated = false;                // asks window managers for no frame or title bar
    bool Shaped = false;                     // has a bounding shape
    QRect ShapeExtents;                      // of that shape, in window pixels
};

class XSession {
public:
    XSession(); // opens $DISPLAY; throws std::runtime_error when it cannot
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    QSize ScreenSize() const;

    // A full-screen window of one colour that takes button presses, below every
    // other window; created before the program starts.
    void ShowBackdrop(QRgb colour);

    // Whether a window manager has taken the screen (it names its check window on the root).
    bool WindowManagerRuns();

    // The viewable top-level window of the process pid, if it has one yet: a
    // child of the root, or a window manager's frame's child.
    std::optional<TWindowInfo> FindWindowOf(pid_t pid);

    QImage Grab(const QRect& screenRect); // Format_RGB32

    void MovePointer(QPoint screen);
    void Click(QPoint screen, unsigned button = 1); // 1 left, 2 middle, 3 right
    void PressButton(unsigned button = 1);
    void ReleaseButton(unsigned button = 1);
    // Press and release, with the modifier key (a keysym such as XK_Shift_L) held around them if given.
    void TapKey(unsigned long keysym, unsigned long modifier = 0);

    // Asks the window manager, as a pager or a task bar would (EWMH), to move and resize a window, or to
    // maximise it. Whether it does is the window manager's affair.
    void RequestMoveResize(XWindowId window, const QRect& screenRect);
    void RequestMaximize(XWindowId window);

    // Position of the next button press on the backdrop, if one arrives in time.
    std::optional<QPoint> NextBackdropPress(std::chrono::milliseconds timeout);

    // From this call on, notes each top-level window mapped on the screen, so that a window is seen the
    // moment it maps, by whatever process it belongs to.
    void WatchMappedWindows();
    // The next top-level window, not a pop-up, mapped since the watch began, from the events already
    // received; does not wait, and costs no round trip to the server.
    std::optional<XWindowId> NextMappedWindow();

    QSize WindowSize(XWindowId window); // without its border; empty once the window has gone
    void Focus(XWindowId window);       // gives it the keyboard, as a click on it would

private:
    _XDisplay* display_ = nullptr;
    XWindowId backdrop_ = 0;
};
