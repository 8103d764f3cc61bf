// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screen reader's object needs of the window it reads: the window itself, the control made from a
// layout entry, and a click posted to a key. The form implements it; the object knows no more of the form.

#include <windows.h>

class TControl;
struct TControlSpec;

class TAccessibleHost {
public:
    // Null once the window is gone.
    virtual HWND Handle() const = 0;
    // The control made from a layout entry, or nullptr.
    virtual const TControl* Control(const TControlSpec& spec) const = 0;
    // Clicks a key from the message loop, as the mouse would.
    virtual void PostClick(const TControlSpec& key) = 0;

protected:
    ~TAccessibleHost() = default;
};
