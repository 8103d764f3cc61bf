// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the Win32 start-up benchmark: the least a Win32 program must do to show a window like the
// drill's. A WS_POPUP of 393 x 612 at (120, 40) with the same rounded region, the same picture (decoded by
// libjpeg at the first paint into a 24-bit DIB and drawn 1:1) and the grey heading band with its title, so
// that it too loads a font and paints the probe's pixel; Escape closes it. One window, one thread.
#include "assets/embedded.h"
#include "ui/layout/Layout.h"
#include "ui/picture/JpegPicture.h"

#include <windows.h>

#include <cstdint>

namespace {

constexpr int Width = 393, Height = 612;

COLORREF ToColorRef(TColor colour) {
    return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

HBITMAP Picture = nullptr; // the decoded picture, kept for the window's life

// The picture as a top-down DIB section in the display's BGR order, rows padded to 4 bytes.
HBITMAP DecodePicture() {
    const TBitmap24 decoded = DecodeJpeg(BackgroundPicture(), Width, Height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = Width;
    info.bmiHeader.biHeight = -Height; // top-down, as the decoder gives the rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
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
    return bitmap;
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
    RECT band{place.Left, place.Top, place.Left + place.Width, place.Top + place.Height};
    HBRUSH grey = CreateSolidBrush(ToColorRef(Layout::Label1.Label.Color));
    FillRect(dc, &band, grey);
    DeleteObject(grey);
    HFONT font =
        CreateFontW(-Layout::Title.PixelSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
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
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"floor", WS_POPUP, Layout::StartLeft,
                                  Layout::StartTop, Width, Height, nullptr, nullptr, instance, nullptr);
    SetWindowRgn(window,
                 CreateRoundRectRgn(0, 0, Width, Height, Layout::CornerEllipse, Layout::CornerEllipse), TRUE);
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
