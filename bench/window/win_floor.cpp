// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the Win32 start-up benchmark: the least a Win32 program must do to show a window like the
// drill's. A WS_POPUP of 393 x 612 at (120, 40) with the same rounded region, the same picture (decoded by
// libjpeg at the first paint into a 24-bit DIB and drawn 1:1) and the grey heading band with its title, so
// that it too loads a font and paints the probe's pixel; Escape closes it. One window, one thread. Above
// 96 dpi the window, its region, the band and the font are scaled by dpi / 96 as the drill scales them, and
// the picture once, at its decoding, with GDI's smooth filter.
#include "assets/embedded.h"
#include "ui/layout/Layout.h"
#include "ui/picture/JpegPicture.h"

#include <windows.h>

#include <cstdint>

namespace {

constexpr int PictureWidth = 393, PictureHeight = 612;
int Dpi = 96; // the screen's, read once at start

// A coordinate or length of the layout at the screen's DPI, rounded halves up.
int Scaled(int units) {
    return (units * Dpi + 48) / 96;
}

COLORREF ToColorRef(TColor colour) {
    return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

HBITMAP Picture = nullptr; // the decoded picture, kept for the window's life

// A top-down 24-bit DIB section and its bits.
HBITMAP CreateDib(int width, int height, void*& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as the decoder gives the rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// The picture as a top-down DIB section in the display's BGR order, rows padded to 4 bytes, at the window's
// size.
HBITMAP DecodePicture() {
    constexpr int Width = PictureWidth, Height = PictureHeight;
    const TBitmap24 decoded = DecodeJpeg(BackgroundPicture(), Width, Height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDib(Width, Height, bits);
    const int stride = (Width * 3 + 3) & ~3;
    for (int y = 0; y < Height; ++y) {
        const std::uint8_t* from = decoded.Rgb.data() + y * Width * 3;
        auto* to = static_cast<std::uint8_t*>(bits) + y * stride;
        for (int x = 0; x < Width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    if (Dpi == 96)
        return bitmap;
    void* scaledBits = nullptr;
    HBITMAP scaled = CreateDib(Scaled(Width), Scaled(Height), scaledBits);
    HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, bitmap), oldTo = SelectObject(to, scaled);
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    StretchBlt(to, 0, 0, Scaled(Width), Scaled(Height), from, 0, 0, Width, Height, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    DeleteObject(bitmap);
    return scaled;
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!Picture)
        Picture = DecodePicture();
    HDC pictureDc = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = SelectObject(pictureDc, Picture);
    const RECT& exposed = paint.rcPaint;
    BitBlt(dc, exposed.left, exposed.top, exposed.right - exposed.left, exposed.bottom - exposed.top,
           pictureDc, exposed.left, exposed.top, SRCCOPY);
    SelectObject(pictureDc, oldBitmap);
    DeleteDC(pictureDc);

    const TPlace& place = Layout::Label1.Place;
    RECT band{Scaled(place.Left), Scaled(place.Top), Scaled(place.Left + place.Width),
              Scaled(place.Top + place.Height)};
    HBRUSH grey = CreateSolidBrush(ToColorRef(Layout::Label1.Label.Color));
    FillRect(dc, &band, grey);
    DeleteObject(grey);
    HFONT font = CreateFontW(-Scaled(Layout::Title.PixelSize), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, L"Arial");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(Layout::Title.Color));
    DrawTextW(dc, L"Тавролин", -1, &band, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_CHAR:
        if (wParam == VK_ESCAPE)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"TFloor";
    RegisterClassW(&windowClass);
    HDC screen = GetDC(nullptr);
    Dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int width = Scaled(PictureWidth), height = Scaled(PictureHeight);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"floor", WS_POPUP, Layout::StartLeft,
                                  Layout::StartTop, width, height, nullptr, nullptr, instance, nullptr);
    const int ellipse = Scaled(Layout::CornerEllipse);
    SetWindowRgn(window, CreateRoundRectRgn(0, 0, width, height, ellipse, ellipse), TRUE);
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (Picture)
        DeleteObject(Picture);
    return static_cast<int>(message.wParam);
}
