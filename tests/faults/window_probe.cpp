// window_probe WINDOW: prints "X Y WIDTH HEIGHT SHAPED" for an X window: its
// place on the screen, its size, and 1 when the X server clips it to a
// bounding shape, else 0. Exits 2 when the window cannot be read.

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_probe WINDOW\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    Window child;
    int x = 0, y = 0;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child)) {
        XCloseDisplay(display);
        return 2;
    }
    Bool bounding = False, clip = False;
    int bx, by, cx, cy;
    unsigned bw, bh, cw, ch;
    int eventBase, errorBase;
    // A server without SHAPE clips nothing; with it, ask whether this window is clipped.
    if (XShapeQueryExtension(display, &eventBase, &errorBase))
        XShapeQueryExtents(display, window, &bounding, &bx, &by, &bw, &bh, &clip, &cx, &cy, &cw, &ch);
    std::printf("%d %d %d %d %d\n", x, y, attributes.width, attributes.height, bounding ? 1 : 0);
    XCloseDisplay(display);
    return 0;
}
