// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/TAnnouncement.h"

#include <utility>

namespace {

template <class TOut> HRESULT Cleared(TOut* out) {
    if (!out)
        return E_POINTER;
    *out = {};
    return S_OK;
}

} // namespace

TAnnouncement::TAnnouncement(HWND window) : window_(window) {}

void TAnnouncement::Say(std::wstring text) {
    text_ = std::move(text);
    if (window_ && !text_.empty())
        NotifyWinEvent(LiveRegionChanged, window_, ObjectId, CHILDID_SELF);
}

HRESULT TAnnouncement::Self(const VARIANT& child) const {
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF ? S_OK : E_INVALIDARG;
}

HRESULT TAnnouncement::get_accParent(IDispatch** parent) {
    if (FAILED(Cleared(parent)))
        return E_POINTER;
    if (!window_)
        return CO_E_OBJNOTCONNECTED;
    // Said on behalf of the window: the client area's object.
    return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
}

HRESULT TAnnouncement::get_accChildCount(long* count) {
    if (FAILED(Cleared(count)))
        return E_POINTER;
    return window_ ? S_OK : CO_E_OBJNOTCONNECTED;
}

HRESULT TAnnouncement::get_accChild(VARIANT, IDispatch** object) {
    if (FAILED(Cleared(object)))
        return E_POINTER;
    return window_ ? E_INVALIDARG : CO_E_OBJNOTCONNECTED;
}

HRESULT TAnnouncement::get_accName(VARIANT child, BSTR* name) {
    if (FAILED(Cleared(name)))
        return E_POINTER;
    if (const HRESULT self = Self(child); FAILED(self))
        return self;
    return ReaderText(text_, name);
}

HRESULT TAnnouncement::get_accValue(VARIANT child, BSTR* value) {
    if (FAILED(Cleared(value)))
        return E_POINTER;
    const HRESULT self = Self(child);
    return FAILED(self) ? self : DISP_E_MEMBERNOTFOUND;
}

HRESULT TAnnouncement::get_accDescription(VARIANT child, BSTR* description) {
    if (FAILED(Cleared(description)))
        return E_POINTER;
    const HRESULT self = Self(child);
    return FAILED(self) ? self : S_FALSE;
}

HRESULT TAnnouncement::get_accRole(VARIANT child, VARIANT* role) {
    if (!role)
        return E_POINTER;
    VariantInit(role);
    if (const HRESULT self = Self(child); FAILED(self))
        return self;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

HRESULT TAnnouncement::get_accState(VARIANT child, VARIANT* state) {
    if (!state)
        return E_POINTER;
    VariantInit(state);
    if (const HRESULT self = Self(child); FAILED(self))
        return self;
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_READONLY;
    return S_OK;
}

HRESULT TAnnouncement::get_accHelp(VARIANT child, BSTR* help) {
    return get_accDescription(child, help);
}

HRESULT TAnnouncement::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    if (!topic)
        return E_POINTER;
    *topic = 0;
    return get_accDescription(child, file);
}

HRESULT TAnnouncement::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    return get_accDescription(child, shortcut);
}

HRESULT TAnnouncement::get_accFocus(VARIANT* child) {
    if (!child)
        return E_POINTER;
    VariantInit(child);
    return window_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TAnnouncement::get_accSelection(VARIANT* children) {
    return get_accFocus(children);
}

HRESULT TAnnouncement::get_accDefaultAction(VARIANT child, BSTR* action) {
    return get_accDescription(child, action);
}

HRESULT TAnnouncement::accSelect(long, VARIANT child) {
    const HRESULT self = Self(child);
    return FAILED(self) ? self : DISP_E_MEMBERNOTFOUND;
}

HRESULT TAnnouncement::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    // A message has no place on screen.
    const HRESULT self = Self(child);
    return FAILED(self) ? self : DISP_E_MEMBERNOTFOUND;
}

HRESULT TAnnouncement::accNavigate(long, VARIANT start, VARIANT* end) {
    if (!end)
        return E_POINTER;
    VariantInit(end);
    const HRESULT self = Self(start);
    return FAILED(self) ? self : S_FALSE;
}

HRESULT TAnnouncement::accHitTest(long, long, VARIANT* child) {
    return get_accFocus(child);
}

HRESULT TAnnouncement::accDoDefaultAction(VARIANT child) {
    return accSelect(0, child);
}

HRESULT TAnnouncement::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT TAnnouncement::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}
