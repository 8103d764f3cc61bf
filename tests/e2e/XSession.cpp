// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <poll.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Works one X display over a single connection: it lays the backdrop, finds a process's window and
// describes it, reads pixels back from the root window, and sends input and window manager
// requests. Mouse and key calls end with XSync, so the server has handled them on return, though
// the program may not have reacted yet. Backdrop presses and root window maps wait in the same
// event queue, and each is taken out by a selective check that leaves the other in place.
struct XFreeDeleter {
    void operator()(void* p) const {
        if (p)
            XFree(p);
    }
};

// XDestroyImage frees the pixel data along with the structure; XFree would release the structure
// alone.
struct XImageDeleter {
    void operator()(XImage* image) const {
        if (image)
            XDestroyImage(image);
    }
};

// The items of a 32-bit property of the given type (AnyPropertyType for any), at most `length` of them; empty
// when the window has no such property. Xlib hands 32-bit items back as longs.
std::vector<unsigned long> Property32(Display* d, Window w, Atom property, long length, Atom wanted) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(d, w, property, 0, length, False, wanted, &type, &format, &count, &after, &raw) !=
        Success)
        return {};
    // Owned from here on, so that the early return below frees it too.
    std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    // A missing property still counts as Success, but with format 0, and one of another type comes
    // back with its real type and no items. Both end here as an empty result.
    if (format != 32 || (wanted != AnyPropertyType && type != wanted))
        return {};
    const auto* items = reinterpret_cast<const unsigned long*>(data.get());
    return {items, items + count};
}

// A CARDINAL property of one item, such as _NET_WM_PID.
std::optional<unsigned long> CardinalProperty(Display* d, Window w, Atom property) {
    // At most one item is requested, so a longer property passes as well and yields its first
    // item.
    const std::vector<unsigned long> items = Property32(d, w, property, 1, XA_CARDINAL);
    if (items.size() != 1)
        return std::nullopt;
    return items[0];
}

// Whether the window's Motif hints, which X window managers read, ask for no
// decorations at all.
bool AsksForNoDecorations(Display* d, Window w) {
    // The type is left open because the hints carry a type of their own, not a standard one such
    // as CARDINAL.
    const std::vector<unsigned long> fields =
        Property32(d, w, XInternAtom(d, "_MOTIF_WM_HINTS", False), 5, AnyPropertyType);
    if (fields.size() < 3)
        return false;
    // flags, functions, decorations ...; flag bit 1 says the decorations field counts.
    constexpr unsigned long DecorationsGiven = 1ul << 1;
    // Fields {2, 0, 0, 0, 0} give true. With flags 0 the result is false, whatever the decorations
    // field holds.
    return (fields[0] & DecorationsGiven) && fields[2] == 0;
}

std::string TitleOf(Display* d, Window w) {
    char* raw = nullptr;
    if (!XFetchName(d, w, &raw) || !raw)
        return {};
    std::unique_ptr<char, XFreeDeleter> name(raw);
    return name.get();
}

std::string ClassOf(Display* d, Window w) {
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint))
        return {};
    // Copied before both strings are freed. The name half goes unused but was allocated as well.
    const std::string name = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

// A window can vanish while it is being looked at (a window manager destroys
// and makes its own as programs come and go): such a call fails and says so by
// its result, and that is all. Other errors are reported; Xlib's own handler
// would end the driver.
int OnXError(Display* d, XErrorEvent* e) {
    // Returning lets the failed Xlib call report zero to its caller; FindWindowOf then skips the
    // window and WindowSize gives an empty size.
    if (e->error_code == BadWindow)
        return 0;
    char text[256] = {};
    XGetErrorText(d, e->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, e->request_code);
    return 0;
}

} // namespace

XSession::XSession() : display_(XOpenDisplay(nullptr)) {
    if (!display_)
        throw std::runtime_error("cannot open the X display named by DISPLAY");
    // The handler belongs to the whole process, not to this display alone.
    XSetErrorHandler(OnXError);
    int event = 0, error = 0, major = 0, minor = 0;
    // Both extensions are checked up front, because the input methods and FindWindowOf use them
    // without asking again.
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTest extension");
    if (!XShapeQueryExtension(display_, &event, &error))
        throw std::runtime_error("the X server has no SHAPE extension");
}

XSession::~XSession() {
    if (backdrop_)
        XDestroyWindow(display_, backdrop_);
    XCloseDisplay(display_);
}

QSize XSession::ScreenSize() const {
    const int screen = DefaultScreen(display_);
    return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

void XSession::ShowBackdrop(QRgb colour) {
    const int screen = DefaultScreen(display_);
    XColor c{};
    // Xlib takes 16 bits a channel. Multiplying by 257 repeats the byte, so 0xFF becomes 0xFFFF,
    // 0x80 becomes 0x8080 and 0 stays 0.
    c.red = static_cast<unsigned short>(qRed(colour) * 257);
    c.green = static_cast<unsigned short>(qGreen(colour) * 257);
    c.blue = static_cast<unsigned short>(qBlue(colour) * 257);
    if (!XAllocColor(display_, DefaultColormap(display_, screen), &c))
        throw std::runtime_error("cannot allocate the backdrop colour");

    XSetWindowAttributes attributes{};
    attributes.background_pixel = c.pixel;
    // Keeps a window manager from framing, moving or managing the backdrop.
    attributes.override_redirect = True;
    // ButtonPressMask feeds NextBackdropPress, and ExposureMask the wait at the end of this
    // method; without the latter that wait would never return.
    attributes.event_mask = ButtonPressMask | ExposureMask | StructureNotifyMask;
    const QSize size = ScreenSize();
    backdrop_ =
        XCreateWindow(display_, RootWindow(display_, screen), 0, 0, static_cast<unsigned>(size.width()),
                      static_cast<unsigned>(size.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes);
    // At the bottom of the stack: a window manager stacks its windows among its own, which lie above.
    XLowerWindow(display_, backdrop_);
    XMapWindow(display_, backdrop_);
    // Wait until the server has drawn it, so that no grab sees the bare root.
    XEvent e;
    // The count says how many Expose events of the same batch are still to follow, so zero marks
    // the last.
    do
        XWindowEvent(display_, backdrop_, ExposureMask, &e);
    while (e.xexpose.count != 0);
    XSync(display_, False);
}

bool XSession::WindowManagerRuns() {
    return !Property32(display_, DefaultRootWindow(display_),
                       XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False), 1, XA_WINDOW)
                .empty();
}

std::optional<TWindowInfo> XSession::FindWindowOf(pid_t pid) {
    const Atom netWmPid = XInternAtom(display_, "_NET_WM_PID", False);
    const Window rootWindow = DefaultRootWindow(display_);
    const auto children = [&](Window w) {
        Window root = 0, parent = 0;
        Window* raw = nullptr;
        unsigned count = 0;
        std::vector<Window> list;
        // When the window has vanished the query fails and the list stays empty, so the search
        // just moves on.
        if (XQueryTree(display_, w, &root, &parent, &raw, &count)) {
            std::unique_ptr<Window, XFreeDeleter> owned(raw);
            list.assign(raw, raw + count);
        }
        return list;
    };
    // Fills `a` as a side effect, to be used only when the result is true. IsViewable asks more
    // than being mapped: every ancestor must be mapped too.
    const auto viewable = [&](Window w, XWindowAttributes& a) {
        return w != backdrop_ && XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable;
    };
    // The attributes give a position relative to the parent, which may be a frame, so the window's
    // origin is translated to the root. Width and height leave out the border.
    const auto screenRect = [&](Window w, const XWindowAttributes& a) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, w, rootWindow, 0, 0, &x, &y, &child);
        return QRect(x, y, a.width, a.height);
    };
    // XQueryTree lists children from the bottom of the stack to the top, so when a process has
    // several viewable windows the lowest one is returned.
    for (Window top : children(rootWindow)) {
        XWindowAttributes topAttributes;
        if (!viewable(top, topAttributes))
            continue;
        // The top-level window is tried before its children, and the search goes no deeper than
        // those.
        std::vector<Window> candidates{top};
        const std::vector<Window> inside = children(top);
        candidates.insert(candidates.end(), inside.begin(), inside.end());
        for (Window w : candidates) {
            XWindowAttributes a;
            // A window without _NET_WM_PID yields an empty optional, which equals no pid, so it is
            // passed over.
            if (!viewable(w, a) || CardinalProperty(display_, w, netWmPid) != static_cast<unsigned long>(pid))
                continue;
            TWindowInfo info;
            info.Id = w;
            info.Geometry = screenRect(w, a);
            // Its border too: a window manager may draw one.
            const int border = topAttributes.border_width;
            // The translated origin lies inside the border, so the rectangle grows on all sides: a
            // 400 x 640 window at (100, 50) with a border of 2 gives 404 x 644 at (98, 48).
            info.Frame = screenRect(top, topAttributes).adjusted(-border, -border, border, border);
            info.FrameExtents =
                Property32(display_, w, XInternAtom(display_, "_NET_FRAME_EXTENTS", False), 4, XA_CARDINAL);
            info.Title = TitleOf(display_, w);
            info.WmClass = ClassOf(display_, w);
            info.Undecorated = AsksForNoDecorations(display_, w);
            int bShaped = 0, cShaped = 0, bx = 0, by = 0, cx = 0, cy = 0;
            unsigned bw = 0, bh = 0, cw = 0, ch = 0;
            // A window without a shape still gets extents, those of its plain rectangle, so only
            // Shaped tells the two apart.
            if (XShapeQueryExtents(display_, w, &bShaped, &bx, &by, &bw, &bh, &cShaped, &cx, &cy, &cw, &ch)) {
                info.Shaped = bShaped != 0;
                info.ShapeExtents = QRect(bx, by, static_cast<int>(bw), static_cast<int>(bh));
            }
            return info;
        }
    }
    return std::nullopt;
}

QImage XSession::Grab(const QRect& r) {
    // The rectangle must lie wholly on the screen. Otherwise the server refuses the request,
    // OnXError prints the error and the null image leads to the throw below.
    std::unique_ptr<XImage, XImageDeleter> image(
        XGetImage(display_, DefaultRootWindow(display_), r.x(), r.y(), static_cast<unsigned>(r.width()),
                  static_cast<unsigned>(r.height()), AllPlanes, ZPixmap));
    if (!image)
        throw std::runtime_error("XGetImage failed");
    QImage out(r.size(), QImage::Format_RGB32);
    // Spreads a channel of any width over 0 to 255. With mask 0xF800 the shift is 11 and max is
    // 31, so a field of 31 gives 255 and one of 16 gives 131; an eight-bit channel passes
    // unchanged. The zero test comes first because the loop needs a set bit to stop at.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        if (!mask)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long max = mask >> shift;
        return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
    };
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const unsigned long p = XGetPixel(image.get(), x, y);
            line[x] = qRgb(channel(p, image->red_mask), channel(p, image->green_mask),
                           channel(p, image->blue_mask));
        }
    }
    return out;
}

void XSession::MovePointer(QPoint p) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), p.x(), p.y(), CurrentTime);
    XSync(display_, False);
}

void XSession::Click(QPoint p, unsigned button) {
    // A faked button event carries no position and lands wherever the pointer is, so the move
    // comes first.
    MovePointer(p);
    PressButton(button);
    ReleaseButton(button);
}

// The button stays down until ReleaseButton is called with the same number, which lets a caller
// move the pointer in between for a drag.
void XSession::PressButton(unsigned button) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XSync(display_, False);
}

void XSession::ReleaseButton(unsigned button) {
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

void XSession::TapKey(unsigned long keysym, unsigned long modifier) {
    const auto codeOf = [this](unsigned long sym) {
        // The code stands for a key, not for the level on which it carries the symbol. For a
        // capital letter the caller must therefore pass a Shift keysym as the modifier.
        const KeyCode code = XKeysymToKeycode(display_, sym);
        if (!code)
            throw std::runtime_error("the keyboard map has no key for keysym " + std::to_string(sym));
        return code;
    };
    const KeyCode code = codeOf(keysym);
    // Both codes are looked up before any event goes out, so a missing key throws without leaving
    // the modifier pressed.
    const KeyCode held = modifier ? codeOf(modifier) : 0;
    if (held)
        XTestFakeKeyEvent(display_, held, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (held)
        XTestFakeKeyEvent(display_, held, False, CurrentTime);
    XSync(display_, False);
}

std::optional<QPoint> XSession::NextBackdropPress(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        XEvent e;
        // The queue is checked before poll, since an event that Xlib has already read would not
        // wake the socket. Even a zero timeout therefore finds a press that is waiting.
        if (XCheckWindowEvent(display_, backdrop_, ButtonPressMask, &e))
            return QPoint(e.xbutton.x_root, e.xbutton.y_root);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        // Any traffic on the connection ends the poll, not just a press, so the loop checks again
        // with whatever time remains.
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}

void XSession::WatchMappedWindows() {
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    // The selection is in force once this returns, so a window mapped by anything started
    // afterwards is noted.
    XSync(display_, False);
}

std::optional<XWindowId> XSession::NextMappedWindow() {
    // Only the maps are taken from the queue: a backdrop press waiting there stays for NextBackdropPress.
    XEvent e;
    // The event is matched by the window it was selected on, the root; the window that was mapped
    // is in xmap.window. Pop-ups, marked by override_redirect, are taken off the queue and
    // dropped.
    while (XCheckTypedWindowEvent(display_, DefaultRootWindow(display_), MapNotify, &e))
        if (!e.xmap.override_redirect)
            return e.xmap.window;
    return std::nullopt;
}

QSize XSession::WindowSize(XWindowId window) {
    XWindowAttributes a{};
    // A window that has gone makes the call return zero, and the default QSize of (-1, -1) counts
    // as empty.
    if (!XGetWindowAttributes(display_, window, &a))
        return {};
    return {a.width, a.height};
}

void XSession::Focus(XWindowId window) {
    // The window must be viewable, or the server refuses and OnXError reports it. If it later
    // disappears, the focus falls back to the window under the pointer.
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    // Sent now, without waiting for the server: input that follows on this connection comes after it anyway.
    XFlush(display_);
}

namespace {
// A client message to the root window, which is how EWMH carries requests to the window manager.
void SendToWindowManager(Display* d, Window w, const char* type, std::initializer_list<long> data) {
    // Zeroed, so items that the caller leaves out are sent as 0. The message has room for five
    // longs, and `data` must not hold more.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, type, False);
    e.xclient.format = 32;
    int i = 0;
    for (long value : data)
        e.xclient.data.l[i++] = value;
    // The masks address clients that selected either of them on the root, as a window manager
    // does. With none running, the request has no effect and no error tells of it.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
}
} // namespace

void XSession::RequestMoveResize(XWindowId window, const QRect& r) {
    // Gravity from the window, x, y, width and height given, from a pager (source 2).
    const long flags = (1L << 8) | (1L << 9) | (1L << 10) | (1L << 11) | (2L << 12);
    // The flags come to 0x2F00; the zero low byte leaves the gravity to the window. Nothing here
    // waits for the result, so a caller has to watch for the new size itself.
    SendToWindowManager(display_, window, "_NET_MOVERESIZE_WINDOW", {flags, r.x(), r.y(), r.width(), r.height()});
}

void XSession::RequestMaximize(XWindowId window) {
    // The action is "add", not "toggle", so asking again leaves a maximised window maximised.
    const long add = 1;
    // One such message can name two states, so both directions are requested together. The closing
    // 2 again names a pager as the source.
    SendToWindowManager(display_, window, "_NET_WM_STATE",
                        {add, static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                         static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 2});
}

