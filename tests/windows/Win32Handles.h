// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owners for the GDI and user handles and the COM apartment that the Windows checks create, each freed on
// every path.

#include <windows.h>

#include <memory>
#include <type_traits>

struct TGdiObjectDelete {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
// A pen, bitmap or region. Whatever DC it is selected into must go first, so declare the DC after it.
using TGdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, TGdiObjectDelete>;

struct TDcDelete {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using TMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, TDcDelete>;

struct TIconDestroy {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using TIcon = std::unique_ptr<std::remove_pointer_t<HICON>, TIconDestroy>;

class TComApartment {
public:
    TComApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~TComApartment() { CoUninitialize(); }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;
};
