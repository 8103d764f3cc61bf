// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/TKeyTracker.h"

#include "ui/win/TSpeedButton.h"

#include <utility>

// Turns mouse messages into key faces and decides which key a release clicks. Presses, moves and
// releases end in ShowKey, which repaints only if the face differs, while hotKey_ and heldKey_
// carry the state between messages.
void TKeyTracker::ShowKey(TSpeedButton& key, bool hot, bool down) const {
    const TSpeedButton::TFace before = key.Face(themed_);
    key.SetHot(hot);
    key.SetDown(down);
    if (key.Face(themed_) != before)
        key.Repaint();
}

void TKeyTracker::SetHotKey(TSpeedButton* key) {
    if (key == hotKey_)
        return;
    if (hotKey_)
        ShowKey(*hotKey_, false, false);
    hotKey_ = key;
    if (hotKey_)
        ShowKey(*hotKey_, true, false);
}

void TKeyTracker::OnLButtonDown(POINT point) {
    TSpeedButton* key = keyAt_(point);
    if (!key)
        return;
    SetHotKey(key);
    heldKey_ = key;
    SetCapture(window_);
    ShowKey(*key, true, true);
}

void TKeyTracker::OnMouseMove(POINT point, bool leftButtonDown) {
    // A leave request is used up once the leave notice arrives, so OnMouseLeave clears the flag
    // and the next move asks again.
    if (!leaveTracked_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
        leaveTracked_ = TrackMouseEvent(&track) != FALSE;
    }
    if (heldKey_) {
        // Held down, the key shows pressed while the pointer is on it and normal while it is off.
        const bool inside = heldKey_->Contains(point);
        // Set directly, since ShowKey below updates the same key's face.
        hotKey_ = inside ? heldKey_ : nullptr;
        ShowKey(*heldKey_, inside, inside);
        return;
    }
    SetHotKey(leftButtonDown ? nullptr : keyAt_(point));
}

TSpeedButton* TKeyTracker::OnLButtonUp(POINT point) {
    if (!heldKey_) {
        // Pressed off the keys and released over one: that key is under the pointer now.
        SetHotKey(keyAt_(point));
        return nullptr;
    }
    // heldKey_ is emptied before ReleaseCapture, which sends the capture change at once:
    // OnCaptureChanged then finds no held key and does not cancel this click.
    TSpeedButton& key = *std::exchange(heldKey_, nullptr);
    ReleaseCapture();
    const bool inside = key.Contains(point);
    ShowKey(key, inside, false);
    // Matches hotKey_ to the face just shown, so SetHotKey then changes something only if another
    // key lies under the pointer.
    hotKey_ = inside ? &key : nullptr;
    SetHotKey(keyAt_(point));
    return inside ? &key : nullptr;
}

void TKeyTracker::OnCaptureChanged() {
    if (TSpeedButton* key = std::exchange(heldKey_, nullptr)) {
        ShowKey(*key, false, false);
        hotKey_ = nullptr;
    }
}

void TKeyTracker::OnMouseLeave() {
    leaveTracked_ = false;
    // A held key keeps its state here; later moves, the release or a lost capture settle it.
    if (!heldKey_)
        SetHotKey(nullptr);
}
