// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/TForm1Accessible.h"

#include "ui/layout/Spoken.h"
#include "ui/win/Gdi.h"
#include "ui/win/Text.h"
#include "ui/win/Unit1.h"

#include <algorithm>
#include <iterator>

namespace {

// The name of a push button's action as the Linux window offers it (Qt's own "Press").
constexpr const wchar_t* PressAction = L"Press";

constexpr LONG ChildCount = static_cast<LONG>(Spoken::ReadingOrder.size());

HRESULT Text(const std::wstring& text, BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

void SetChild(VARIANT* out, LONG childId) {
    out->vt = VT_I4;
    out->lVal = childId;
}

bool IsKey(const TControlSpec& spec) {
    return spec.Kind == TKind::SpeedButton;
}

} // namespace

TForm1Accessible::TForm1Accessible(TForm1& form) : form_(&form) {}

LONG TForm1Accessible::ChildId(const TControlSpec& control) {
    const auto& order = Spoken::ReadingOrder;
    const auto found = std::find(order.begin(), order.end(), &control);
    return found == order.end() ? CHILDID_SELF : static_cast<LONG>(std::distance(order.begin(), found)) + 1;
}

const TControlSpec* TForm1Accessible::SpecOf(LONG childId) {
    if (childId < 1 || childId > ChildCount)
        return nullptr;
    return Spoken::ReadingOrder[static_cast<std::size_t>(childId - 1)];
}

void TForm1Accessible::CaptionChanged(HWND window, const TControlSpec& label, const std::wstring& before,
                                      const std::wstring& now) {
    const LONG id = ChildId(label);
    if (!window || id == CHILDID_SELF)
        return;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, id);
    if (!Spoken::IsAnnounced(label))
        return;
    // Offered only while it has a text, so its emptiness is a state.
    if (before.empty() != now.empty())
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, id);
    // Readers speak an alert wherever their attention is (NVDA only for an object whose role is an alert).
    if (!now.empty())
        NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, id);
}

HRESULT TForm1Accessible::QueryInterface(REFIID riid, void** object) {
    if (!object)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TForm1Accessible::AddRef() {
    return static_cast<ULONG>(++references_);
}

ULONG TForm1Accessible::Release() {
    const LONG left = --references_;
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT TForm1Accessible::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TForm1Accessible::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT TForm1Accessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT TForm1Accessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

HRESULT TForm1Accessible::Resolve(const VARIANT& child, const TControlSpec*& spec) const {
    spec = nullptr;
    if (!form_ || !form_->Handle())
        return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return S_OK;
    spec = SpecOf(child.lVal);
    return spec ? S_OK : E_INVALIDARG;
}

std::wstring TForm1Accessible::NameOf(const TControlSpec& spec) const {
    const TControl* control = form_->Control(spec);
    if (const auto* label = dynamic_cast<const TLabel*>(control))
        return Widen(Spoken::Name(spec, Narrow(label->Caption())));
    if (const auto* key = dynamic_cast<const TSpeedButton*>(control))
        return Widen(Spoken::Name(spec, Narrow(key->Caption())));
    return {};
}

bool TForm1Accessible::Hidden(const TControlSpec& spec) const {
    // An empty answer or verdict would be read as its role's name alone.
    const auto* label = dynamic_cast<const TLabel*>(form_->Control(spec));
    return Spoken::IsAnnounced(spec) && label && label->Caption().empty();
}

RECT TForm1Accessible::BoundsOf(const TControlSpec& spec) const {
    const TControl* control = form_->Control(spec);
    if (!control)
        return {};
    RECT bounds = control->BoundsRect();
    // The exercise row reads as one line: each of its labels at the first factor's top and height.
    if (Spoken::IsOnExerciseRow(spec)) {
        bounds.top = form_->L_pr1.Top();
        bounds.bottom = bounds.top + form_->L_pr1.Height();
    }
    return bounds;
}

HRESULT TForm1Accessible::get_accParent(IDispatch** parent) {
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    if (!form_ || !form_->Handle())
        return CO_E_OBJNOTCONNECTED;
    // The window's own object, which the system makes and whose client area this is.
    return AccessibleObjectFromWindow(form_->Handle(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
}

HRESULT TForm1Accessible::get_accChildCount(long* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    if (!form_ || !form_->Handle())
        return CO_E_OBJNOTCONNECTED;
    *count = ChildCount;
    return S_OK;
}

HRESULT TForm1Accessible::get_accChild(VARIANT child, IDispatch** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    const TControlSpec* spec = nullptr;
    if (const HRESULT status = Resolve(child, spec); FAILED(status))
        return status;
    // Every child is a simple element, read through this object with its child id.
    return spec ? S_FALSE : E_INVALIDARG;
}

HRESULT TForm1Accessible::get_accName(VARIANT child, BSTR* name) {
    if (!name)
        return E_POINTER;
    *name = nullptr;
    const TControlSpec* spec = nullptr;
    if (const HRESULT status = Resolve(child, spec); FAILED(status))
        return status;
    // The title "Form1" would say nothing to a pupil.
    return Text(spec ? NameOf(*spec) : Widen(Layout::AccessibleFormName), name);
}

HRESULT TForm1Accessible::get_accValue(VARIANT child, BSTR* value) {
    if (!value)
        return E_POINTER;
    *value = nullptr;
    const TControlSpec* spec = nullptr;
    const HRESULT status = Resolve(child, spec);
    return FAILED(status) ? status : DISP_E_MEMBERNOTFOUND;
}

HRESULT TForm1Accessible::get_accDescription(VARIANT child, BSTR* description) {
    if (!description)
        return E_POINTER;
    *description = nullptr;
    const TControlSpec* spec = nullptr;
    const HRESULT status = Resolve(child, spec);
    return FAILED(status) ? status : S_FALSE;
}

HRESULT TForm1Accessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!role)
        return E_POINTER;
    VariantInit(role);
    const TControlSpec* spec = nullptr;
    if (const HRESULT status = Resolve(child, spec); FAILED(status))
        return status;
    LONG value = ROLE_SYSTEM_CLIENT;
    if (spec && IsKey(*spec))
        value = ROLE_SYSTEM_PUSHBUTTON;
    else if (spec)
        // The answer and the verdict are the Linux window's notifications: MSAA's alert.
        value = Spoken::IsAnnounced(*spec) ? ROLE_SYSTEM_ALERT : ROLE_SYSTEM_STATICTEXT;
    SetChild(role, value);
    return S_OK;
}

HRESULT TForm1Accessible::get_accState(VARIANT child, VARIANT* state) {
    if (!state)
        return E_POINTER;
    VariantInit(state);
    const TControlSpec* spec = nullptr;
    if (const HRESULT status = Resolve(child, spec); FAILED(status))
        return status;
    const HWND window = form_->Handle();
    LONG value = 0;
    if (!spec) {
        // The window takes the keyboard focus for Escape; no control does.
        value = STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == window)
            value |= STATE_SYSTEM_FOCUSED;
        if (!IsWindowVisible(window))
            value |= STATE_SYSTEM_INVISIBLE;
    } else if (const auto* key = dynamic_cast<const TSpeedButton*>(form_->Control(*spec))) {
        if (key->Down())
            value |= STATE_SYSTEM_PRESSED;
        if (key->Hot())
            value |= STATE_SYSTEM_HOTTRACKED;
    } else {
        value = STATE_SYSTEM_READONLY;
        if (Hidden(*spec))
            value |= STATE_SYSTEM_INVISIBLE;
    }
    state->vt = VT_I4;
    state->lVal = value;
    return S_OK;
}

HRESULT TForm1Accessible::get_accHelp(VARIANT child, BSTR* help) {
    return get_accDescription(child, help);
}

HRESULT TForm1Accessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    if (!file || !topic)
        return E_POINTER;
    *file = nullptr;
    *topic = 0;
    const TControlSpec* spec = nullptr;
    const HRESULT status = Resolve(child, spec);
    return FAILED(status) ? status : S_FALSE;
}

HRESULT TForm1Accessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    // No caption carries an accelerator.
    return get_accDescription(child, shortcut);
}

HRESULT TForm1Accessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_POINTER;
    VariantInit(child);
    if (!form_ || !form_->Handle())
        return CO_E_OBJNOTCONNECTED;
    if (GetFocus() != form_->Handle())
        return S_FALSE;
    SetChild(child, CHILDID_SELF);
    return S_OK;
}

HRESULT TForm1Accessible::get_accSelection(VARIANT* children) {
    if (!children)
        return E_POINTER;
    VariantInit(children);
    if (!form_ || !form_->Handle())
        return CO_E_OBJNOTCONNECTED;
    return S_FALSE; // nothing is selectable
}

HRESULT TForm1Accessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action)
        return E_POINTER;
    *action = nullptr;
    const TControlSpec* spec = nullptr;
    if (const HRESULT status = Resolve(child, spec); FAILED(status))
        return status;
    return spec && IsKey(*spec) ? Text(PressAction, action) : S_FALSE;
}

HRESULT TForm1Accessible::accSelect(long, VARIANT child) {
    const TControlSpec* spec = nullptr;
    const HRESULT status = Resolve(child, spec);
    return FAILED(status) ? status : DISP_E_MEMBERNOTFOUND;
}

HRESULT TForm1Accessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    const TControlSpec* spec = nullptr;
    if (const HRESULT status = Resolve(child, spec); FAILED(status))
        return status;
    RECT bounds = {};
    if (spec)
        bounds = BoundsOf(*spec);
    else
        GetClientRect(form_->Handle(), &bounds);
    POINT origin{bounds.left, bounds.top};
    ClientToScreen(form_->Handle(), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = bounds.right - bounds.left;
    *height = bounds.bottom - bounds.top;
    return S_OK;
}

HRESULT TForm1Accessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end)
        return E_POINTER;
    VariantInit(end);
    const TControlSpec* spec = nullptr;
    if (const HRESULT status = Resolve(start, spec); FAILED(status))
        return status;
    LONG to = CHILDID_SELF;
    switch (direction) {
    case NAVDIR_FIRSTCHILD:
        to = spec ? CHILDID_SELF : 1;
        break;
    case NAVDIR_LASTCHILD:
        to = spec ? CHILDID_SELF : ChildCount;
        break;
    case NAVDIR_NEXT:
        // The window's own siblings are the system's to tell.
        to = spec && start.lVal < ChildCount ? start.lVal + 1 : CHILDID_SELF;
        break;
    case NAVDIR_PREVIOUS:
        to = spec && start.lVal > 1 ? start.lVal - 1 : CHILDID_SELF;
        break;
    default:
        // The reading order is the one order offered; there is no spatial navigation.
        return E_NOTIMPL;
    }
    if (to == CHILDID_SELF)
        return S_FALSE;
    SetChild(end, to);
    return S_OK;
}

HRESULT TForm1Accessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_POINTER;
    VariantInit(child);
    if (!form_ || !form_->Handle())
        return CO_E_OBJNOTCONNECTED;
    const HWND window = form_->Handle();
    POINT point{x, y};
    ScreenToClient(window, &point);
    RECT client = {};
    GetClientRect(window, &client);
    if (!PtInRect(&client, point))
        return S_FALSE;
    // The cut corners are outside the window's outline (its region, in window coordinates, which are the
    // client's with no border): there the window takes no click, and holds nothing.
    const TRegion outline(CreateRectRgn(0, 0, 0, 0));
    if (outline && GetWindowRgn(window, outline.get()) != ERROR &&
        !PtInRegion(outline.get(), point.x, point.y))
        return S_FALSE;
    // Topmost first, as the controls are stacked, passing over the decorations: so the factors and the
    // answer are found although the frame lies above them.
    for (auto it = Layout::Controls.rbegin(); it != Layout::Controls.rend(); ++it) {
        const TControlSpec& spec = **it;
        if (Spoken::IsDecoration(spec) || Hidden(spec))
            continue;
        const RECT bounds = BoundsOf(spec);
        if (PtInRect(&bounds, point)) {
            SetChild(child, ChildId(spec));
            return S_OK;
        }
    }
    SetChild(child, CHILDID_SELF);
    return S_OK;
}

HRESULT TForm1Accessible::accDoDefaultAction(VARIANT child) {
    const TControlSpec* spec = nullptr;
    if (const HRESULT status = Resolve(child, spec); FAILED(status))
        return status;
    if (!spec || !IsKey(*spec))
        return DISP_E_MEMBERNOTFOUND;
    // A reader waits for this call to return, and a click may open the fault box or close the window: the
    // click comes later, from the message loop, like the mouse's.
    form_->PostClick(*spec);
    return S_OK;
}

HRESULT TForm1Accessible::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT TForm1Accessible::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}
