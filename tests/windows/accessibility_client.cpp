// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a Windows screen reader meets it: from a process of its own, through oleacc alone. It starts
// the program, finds its window, reads the window's object and its children (names, roles, states, actions,
// places, what lies at a point), types the product of the factors it reads through the keys' default action,
// and listens with an out-of-context WinEvent hook for what a reader would speak: the verdict's name change
// and live region, once per new verdict and never for one set again, and after «Далее» the live region of the
// announcement, an object of its own named by the exercise as one sentence (what NVDA makes of these events
// is nvda_rules.cpp's). Last, in its own process, it holds the object of a form of its own past the form's
// end, which no other process can do: COM cuts their proxies off first. accessibility_client <tavrolin.exe>

#include "Check.h"
#include "ReaderClient.h"
#include "Win32Handles.h"
#include "ui/win/Fonts.h"
#include "ui/win/TAnnouncement.h"
#include "ui/win/Unit1.h"

#include <windows.h>
// After windows.h, which they need.
#include <oleacc.h>
#include <wrl/client.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Microsoft::WRL::ComPtr;

std::string Hex(HRESULT status) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08lx", static_cast<unsigned long>(status));
    return text;
}

// EVENT_OBJECT_LIVEREGIONCHANGED (Windows 8 and later), which a reader speaks for a live region.
constexpr DWORD LiveRegionChanged = 0x8019;

struct TEvent {
    DWORD Event;
    LONG Object;
    LONG Child;
};
std::vector<TEvent> events;
HWND form = nullptr;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window == form)
        events.push_back({event, object, child});
}

struct THook {
    THook(DWORD event, DWORD process)
        : Handle(SetWinEventHook(event, event, nullptr, OnWinEvent, process, 0, WINEVENT_OUTOFCONTEXT)) {}
    ~THook() {
        if (Handle)
            UnhookWinEvent(Handle);
    }
    THook(const THook&) = delete;
    THook& operator=(const THook&) = delete;
    HWINEVENTHOOK Handle;
};

std::size_t CountOf(DWORD event, LONG child, std::size_t from = 0) {
    return static_cast<std::size_t>(
        std::count_if(events.begin() + static_cast<std::ptrdiff_t>(from), events.end(), [&](const TEvent& e) {
            return e.Event == event && e.Object == OBJID_CLIENT && e.Child == child;
        }));
}

class TReader {
public:
    explicit TReader(ComPtr<IAccessible> window) : window_(std::move(window)) {}

    std::wstring Name(LONG id) const {
        TOutBstr name;
        window_->get_accName(Child(id), &name.Value);
        return name.Text();
    }
    std::string Name8(LONG id) const { return Narrow(Name(id)); }
    LONG Role(LONG id) const {
        VARIANT role;
        VariantInit(&role);
        window_->get_accRole(Child(id), &role);
        return role.vt == VT_I4 ? role.lVal : -1;
    }
    LONG State(LONG id) const {
        VARIANT state;
        VariantInit(&state);
        window_->get_accState(Child(id), &state);
        return state.vt == VT_I4 ? state.lVal : -1;
    }
    std::wstring DefaultAction(LONG id) const {
        TOutBstr action;
        window_->get_accDefaultAction(Child(id), &action.Value);
        return action.Text();
    }
    RECT Location(LONG id) const {
        long left = 0, top = 0, width = 0, height = 0;
        window_->accLocation(&left, &top, &width, &height, Child(id));
        return {left, top, left + width, top + height};
    }
    // The child id at a point on the screen; -1 for nothing of the window's.
    LONG HitTest(POINT point) const {
        VARIANT child;
        VariantInit(&child);
        window_->accHitTest(point.x, point.y, &child);
        return child.vt == VT_I4 ? child.lVal : -1;
    }
    HRESULT Press(LONG id) const { return window_->accDoDefaultAction(Child(id)); }
    // Presses the keys that type text, and waits until the answer reads it.
    bool Type(const std::string& text) const {
        for (const char c : text)
            Press(KeyFor(c));
        return PumpUntil([&] { return Written(Name8(idL_otv)) == text; });
    }
    IAccessible* Window() const { return window_.Get(); }

private:
    ComPtr<IAccessible> window_;
};

void CheckWindowAndChildren(const TReader& reader) {
    // The window, and its children in reading order: names, roles, and the keys' action.
    Check(reader.Name(CHILDID_SELF) == L"Тавролин", "the window is named «Тавролин»: " + reader.Name8(0));
    Check(reader.Role(CHILDID_SELF) == ROLE_SYSTEM_CLIENT, "the window's role is the client area");

    VARIANT children[ChildCount + 4];
    LONG obtained = 0;
    const HRESULT status = AccessibleChildren(reader.Window(), 0, ChildCount + 4, children, &obtained);
    Check(SUCCEEDED(status) && obtained == ChildCount, "AccessibleChildren gives the 22 labels and keys: " +
                                                           std::to_string(obtained) + ", " + Hex(status));
    for (LONG i = 0; i < obtained; ++i) {
        Check(children[i].vt == VT_I4 && children[i].lVal == i + 1,
              "child " + std::to_string(i + 1) + " is a simple element with its id");
        VariantClear(&children[i]);
    }

    struct TRow {
        LONG Id;
        const wchar_t* Name; // nullptr: checked elsewhere
        LONG Role;
    };
    const TRow rows[] = {
        {idLabel1, L"Тавролин", ROLE_SYSTEM_STATICTEXT},
        {idL_pr1, nullptr, ROLE_SYSTEM_STATICTEXT},
        {idLbl_z, L"умножить на", ROLE_SYSTEM_STATICTEXT},
        {idL_pr2, nullptr, ROLE_SYSTEM_STATICTEXT},
        {idL_otv, L"", ROLE_SYSTEM_ALERT},
        {idSpeedButton1, L"Проверка", ROLE_SYSTEM_PUSHBUTTON},
        {idL_ver, L"", ROLE_SYSTEM_ALERT},
        {idSbtn_dal, L"Далее", ROLE_SYSTEM_PUSHBUTTON},
        {idLabel7, L"выбор ответа", ROLE_SYSTEM_STATICTEXT},
        {idSB7, L"7", ROLE_SYSTEM_PUSHBUTTON},
        {idSB8, L"8", ROLE_SYSTEM_PUSHBUTTON},
        {idSB9, L"9", ROLE_SYSTEM_PUSHBUTTON},
        {idSB4, L"4", ROLE_SYSTEM_PUSHBUTTON},
        {idSB5, L"5", ROLE_SYSTEM_PUSHBUTTON},
        {idSB6, L"6", ROLE_SYSTEM_PUSHBUTTON},
        {idSB1, L"1", ROLE_SYSTEM_PUSHBUTTON},
        {idSB2, L"2", ROLE_SYSTEM_PUSHBUTTON},
        {idSB3, L"3", ROLE_SYSTEM_PUSHBUTTON},
        {idSB0, L"0", ROLE_SYSTEM_PUSHBUTTON},
        {idSB_zpt, L"запятая", ROLE_SYSTEM_PUSHBUTTON},
        {idSB_bs, L"стереть", ROLE_SYSTEM_PUSHBUTTON},
        {idSpeedButton2, L"Выход", ROLE_SYSTEM_PUSHBUTTON},
    };
    for (const TRow& row : rows) {
        const std::string tag = "child " + std::to_string(row.Id) + " (" + reader.Name8(row.Id) + ")";
        if (row.Name)
            Check(reader.Name(row.Id) == row.Name, tag + ": name " + Narrow(row.Name));
        Check(reader.Role(row.Id) == row.Role, tag + ": role " + std::to_string(reader.Role(row.Id)));
        const bool key = row.Role == ROLE_SYSTEM_PUSHBUTTON;
        Check(reader.DefaultAction(row.Id) == (key ? L"Press" : L""), tag + ": default action");
        const bool hidden = (reader.State(row.Id) & STATE_SYSTEM_INVISIBLE) != 0;
        // The empty answer and verdict are not offered.
        Check(hidden == (row.Role == ROLE_SYSTEM_ALERT), tag + ": shown only with a text");
    }

    // The exercise row reads as «3 запятая 50 умножить на 2 запятая 3 равно».
    const std::string first = reader.Name8(idL_pr1), second = reader.Name8(idL_pr2);
    Check(!first.empty() && first.find(',') == std::string::npos,
          "the first factor is heard with its comma as a word: " + first);
    Check(second.size() > 11 && second.ends_with(" равно") && second.find(',') == std::string::npos,
          "the second factor is heard with «равно»: " + second);
    Check(reader.Name(CHILDID_SELF + 100).empty() && reader.Role(100) == -1,
          "a child id out of range is refused");
}

void CheckNavigation(const TReader& reader) {
    // Navigation walks the same reading order; every child is a simple element; the parent is the window's.
    IAccessible* window = reader.Window();
    const auto navigate = [&](long direction, LONG from) {
        VARIANT end;
        VariantInit(&end);
        const HRESULT status = window->accNavigate(direction, Child(from), &end);
        return status == S_OK && end.vt == VT_I4 ? end.lVal : -1;
    };
    Check(navigate(NAVDIR_FIRSTCHILD, CHILDID_SELF) == 1 &&
              navigate(NAVDIR_LASTCHILD, CHILDID_SELF) == ChildCount,
          "the first and last children are the heading and «Выход»");
    bool walked = true;
    for (LONG id = 1; id < ChildCount; ++id)
        walked = walked && navigate(NAVDIR_NEXT, id) == id + 1 && navigate(NAVDIR_PREVIOUS, id + 1) == id;
    Check(walked, "next and previous walk the reading order");
    Check(navigate(NAVDIR_NEXT, ChildCount) == -1 && navigate(NAVDIR_PREVIOUS, 1) == -1,
          "the walk ends at both ends");

    ComPtr<IDispatch> object;
    Check(window->get_accChild(Child(idSB7), &object) == S_FALSE && !object, "a key is a simple element");
    ComPtr<IDispatch> parent;
    ComPtr<IAccessible> parentAccessible;
    Check(SUCCEEDED(window->get_accParent(&parent)) && parent && SUCCEEDED(parent.As(&parentAccessible)),
          "the client area's parent is an accessible object");
    // Wine's window object answers no role (E_NOTIMPL), but knows its window.
    HWND owner = nullptr;
    Check(parentAccessible && SUCCEEDED(WindowFromAccessibleObject(parentAccessible.Get(), &owner)) &&
              owner == form,
          "the parent is the object of the program's window");
}

void CheckPlaces(const TReader& reader, HWND window) {
    // Places in screen pixels; the exercise row on one line; what lies at a point.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const auto at = [&](int x, int y) { return POINT{origin.x + x, origin.y + y}; };
    const RECT self = reader.Location(CHILDID_SELF);
    Check(self.left == origin.x && self.top == origin.y && self.right - self.left == 393 &&
              self.bottom - self.top == 612,
          "the window's place is its client area on the screen");

    struct TPlaceRow {
        LONG Id;
        RECT Client;
    };
    const TPlaceRow places[] = {
        {idLabel1, {6, 25, 384, 52}},       {idSpeedButton1, {16, 192, 129, 225}},
        {idSbtn_dal, {264, 192, 377, 225}}, {idSB7, {16, 392, 82, 425}},
        {idSB_zpt, {88, 512, 154, 545}},    {idSpeedButton2, {264, 512, 377, 545}},
        {idL_ver, {128, 188, 265, 224}},
    };
    for (const TPlaceRow& row : places) {
        const RECT r = reader.Location(row.Id);
        Check(r.left == origin.x + row.Client.left && r.top == origin.y + row.Client.top &&
                  r.right == origin.x + row.Client.right && r.bottom == origin.y + row.Client.bottom,
              "child " + std::to_string(row.Id) + " is at its place on the screen");
    }
    const RECT first = reader.Location(idL_pr1), sign = reader.Location(idLbl_z),
               second = reader.Location(idL_pr2);
    Check(first.left == origin.x + 20 && first.top == origin.y + 125, "the first factor is at (20, 125)");
    Check(sign.top == first.top && sign.bottom == first.bottom && second.top == first.top,
          "the sign reads on the factors' line, though it stands higher");
    Check(sign.left == first.right && second.left == sign.right, "the row runs left to right without gaps");

    // The labels measure what they show in their own font, here by GDI's own measure: the row is one line of
    // the factors' font high, and the empty answer is one space wide where the second factor ends.
    const TFont font = CreateLayoutFont(Layout::L_otv.Font, TDpi()); // the test's desktop is at 96 dpi
    const TMemoryDc dc(CreateCompatibleDC(nullptr));
    const TSelection selected(dc.get(), font.get());
    SIZE space = {};
    TEXTMETRICW metrics = {};
    GetTextExtentPoint32W(dc.get(), L" ", 1, &space);
    GetTextMetricsW(dc.get(), &metrics);
    Check(first.bottom - first.top == metrics.tmHeight,
          "the first factor is one line high: " + std::to_string(first.bottom - first.top) + " px, not " +
              std::to_string(metrics.tmHeight));
    const RECT answer = reader.Location(idL_otv);
    Check(answer.left == second.right && answer.right - answer.left == space.cx,
          "the empty answer is one space (" + std::to_string(space.cx) +
              " px) wide where the second factor ends: " + std::to_string(answer.right - answer.left) +
              " px from " + std::to_string(answer.left - second.right) + " px past its end");

    struct THitRow {
        const char* Tag;
        POINT Point;
        LONG Expected;
    };
    const THitRow hits[] = {
        {"a key", at(49, 408), idSB7},
        {"the comma key", at(120, 528), idSB_zpt},
        {"the heading band", at(190, 30), idLabel1},
        {"the first factor, beneath the frame", at(first.left - origin.x + 5, 150), idL_pr1},
        {"the sign", at(sign.left - origin.x + 1, 140), idLbl_z},
        {"the picture alone", at(300, 300), CHILDID_SELF},
        {"the frame's edge, over nothing else", at(376, 150), CHILDID_SELF},
        {"the empty verdict line", at(196, 205), CHILDID_SELF},
        {"off the window", at(-50, -50), -1},
        // The cut corners lie outside the window's outline, where it takes no click; just inside, it is its.
        {"the top left corner, cut", at(1, 1), -1},
        {"the top right corner, cut", at(390, 1), -1},
        {"the bottom left corner, cut", at(1, 609), -1},
        {"the bottom right corner, cut", at(390, 609), -1},
        {"inside the top left corner's arc", at(6, 6), CHILDID_SELF},
    };
    for (const THitRow& row : hits)
        Check(reader.HitTest(row.Point) == row.Expected,
              std::string("hit test on ") + row.Tag + ": " + std::to_string(reader.HitTest(row.Point)));
}

void CheckVerdicts(const TReader& reader) {
    // Typing the product read off the factors, then a wrong answer: each verdict is named and announced once.
    const std::string product =
        Product(Written(reader.Name8(idL_pr1)),
                Written(reader.Name8(idL_pr2).substr(0, reader.Name8(idL_pr2).size() - 11)));
    Check(reader.Type(product),
          "the keys' default action types the product " + product + ": " + reader.Name8(idL_otv));
    Check((reader.State(idL_otv) & STATE_SYSTEM_INVISIBLE) == 0, "the answer is offered once it has a text");
    const RECT typed = reader.Location(idL_otv), second = reader.Location(idL_pr2);
    Check(typed.left == second.right, "the typed answer starts where the second factor ends, not " +
                                          std::to_string(typed.left - second.right) + " px from there");
    Check(PumpUntil([&] { return CountOf(LiveRegionChanged, idL_otv) == product.size(); }),
          "each change of the answer changes its live region (the client area's child " +
              std::to_string(idL_otv) + ")");

    std::size_t mark = events.size();
    reader.Press(idSpeedButton1);
    Check(PumpUntil([&] { return CountOf(LiveRegionChanged, idL_ver, mark) == 1; }),
          "«верно» changes the verdict's live region once");
    Check(CountOf(EVENT_OBJECT_NAMECHANGE, idL_ver, mark) == 1, "the verdict's name changes once");
    Check(reader.Name(idL_ver) == L"верно", "the verdict reads «верно»: " + reader.Name8(idL_ver));
    Check(reader.Role(idL_ver) == ROLE_SYSTEM_ALERT && (reader.State(idL_ver) & STATE_SYSTEM_INVISIBLE) == 0,
          "the verdict is an alert that is offered");

    // The same verdict again says nothing: the answer's change that follows comes first.
    mark = events.size();
    reader.Press(idSpeedButton1);
    reader.Press(idSB_bs);
    Check(PumpUntil([&] { return CountOf(EVENT_OBJECT_NAMECHANGE, idL_otv, mark) == 1; }),
          "«стереть» changes the answer");
    const auto firstAnswerEvent =
        std::find_if(events.begin() + static_cast<std::ptrdiff_t>(mark), events.end(),
                     [](const TEvent& e) { return e.Child == idL_otv; });
    Check(std::none_of(events.begin() + static_cast<std::ptrdiff_t>(mark), firstAnswerEvent,
                       [](const TEvent& e) { return e.Child == idL_ver; }),
          "«верно» checked again raises nothing");
    Check(PumpUntil([&] { return reader.Name(idL_ver).empty(); }), "«стереть» blanks the verdict");

    const char wrong = product.back() == '1' ? '2' : '1';
    reader.Press(KeyFor(wrong));
    Check(PumpUntil([&] { return reader.Name8(idL_otv).ends_with(std::string(1, wrong)); }),
          "a wrong last digit is typed");
    mark = events.size();
    reader.Press(idSpeedButton1);
    Check(PumpUntil([&] { return CountOf(LiveRegionChanged, idL_ver, mark) == 1; }),
          "«ошибка» changes the verdict's live region once");
    Check(reader.Name(idL_ver) == L"ошибка", "the verdict reads «ошибка»: " + reader.Name8(idL_ver));

    // A new exercise blanks the verdict: its name changes, and nothing is announced of it.
    mark = events.size();
    reader.Press(idSbtn_dal);
    Check(PumpUntil([&] { return CountOf(EVENT_OBJECT_NAMECHANGE, idL_ver, mark) == 1; }),
          "«Далее» blanks the verdict");
    // The new exercise is heard whole, once: the announcement's live region, and nothing of the row's labels
    // or of the blank answer and verdict.
    const auto liveSince = [&] {
        std::vector<std::pair<LONG, LONG>> live;
        for (auto e = events.begin() + static_cast<std::ptrdiff_t>(mark); e != events.end(); ++e)
            if (e->Event == LiveRegionChanged)
                live.emplace_back(e->Object, e->Child);
        return live;
    };
    const std::vector<std::pair<LONG, LONG>> exercise = {{TAnnouncement::ObjectId, CHILDID_SELF}};
    Check(PumpUntil([&] { return !liveSince().empty(); }) && liveSince() == exercise,
          "«Далее» changes the live region of the object " + std::to_string(TAnnouncement::ObjectId) +
              " alone (" + std::to_string(liveSince().size()) + " live region changes)");
    // The announcement as a reader takes it from the event: named by the row's labels in reading order, and
    // not among the window's children.
    ComPtr<IAccessible> announcement;
    VARIANT self;
    VariantInit(&self);
    const HRESULT status = AccessibleObjectFromEvent(form, static_cast<DWORD>(TAnnouncement::ObjectId),
                                                     CHILDID_SELF, announcement.GetAddressOf(), &self);
    Check(SUCCEEDED(status) && announcement, "the announcement is an object of its own: " + Hex(status));
    if (announcement) {
        TOutBstr name;
        announcement->get_accName(self, &name.Value);
        const std::string sentence =
            reader.Name8(idL_pr1) + " " + reader.Name8(idLbl_z) + " " + reader.Name8(idL_pr2);
        Check(Narrow(name.Text()) == sentence, "the announcement reads the row as one sentence, «" +
                                                   sentence + "»: «" + Narrow(name.Text()) + "»");
        long count = -1;
        Check(announcement->get_accChildCount(&count) == S_OK && count == 0,
              "the announcement has no children");
    }
    Check((reader.State(idL_ver) & STATE_SYSTEM_INVISIBLE) != 0, "the empty verdict is not offered");
    Check(reader.Press(idLabel1) == DISP_E_MEMBERNOTFOUND, "a label has no default action");
}

void CheckCutOffWithTheForm() {
    // The object outlives its form in a reader's hand and then only refuses.
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    Check(TForm1::RegisterWindowClass(instance), "the form's class is registered here too");
    ComPtr<IAccessible> held;
    {
        const TForm1 own(instance);
        const LRESULT object =
            SendMessageW(own.Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<LONG>(OBJID_CLIENT)));
        Check(SUCCEEDED(ObjectFromLresult(object, __uuidof(IAccessible), 0,
                                          reinterpret_cast<void**>(held.GetAddressOf()))) &&
                  held,
              "the form gives its object in its own process");
        if (!held)
            return;
        const TReader reader(held);
        Check(reader.Name(CHILDID_SELF) == L"Тавролин", "the object reads its form");
        // While a modal box of the program is open its window takes no input, and so no reader's press.
        EnableWindow(own.Handle(), FALSE);
        Check(reader.Press(idSB7) == S_OK, "a press is taken while the window is disabled");
        PumpUntil([] { return false; }, 300);
        Check(reader.Name(idL_otv).empty(), "and does nothing");
        EnableWindow(own.Handle(), TRUE);
        reader.Press(idSB7);
        Check(PumpUntil([&] { return reader.Name(idL_otv) == L"7"; }), "once enabled again, a press types");
    }
    TOutBstr name;
    long count = -1;
    VARIANT child;
    VariantInit(&child);
    Check(held->get_accName(Child(CHILDID_SELF), &name.Value) == CO_E_OBJNOTCONNECTED && !name.Value,
          "once the form is gone its name is refused");
    Check(held->get_accChildCount(&count) == CO_E_OBJNOTCONNECTED && count == 0, "and its children");
    Check(held->accDoDefaultAction(Child(idSB7)) == CO_E_OBJNOTCONNECTED, "and its keys' action");
    Check(held->accHitTest(200, 200, &child) == CO_E_OBJNOTCONNECTED && child.vt == VT_EMPTY,
          "and hit testing");
    // The form's end posted the quit that ends a program; here it ends nothing.
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: accessibility_client <tavrolin.exe>\n");
        return 2;
    }
    const TComApartment apartment;

    const TProgram program(argv[1]);
    form = program.Window();
    if (!form)
        return 1;

    {
        const THook names(EVENT_OBJECT_NAMECHANGE, program.Id());
        const THook live(LiveRegionChanged, program.Id());
        Check(names.Handle && live.Handle, "the WinEvent hooks are set");

        ComPtr<IAccessible> window;
        const HRESULT status =
            AccessibleObjectFromWindow(form, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(window.GetAddressOf()));
        Check(SUCCEEDED(status) && window,
              "the window gives its IAccessible to another process: " + Hex(status));
        if (window) {
            const TReader reader(window);
            CheckWindowAndChildren(reader);
            CheckNavigation(reader);
            CheckPlaces(reader, form);
            CheckVerdicts(reader);

            // «Выход» through its action ends the program; the object left in the reader's hand then refuses.
            reader.Press(idSpeedButton2);
            Check(program.Ended(15000), "«Выход» ends the program");
            TOutBstr name;
            Check(FAILED(window->get_accName(Child(CHILDID_SELF), &name.Value)),
                  "the object of a closed window answers with an error");
        }
    }
    CheckCutOffWithTheForm();
    if (failures)
        std::fprintf(stderr, "%d check(s) failed\n", failures);
    return failures ? 1 : 0;
}
