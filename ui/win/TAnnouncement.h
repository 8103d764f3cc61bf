// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A message for screen readers that the window does not show as one text: the new exercise, read as one
// sentence while the window shows it in three labels. It is an MSAA object of its own, named by its text,
// that the window offers under a custom object id (a positive one, as MSAA reserves zero and the negative
// ids): each new text raises its live region's change, and readers speak the name of the object the event
// names, wherever the pupil is. It is not one of the client area's children: a reader reviewing the window
// meets the labels themselves, never a second copy of their text. The form owns it; once the window is gone
// it refuses every call.

#include "ui/win/TAccessibleObject.h"

#include <string>

class TAnnouncement final : public TAccessibleObject {
public:
    // The object id under which the window answers WM_GETOBJECT with it.
    static constexpr LONG ObjectId = 1;

    explicit TAnnouncement(HWND window);
    TAnnouncement(const TAnnouncement&) = delete;
    TAnnouncement& operator=(const TAnnouncement&) = delete;

    const std::wstring& Text() const { return text_; }
    // Tells readers the text at once; an empty text tells nothing.
    void Say(std::wstring text);
    // The window is going: every later call fails.
    void Disconnect() { window_ = nullptr; }

    // IAccessible: a name, a role and a state, and the client area as its parent; nothing else.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    ~TAnnouncement() override = default;

    // What every method with a child opens with: still connected, and the VARIANT names the object itself.
    HRESULT Self(const VARIANT& child) const;

    HWND window_;
    std::wstring text_;
};
