// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/Unit1.h"

#include "assets/embedded.h"
#include "ui/layout/Spoken.h"
#include "ui/win/FaultHandler.h"
#include "ui/win/NewerApis.h"
#include "ui/win/TAnnouncement.h"
#include "ui/win/TForm1Accessible.h"
#include "ui/win/Text.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <string_view>
#include <utility>
#include <variant>

namespace {

// Posted by the first paint whose picture could not be decoded: a message box opened inside WM_PAINT would
// open while the window is half painted.
constexpr UINT WM_PICTUREFAULT = WM_APP + 1;
// Posted by a screen reader's default action on a key; wParam is the key's index in the layout's order.
constexpr UINT WM_POSTEDCLICK = WM_APP + 2;
// Windows 10's question before a change of DPI (1703 and later, per-monitor v2); the headers for Windows 7
// leave it out.
constexpr UINT WM_GETDPISCALEDSIZE_ = 0x02E4;

POINT PointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// A screen reader's object of the form's, one reference held: cut off from the window and let go.
template <class TObject> void CutOff(TObject*& object) {
    if (!object)
        return;
    object->Disconnect();
    CoDisconnectObject(object, 0);
    std::exchange(object, nullptr)->Release();
}

// Neither the user nor a window manager may resize the window: both tracking limits are its own size.
void KeepSize(MINMAXINFO& limits, SIZE size) {
    limits.ptMinTrackSize = {size.cx, size.cy};
    limits.ptMaxTrackSize = limits.ptMinTrackSize;
    limits.ptMaxSize = limits.ptMinTrackSize;
}

} // namespace

TForm1::TForm1(HINSTANCE instance) {
    // The layout is placed at (303, 185); FormCreate moves the window to its start position. With no border
    // the window is exactly its client area.
    CreateWindowExW(0, ClassName, Widen(Layout::FormCaption).c_str(), WS_POPUP, Layout::Form.Left,
                    Layout::Form.Top, Layout::Form.Width, Layout::Form.Height, nullptr, nullptr, instance,
                    this);
}

struct TForm1::TMember {
    const TControlSpec* Spec;
    std::variant<TImage TForm1::*, TLabel TForm1::*, TShape TForm1::*, TSpeedButton TForm1::*> Control;
    void (TForm1::*OnClick)() = nullptr;
};

TForm1::~TForm1() {
    if (window_)
        DestroyWindow(window_);
    DisconnectAccessible();
}

bool TForm1::RegisterWindowClass(HINSTANCE instance) {
    // No CS_DBLCLKS: the second press of a double click comes as a press of its own, and so a second click.
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon =
        static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                      GetSystemMetrics(SM_CYICON), LR_SHARED));
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    return RegisterClassExW(&windowClass) != 0;
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        // Where the builds differ, one form for both: GWLP_USERDATA holds a pointer, 64 bits wide in the x64
        // program; on 32-bit Windows SetWindowLongPtrW is SetWindowLongW, whose 32 bits hold one there.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // This comes before WM_NCCREATE too, when the window has its layout size.
    if (message == WM_GETMINMAXINFO) {
        KeepSize(*reinterpret_cast<MINMAXINFO*>(lParam),
                 form ? form->ClientSize(form->dpi_) : SIZE{Layout::Form.Width, Layout::Form.Height});
        return 0;
    }
    if (form)
        return form->HandleMessage(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY: {
        // The last message: the form lets go of its window.
        const HWND window = std::exchange(window_, nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_ERASEBKGND:
        return 1; // the paint covers everything
    case WM_PAINT:
        TFaultHandler::Run([this] { OnPaint(); });
        return 0;
    case WM_LBUTTONDOWN:
        TFaultHandler::Run([&] { keys_.OnLButtonDown(PointOf(lParam)); });
        return 0;
    case WM_MOUSEMOVE:
        TFaultHandler::Run([&] { keys_.OnMouseMove(PointOf(lParam), (wParam & MK_LBUTTON) != 0); });
        return 0;
    case WM_LBUTTONUP:
        TFaultHandler::Run([&] { OnLButtonUp(PointOf(lParam)); });
        return 0;
    case WM_MOUSELEAVE:
        TFaultHandler::Run([this] { keys_.OnMouseLeave(); });
        return 0;
    case WM_CAPTURECHANGED:
        TFaultHandler::Run([this] { keys_.OnCaptureChanged(); });
        return 0;
    case WM_CHAR:
        TFaultHandler::Run([&] { OnChar(static_cast<wchar_t>(wParam)); });
        return 0;
    case WM_THEMECHANGED:
        TFaultHandler::Run([this] { OnThemeChanged(); });
        return 0;
    case WM_PICTUREFAULT:
        OnPictureFault();
        return 0;
    case WM_GETOBJECT:
        return OnGetObject(wParam, lParam);
    case WM_POSTEDCLICK:
        OnPostedClick(static_cast<std::size_t>(wParam));
        return 0;
    case WM_GETDPISCALEDSIZE_:
        // The window's size at the new DPI is the table's, not this size scaled: the two round apart.
        *reinterpret_cast<SIZE*>(lParam) = ClientSize(TDpi(static_cast<int>(LOWORD(wParam))));
        return TRUE;
    case WM_DPICHANGED:
        TFaultHandler::Run([&] {
            OnDpiChanged(TDpi(static_cast<int>(HIWORD(wParam))), *reinterpret_cast<const RECT*>(lParam));
        });
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TForm1::OnCreate() {
    TFaultHandler::SetOwner(window_);
    buttonTheme_ = OpenButtonTheme(window_);
    keys_.SetWindow(window_);
    keys_.SetThemed(buttonTheme_ != nullptr);
    // The window is made at the layout's size; from here on it has its size at the DPI of its monitor.
    dpi_ = TDpi(static_cast<int>(NewerApis::DpiForWindow(window_)));
    const SIZE size = ClientSize(dpi_);
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    TFaultHandler::Run([this] { CreateControls(); });
    announcement_ = new (std::nothrow) TAnnouncement(window_);
    TForm1Accessible::DeclareLiveRegions(window_);
    TFaultHandler::Run([this] { FormCreate(); });
}

void TForm1::OnDestroy() {
    TFaultHandler::SetOwner(nullptr);
    TForm1Accessible::ClearLiveRegions(window_);
    DisconnectAccessible();
    // Closing the main window ends the program.
    PostQuitMessage(0);
}

void TForm1::DisconnectAccessible() {
    // Readers that still hold the objects get an error from here on, never a form that is gone.
    CutOff(accessible_);
    CutOff(announcement_);
}

void TForm1::CreateControls() {
    // Each layout entry's member, and a key's handler. The order is the layout's alone: the controls are made
    // in it, and it is the stacking order, a later control above an earlier one.
    static constexpr TMember members[] = {
        {&Layout::Image1, &TForm1::Image1},
        {&Layout::Shape5, &TForm1::Shape5},
        {&Layout::L_otv, &TForm1::L_otv},
        {&Layout::L_pr1, &TForm1::L_pr1},
        {&Layout::L_pr2, &TForm1::L_pr2},
        {&Layout::Lbl_z, &TForm1::Lbl_z},
        {&Layout::L_ver, &TForm1::L_ver},
        {&Layout::Label1, &TForm1::Label1},
        {&Layout::Label7, &TForm1::Label7},
        {&Layout::Sbtn_dal, &TForm1::Sbtn_dal, &TForm1::Sbtn_dalClick},
        {&Layout::SpeedButton1, &TForm1::SpeedButton1, &TForm1::SpeedButton1Click},
        {&Layout::SpeedButton2, &TForm1::SpeedButton2, &TForm1::SpeedButton2Click},
        {&Layout::SB0, &TForm1::SB0, &TForm1::SB0Click},
        {&Layout::SB1, &TForm1::SB1, &TForm1::SB1Click},
        {&Layout::SB2, &TForm1::SB2, &TForm1::SB2Click},
        {&Layout::SB3, &TForm1::SB3, &TForm1::SB3Click},
        {&Layout::SB4, &TForm1::SB4, &TForm1::SB4Click},
        {&Layout::SB5, &TForm1::SB5, &TForm1::SB5Click},
        {&Layout::SB6, &TForm1::SB6, &TForm1::SB6Click},
        {&Layout::SB7, &TForm1::SB7, &TForm1::SB7Click},
        {&Layout::SB8, &TForm1::SB8, &TForm1::SB8Click},
        {&Layout::SB9, &TForm1::SB9, &TForm1::SB9Click},
        {&Layout::SB_zpt, &TForm1::SB_zpt, &TForm1::SB_zptClick},
        {&Layout::SB_bs, &TForm1::SB_bs, &TForm1::SB_bsClick},
    };
    // By name: a constant expression may compare two names, where it may not compare two entries' addresses.
    static constexpr auto memberOf = [](const TControlSpec* spec) {
        return std::find_if(std::begin(members), std::end(members), [spec](const TMember& member) {
            return std::string_view(member.Spec->Name) == spec->Name;
        });
    };
    static_assert(std::all_of(Layout::Controls.begin(), Layout::Controls.end(),
                              [](const TControlSpec* spec) { return memberOf(spec) != std::end(members); }),
                  "every layout entry has a member");
    for (const TControlSpec* spec : Layout::Controls) {
        const TMember& member = *memberOf(spec);
        std::visit([&](auto control) { Add(this->*control, member); }, member.Control);
    }
}

void TForm1::Place(TControl& control, const TControlSpec& spec) {
    control.SetOwner(window_);
    control.Scale(spec, dpi_);
    controls_.push_back({&spec, &control});
}

void TForm1::Add(TImage& image, const TMember& member) {
    // The picture's own size first: the control shows it scaled to the window's DPI.
    image.SetPicture(BackgroundPicture(), member.Spec->Place.Width, member.Spec->Place.Height);
    Place(image, *member.Spec);
}

void TForm1::Add(TLabel& label, const TMember& member) {
    const TControlSpec& spec = *member.Spec;
    Place(label, spec);
    label.SetFontColor(spec.Font.Color);
    label.SetTransparent(spec.Label.Transparent);
    label.SetColor(spec.Label.Color);
    label.SetAlignment(spec.Label.Alignment);
    label.SetCaption(Widen(spec.Caption));
    // Measured once its caption and font are in place, as after loading a layout.
    label.SetAutoSize(spec.Label.AutoSize);
    label.OnCaptionChange = [this, &spec, &label](const std::wstring& before) {
        TForm1Accessible::CaptionChanged(window_, spec, before, label.Caption());
    };
}

void TForm1::Add(TShape& shape, const TMember& member) {
    Place(shape, *member.Spec);
    shape.SetPenColor(member.Spec->PenColor);
}

void TForm1::Add(TSpeedButton& button, const TMember& member) {
    const TControlSpec& spec = *member.Spec;
    Place(button, spec);
    button.SetFontColor(spec.Font.Color);
    button.SetCaption(Widen(spec.Caption));
    button.OnClick = [this, onClick = member.OnClick] { (this->*onClick)(); };
}

void TForm1::FormCreate() {
    // The layout's border style is none already; set again, as the window's creation handler does.
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    SetWindowLongPtrW(
        window_, GWL_STYLE,
        (style & ~LONG_PTR{WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX}) |
            WS_POPUP);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    SetOutline();

    SeedRandomFromClock();

    L_pr1.SetCaption({});
    L_pr2.SetCaption({});
    L_otv.SetCaption({});
    L_ver.SetCaption({});

    constexpr UINT moveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    RECT bounds = {};
    GetWindowRect(window_, &bounds);
    SetWindowPos(window_, nullptr, bounds.left, Layout::StartTop, 0, 0, moveOnly);
    GetWindowRect(window_, &bounds);
    SetWindowPos(window_, nullptr, Layout::StartLeft, bounds.top, 0, 0, moveOnly);

    // Every paint goes into a memory DC first and reaches the screen in one BitBlt.
    doubleBuffered_ = true;

    Sbtn_dal.Click();
}

SIZE TForm1::ClientSize(const TDpi& dpi) {
    return {dpi.Scale(Layout::Form.Width), dpi.Scale(Layout::Form.Height)};
}

void TForm1::SetOutline() {
    RECT client = {};
    GetClientRect(window_, &client);
    const int ellipse = dpi_.Scale(Layout::CornerEllipse);
    TRegion outline(CreateRoundRectRgn(0, 0, client.right, client.bottom, ellipse, ellipse));
    // From here on the window owns the region.
    if (SetWindowRgn(window_, outline.get(), TRUE))
        outline.release();
}

void TForm1::OnDpiChanged(const TDpi& dpi, const RECT& suggested) {
    // Moved where Windows suggests, at the table's size for the new DPI, which WM_GETDPISCALEDSIZE gave it.
    dpi_ = dpi;
    const SIZE size = ClientSize(dpi_);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetOutline();
    for (const TEntry& entry : controls_)
        entry.Control->Scale(*entry.Spec, dpi_);
    LayOutExerciseRow();
    InvalidateRect(window_, nullptr, FALSE);
}

void TForm1::FormKeyPress(wchar_t Key) {
    if (Key == 27)
        Close();
}

void TForm1::Sbtn_dalClick() {
    trainer_.NewExercise();
    Lbl_z.SetCaption(Widen(Layout::SignCaption));
    L_pr1.SetCaption(Widen(trainer_.Exercise().Pr1Text));
    L_pr2.SetCaption(Widen(trainer_.Exercise().Pr2Text) + Widen(Layout::EqualsSuffix));
    LayOutExerciseRow();
    L_ver.SetCaption(Widen(trainer_.VerdictText()));
    L_otv.SetCaption(Widen(trainer_.AnswerText()));
    // Readers hear the row whole, once, in reading order: its labels' own changes are only their names'.
    if (announcement_)
        announcement_->Say(
            Widen(Spoken::ExerciseRow(trainer_.Exercise().Pr1Text, trainer_.Exercise().Pr2Text)));
}

void TForm1::LayOutExerciseRow() {
    // Each label already has the width of its text, so the row follows from left to right.
    Lbl_z.SetLeft(L_pr1.Left() + L_pr1.Width());
    L_pr2.SetLeft(Lbl_z.Left() + Lbl_z.Width());
    L_otv.SetLeft(L_pr2.Left() + L_pr2.Width());
}

void TForm1::SpeedButton1Click() {
    trainer_.CheckAnswer();
    ShowVerdict();
}

void TForm1::SpeedButton2Click() {
    Close();
}

void TForm1::SB0Click() {
    PressDigitKey(SB0);
}
void TForm1::SB1Click() {
    PressDigitKey(SB1);
}
void TForm1::SB2Click() {
    PressDigitKey(SB2);
}
void TForm1::SB3Click() {
    PressDigitKey(SB3);
}
void TForm1::SB4Click() {
    PressDigitKey(SB4);
}
void TForm1::SB5Click() {
    PressDigitKey(SB5);
}
void TForm1::SB6Click() {
    PressDigitKey(SB6);
}
void TForm1::SB7Click() {
    PressDigitKey(SB7);
}
void TForm1::SB8Click() {
    PressDigitKey(SB8);
}
void TForm1::SB9Click() {
    PressDigitKey(SB9);
}

void TForm1::SB_zptClick() {
    trainer_.PressComma();
    ShowAnswerAndVerdict();
}

void TForm1::SB_bsClick() {
    trainer_.PressBackspace();
    ShowAnswerAndVerdict();
}

void TForm1::PressDigitKey(const TSpeedButton& key) {
    // The digit is the key's own caption.
    trainer_.PressDigit(static_cast<char>(key.Caption().at(0)));
    ShowAnswerAndVerdict();
}

void TForm1::ShowAnswerAndVerdict() {
    L_otv.SetCaption(Widen(trainer_.AnswerText()));
    ShowVerdict();
}

void TForm1::ShowVerdict() {
    L_ver.SetCaption(Widen(trainer_.VerdictText()));
    L_ver.SetFontColor(trainer_.VerdictColour());
}

void TForm1::Close() {
    if (window_)
        DestroyWindow(window_);
}

void TForm1::OnPaint() {
    const TPaint paint(window_);
    const RECT& area = paint.Area();
    if (IsRectEmpty(&area))
        return;
    if (!doubleBuffered_) {
        PaintControls(paint.Dc(), area);
    } else {
        const int width = area.right - area.left, height = area.bottom - area.top;
        const TMemoryDc buffer(CreateCompatibleDC(paint.Dc()));
        const TBitmap bitmap(CreateCompatibleBitmap(paint.Dc(), width, height));
        const TSelection selected(buffer.get(), bitmap.get());
        // The buffer is the size of the update rectangle; its origin makes it speak client coordinates.
        SetViewportOrgEx(buffer.get(), -area.left, -area.top, nullptr);
        PaintControls(buffer.get(), area);
        BitBlt(paint.Dc(), area.left, area.top, width, height, buffer.get(), area.left, area.top, SRCCOPY);
    }
    pictureFault_ = Image1.TakeFault();
    if (!pictureFault_.empty())
        PostMessageW(window_, WM_PICTUREFAULT, 0, 0);
}

void TForm1::PaintControls(HDC dc, const RECT& area) {
    FillSolid(dc, area, Layout::FormColor);
    const TPaintContext context{buttonTheme_.get()};
    for (const TEntry& entry : controls_) {
        TControl* control = entry.Control;
        RECT clip = {};
        if (!IntersectRect(&clip, &area, &control->BoundsRect()))
            continue;
        const TSavedDc saved(dc);
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        control->Paint(dc, context);
    }
}

void TForm1::OnPictureFault() {
    TFaultHandler::Report(std::exchange(pictureFault_, {}).c_str());
}

TSpeedButton* TForm1::KeyAt(POINT point) const {
    for (auto entry = controls_.rbegin(); entry != controls_.rend(); ++entry)
        if (entry->Control->Contains(point))
            return dynamic_cast<TSpeedButton*>(entry->Control);
    return nullptr;
}

void TForm1::OnLButtonUp(POINT point) {
    // Last: the click may close the window.
    if (TSpeedButton* key = keys_.OnLButtonUp(point))
        key->Click();
}

void TForm1::OnChar(wchar_t character) {
    FormKeyPress(character);
}

void TForm1::OnThemeChanged() {
    buttonTheme_.reset();
    buttonTheme_ = OpenButtonTheme(window_);
    keys_.SetThemed(buttonTheme_ != nullptr);
    for (const TEntry& entry : controls_)
        if (auto* key = dynamic_cast<TSpeedButton*>(entry.Control))
            key->Repaint();
}

const TControl* TForm1::Control(const TControlSpec& spec) const {
    for (const TEntry& entry : controls_)
        if (entry.Spec == &spec)
            return entry.Control;
    return nullptr;
}

LRESULT TForm1::OnGetObject(WPARAM wParam, LPARAM lParam) {
    // The id is a 32-bit value that comes sign-extended or not, depending on the sender.
    const LONG object = static_cast<LONG>(lParam);
    if (object == TAnnouncement::ObjectId && announcement_)
        return LresultFromObject(__uuidof(IAccessible), wParam, announcement_);
    if (object != OBJID_CLIENT)
        return DefWindowProcW(window_, WM_GETOBJECT, wParam, lParam);
    if (!accessible_)
        accessible_ = new (std::nothrow) TForm1Accessible(*this);
    if (!accessible_)
        return 0; // the system's own object stands in
    return LresultFromObject(__uuidof(IAccessible), wParam, accessible_);
}

void TForm1::PostClick(const TControlSpec& key) {
    for (std::size_t index = 0; index < controls_.size(); ++index)
        if (controls_[index].Spec == &key)
            PostMessageW(window_, WM_POSTEDCLICK, index, 0);
}

void TForm1::OnPostedClick(std::size_t control) {
    // While the fault box is open the window takes no input, from the mouse or from a reader.
    if (control >= controls_.size() || !IsWindowEnabled(window_))
        return;
    if (auto* key = dynamic_cast<TSpeedButton*>(controls_[control].Control))
        TFaultHandler::Run([key] { key->Click(); });
}
