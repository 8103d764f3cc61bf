// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What screen readers read of the window through MSAA, which Windows' readers and UI Automation's MSAA
// bridge both ask. The form answers WM_GETOBJECT for its client area with this object: named «Тавролин»,
// with the labels and keys as simple elements, numbered from 1 in reading order (top to bottom, each row
// left to right). The picture and the frame are not offered. Names, reading order and which labels announce
// themselves come from the rules both windows share (ui/layout/Spoken.h), so a reader hears what Orca hears
// on Linux. The controls are windowless, so the object reads them from its host (the form, through
// TAccessibleHost) on every call and posts clicks to the window; once the window is gone the form cuts it
// off, and a client still holding it gets CO_E_OBJNOTCONNECTED.

#include "ui/win/TAccessibleObject.h"

#include <string>

class TAccessibleHost;
struct TControlSpec;

class TForm1Accessible final : public TAccessibleObject {
public:
    explicit TForm1Accessible(TAccessibleHost& host);
    TForm1Accessible(const TForm1Accessible&) = delete;
    TForm1Accessible& operator=(const TForm1Accessible&) = delete;

    // The form's window is going: every later call fails.
    void Disconnect() { host_ = nullptr; }

    // The child id under which a control is offered; CHILDID_SELF for one that is not.
    static LONG ChildId(const TControlSpec& control);
    // Tells readers that a label's caption changed: its name always, and for a label that announces itself
    // the new text too, the moment it appears, once (its live region's change).
    static void CaptionChanged(HWND window, const TControlSpec& label, const std::wstring& before,
                               const std::wstring& now);
    // The window's live regions, declared so for its life (UI Automation's LiveSetting, through Dynamic
    // Annotation): the answer and the verdict, the announcement of a new exercise (TAnnouncement), and the
    // exercise row's labels, declared still though the announcement tells their change. Windows 7 knows
    // neither the property nor the live regions' event.
    static void DeclareLiveRegions(HWND window);
    // Before the window goes: the annotations are its.
    static void ClearLiveRegions(HWND window);

    // IAccessible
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
    ~TForm1Accessible() override = default;

    // The layout entry of a child id (1 and up), or nullptr for CHILDID_SELF and ids out of range.
    static const TControlSpec* SpecOf(LONG childId);
    // The checks every method opens with, then its answer(spec): the out value is there and cleared, the
    // object is still connected, and the VARIANT names the object itself (spec null) or one of its children.
    template <class TOut, class TAnswer>
    HRESULT Answer(TOut* out, const VARIANT& child, TAnswer answer) const;
    // The same for a method without an out value, and for one that asks no child (answer()).
    template <class TAnswer> HRESULT Answer(const VARIANT& child, TAnswer answer) const;
    template <class TOut, class TAnswer> HRESULT Answer(TOut* out, TAnswer answer) const;
    bool Connected() const;
    std::wstring NameOf(const TControlSpec& spec) const;
    bool Hidden(const TControlSpec& spec) const;
    // A control's rectangle as readers are given it, in the client area's coordinates.
    RECT BoundsOf(const TControlSpec& spec) const;

    TAccessibleHost* host_;
};
