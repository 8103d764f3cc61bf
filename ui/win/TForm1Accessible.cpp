// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/TForm1Accessible.h"

#include "ui/layout/Spoken.h"
#include "ui/win/Gdi.h"
#include "ui/win/TAccessibleHost.h"
#include "ui/win/TAnnouncement.h"
#include "ui/win/TLabel.h"
#include "ui/win/TSpeedButton.h"
#include "ui/win/Text.h"

#include <wrl/client.h>

#include <algorithm>
#include <iterator>

namespace {

// UI Automation's LiveSetting property and its value Polite (UIAutomationClient.h, UIAutomationCore.h),
// which MinGW-w64's headers lack.
constexpr GUID LiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG Polite = 1;
// Calls visit(objectId, childId) for each of the window's live regions (TForm1Accessible.h).
template <class TVisit> void ForEachLiveRegion(TVisit visit) {
    visit(TAnnouncement::ObjectId, CHILDID_SELF);
    for (const TControlSpec* spec : Spoken::ReadingOrder)
        if (Spoken::IsAnnounced(*spec) || Spoken::IsOnExerciseRow(*spec))
            visit(OBJID_CLIENT, TForm1Accessible::ChildId(*spec));
}

Microsoft::WRL::ComPtr<IAccPropServices> PropertyServices() {
    Microsoft::WRL::ComPtr<IAccPropServices> services;
    CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                     reinterpret_cast<void**>(services.GetAddressOf()));
    return services;
}

// The name of a push button's action as the Linux window offers it (Qt's own "Press").
constexpr const wchar_t* PressAction = L"Press";

constexpr LONG ChildCount = static_cast<LONG>(Spoken::ReadingOrder.size());

// What an out value holds before the answer, and on every failure.
void Clear(BSTR& out) {
    out = nullptr;
}
void Clear(IDispatch*& out) {
    out = nullptr;
}
void Clear(VARIANT& out) {
    VariantInit(&out);
}
void Clear(long& out) {
    out = 0;
}

void SetChild(VARIANT* out, LONG childId) {
    out->vt = VT_I4;
    out->lVal = childId;
}

bool IsKey(const TControlSpec& spec) {
    return spec.Kind == TKind::SpeedButton;
}

} // namespace

TForm1Accessible::TForm1Accessible(TAccessibleHost& host) : host_(&host) {}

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
    // The live region alone tells it: readers speak it wherever their attention is, and an alert as well
    // would be said a second time (NVDA speaks an alert for an object whose role is an alert).
    if (!now.empty())
        NotifyWinEvent(LiveRegionChanged, window, OBJID_CLIENT, id);
}

void TForm1Accessible::DeclareLiveRegions(HWND window) {
    // Without the service (no COM apartment, say) the window still names and announces.
    const Microsoft::WRL::ComPtr<IAccPropServices> services = PropertyServices();
    if (!window || !services)
        return;
    VARIANT polite;
    VariantInit(&polite);
    polite.vt = VT_I4;
    polite.lVal = Polite;
    ForEachLiveRegion([&](LONG object, LONG child) {
        services->SetHwndProp(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                              LiveSettingProperty, polite);
    });
}

void TForm1Accessible::ClearLiveRegions(HWND window) {
    const Microsoft::WRL::ComPtr<IAccPropServices> services = PropertyServices();
    if (!window || !services)
        return;
    MSAAPROPID property = LiveSettingProperty;
    ForEachLiveRegion([&](LONG object, LONG child) {
        services->ClearHwndProps(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &property, 1);
    });
}

bool TForm1Accessible::Connected() const {
    return host_ && host_->Handle();
}

template <class TAnswer> HRESULT TForm1Accessible::Answer(const VARIANT& child, TAnswer answer) const {
    if (!Connected())
        return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return answer(nullptr);
    const TControlSpec* spec = SpecOf(child.lVal);
    return spec ? answer(spec) : E_INVALIDARG;
}

template <class TOut, class TAnswer>
HRESULT TForm1Accessible::Answer(TOut* out, const VARIANT& child, TAnswer answer) const {
    if (!out)
        return E_POINTER;
    Clear(*out);
    return Answer(child, answer);
}

template <class TOut, class TAnswer> HRESULT TForm1Accessible::Answer(TOut* out, TAnswer answer) const {
    if (!out)
        return E_POINTER;
    Clear(*out);
    return Connected() ? answer() : CO_E_OBJNOTCONNECTED;
}

std::wstring TForm1Accessible::NameOf(const TControlSpec& spec) const {
    const TControl* control = host_->Control(spec);
    if (const auto* label = dynamic_cast<const TLabel*>(control))
        return Widen(Spoken::Name(spec, Narrow(label->Caption())));
    if (const auto* key = dynamic_cast<const TSpeedButton*>(control))
        return Widen(Spoken::Name(spec, Narrow(key->Caption())));
    return {};
}

bool TForm1Accessible::Hidden(const TControlSpec& spec) const {
    // An empty answer or verdict would be read as its role's name alone.
    const auto* label = dynamic_cast<const TLabel*>(host_->Control(spec));
    return Spoken::IsAnnounced(spec) && label && label->Caption().empty();
}

RECT TForm1Accessible::BoundsOf(const TControlSpec& spec) const {
    const TControl* control = host_->Control(spec);
    if (!control)
        return {};
    RECT bounds = control->BoundsRect();
    // The exercise row reads as one line: each of its labels at the first factor's top and height.
    if (const TControl* factor = host_->Control(Layout::L_pr1); factor && Spoken::IsOnExerciseRow(spec)) {
        bounds.top = factor->Top();
        bounds.bottom = bounds.top + factor->Height();
    }
    return bounds;
}

HRESULT TForm1Accessible::get_accParent(IDispatch** parent) {
    return Answer(parent, [&] {
        // The window's own object, which the system makes and whose client area this is.
        return AccessibleObjectFromWindow(host_->Handle(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                          reinterpret_cast<void**>(parent));
    });
}

HRESULT TForm1Accessible::get_accChildCount(long* count) {
    return Answer(count, [&] {
        *count = ChildCount;
        return S_OK;
    });
}

HRESULT TForm1Accessible::get_accChild(VARIANT child, IDispatch** object) {
    // Every child is a simple element, read through this object with its child id.
    return Answer(object, child, [](const TControlSpec* spec) { return spec ? S_FALSE : E_INVALIDARG; });
}

HRESULT TForm1Accessible::get_accName(VARIANT child, BSTR* name) {
    return Answer(name, child, [&](const TControlSpec* spec) {
        // The title "Form1" would say nothing to a pupil.
        return ReaderText(spec ? NameOf(*spec) : Widen(Layout::AccessibleFormName), name);
    });
}

HRESULT TForm1Accessible::get_accValue(VARIANT child, BSTR* value) {
    return Answer(value, child, [](const TControlSpec*) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TForm1Accessible::get_accDescription(VARIANT child, BSTR* description) {
    return Answer(description, child, [](const TControlSpec*) { return S_FALSE; });
}

HRESULT TForm1Accessible::get_accRole(VARIANT child, VARIANT* role) {
    return Answer(role, child, [&](const TControlSpec* spec) {
        LONG value = ROLE_SYSTEM_CLIENT;
        if (spec && IsKey(*spec))
            value = ROLE_SYSTEM_PUSHBUTTON;
        else if (spec)
            // The answer and the verdict are the Linux window's notifications: MSAA's alert.
            value = Spoken::IsAnnounced(*spec) ? ROLE_SYSTEM_ALERT : ROLE_SYSTEM_STATICTEXT;
        SetChild(role, value);
        return S_OK;
    });
}

HRESULT TForm1Accessible::get_accState(VARIANT child, VARIANT* state) {
    return Answer(state, child, [&](const TControlSpec* spec) {
        const HWND window = host_->Handle();
        LONG value = 0;
        if (!spec) {
            // The window takes the keyboard focus for Escape; no control does.
            value = STATE_SYSTEM_FOCUSABLE;
            if (GetFocus() == window)
                value |= STATE_SYSTEM_FOCUSED;
            if (!IsWindowVisible(window))
                value |= STATE_SYSTEM_INVISIBLE;
        } else if (const auto* key = dynamic_cast<const TSpeedButton*>(host_->Control(*spec))) {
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
    });
}

HRESULT TForm1Accessible::get_accHelp(VARIANT child, BSTR* help) {
    return get_accDescription(child, help);
}

HRESULT TForm1Accessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    if (!file || !topic)
        return E_POINTER;
    *topic = 0;
    return Answer(file, child, [](const TControlSpec*) { return S_FALSE; });
}

HRESULT TForm1Accessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    // No caption carries an accelerator.
    return get_accDescription(child, shortcut);
}

HRESULT TForm1Accessible::get_accFocus(VARIANT* child) {
    return Answer(child, [&] {
        if (GetFocus() != host_->Handle())
            return S_FALSE;
        SetChild(child, CHILDID_SELF);
        return S_OK;
    });
}

HRESULT TForm1Accessible::get_accSelection(VARIANT* children) {
    return Answer(children, [] { return S_FALSE; }); // nothing is selectable
}

HRESULT TForm1Accessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    return Answer(action, child, [&](const TControlSpec* spec) {
        return spec && IsKey(*spec) ? ReaderText(PressAction, action) : S_FALSE;
    });
}

HRESULT TForm1Accessible::accSelect(long, VARIANT child) {
    return Answer(child, [](const TControlSpec*) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TForm1Accessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    return Answer(child, [&](const TControlSpec* spec) {
        const HWND window = host_->Handle();
        RECT bounds = {};
        if (spec)
            bounds = BoundsOf(*spec);
        else
            GetClientRect(window, &bounds);
        POINT origin{bounds.left, bounds.top};
        ClientToScreen(window, &origin);
        *left = origin.x;
        *top = origin.y;
        *width = bounds.right - bounds.left;
        *height = bounds.bottom - bounds.top;
        return S_OK;
    });
}

HRESULT TForm1Accessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    return Answer(end, start, [&](const TControlSpec* spec) {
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
    });
}

HRESULT TForm1Accessible::accHitTest(long x, long y, VARIANT* child) {
    return Answer(child, [&] {
        const HWND window = host_->Handle();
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
    });
}

HRESULT TForm1Accessible::accDoDefaultAction(VARIANT child) {
    return Answer(child, [&](const TControlSpec* spec) {
        if (!spec || !IsKey(*spec))
            return DISP_E_MEMBERNOTFOUND;
        // A reader waits for this call to return, and a click may open the fault box or close the window:
        // the click comes later, from the message loop, like the mouse's.
        host_->PostClick(*spec);
        return S_OK;
    });
}

HRESULT TForm1Accessible::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT TForm1Accessible::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}
