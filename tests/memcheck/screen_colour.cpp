// screen_colour X Y WIDTH HEIGHT RRGGBB...: exits 0 when some pixel of that
// rectangle of the X screen has one of the colours (each channel within 40),
// 1 when none has, 2 when the screen cannot be read. The memcheck run uses it
// to see that its clicks reached the program.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: screen_colour X Y WIDTH HEIGHT RRGGBB...\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const unsigned width = std::strtoul(argv[3], nullptr, 10), height = std::strtoul(argv[4], nullptr, 10);
    std::vector<unsigned long> colours;
    for (int i = 5; i < argc; ++i)
        colours.push_back(std::strtoul(argv[i], nullptr, 16));

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        return 2;
    }
    const auto near = [](unsigned long a, unsigned long b) {
        for (int shift : {16, 8, 0})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 40)
                return false;
        return true;
    };
    bool found = false;
    for (unsigned row = 0; row < height && !found; ++row)
        for (unsigned col = 0; col < width && !found; ++col) {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(col), static_cast<int>(row));
            for (unsigned long c : colours)
                found = found || near(pixel & 0xFFFFFF, c);
        }
    XDestroyImage(image);
    XCloseDisplay(display);
    return found ? 0 : 1;
}
