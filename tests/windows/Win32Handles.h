// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owners for the GDI and user handles and the COM apartment that the Windows checks create, each freed on
// every path: the program's own GDI owners, and what only the checks need.

#include "ui/win/Gdi.h"

#include <windows.h>

#include <memory>
#include <type_traits>

// A pen, bitmap or region. Whatever DC it is selected into must go first, so declare the DC after it.
using TGdiObject = TGdiOwner<HGDIOBJ>;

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
