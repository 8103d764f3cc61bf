// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys' mouse rules, the job a toolkit's push button does for itself: which key is hot (under the
// pointer) and which is held (the left button went down on it), the capture while one is held, the notice
// when the pointer leaves the window, and the face each key shows. The form hands it the mouse messages and
// clicks the key that a release returns. Only the left button acts; releasing outside the held key clicks
// nothing, and moving out and back in while it is held shows it normal, then pressed again. While the left
// button pressed off every key is held, no key turns hot: the press belongs to where it went down.

#include <windows.h>

#include <functional>
#include <utility>

class TSpeedButton;

class TKeyTracker {
public:
    // The key that takes the mouse at a point in the client area, or nullptr.
    using TKeyAt = std::function<TSpeedButton*(POINT)>;
    explicit TKeyTracker(TKeyAt keyAt) : keyAt_(std::move(keyAt)) {}

    // The window that takes the capture and hears when the pointer leaves; set once it exists.
    void SetWindow(HWND window) { window_ = window; }
    // With visual styles off a key has no hot face, so turning hot repaints nothing.
    void SetThemed(bool themed) { themed_ = themed; }

    void OnLButtonDown(POINT point);
    // leftButtonDown: the left button is held, on a key or, where none is held, off every key.
    void OnMouseMove(POINT point, bool leftButtonDown);
    // The key that this release clicks, or nullptr; the caller clicks it, last, since a click may close the
    // window.
    TSpeedButton* OnLButtonUp(POINT point);
    // The capture taken from a held key (another window took the mouse) ends the press without a click.
    void OnCaptureChanged();
    void OnMouseLeave();

private:
    // Sets a key's mouse state and repaints it where its face changes.
    void ShowKey(TSpeedButton& key, bool hot, bool down) const;
    void SetHotKey(TSpeedButton* key);

    TKeyAt keyAt_;
    HWND window_ = nullptr;
    bool themed_ = false;
    TSpeedButton* hotKey_ = nullptr;  // the key under the pointer
    TSpeedButton* heldKey_ = nullptr; // the key the left button went down on, while it is held
    bool leaveTracked_ = false;
};
