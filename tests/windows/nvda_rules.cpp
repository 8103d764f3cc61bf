// SPDX-License-Identifier: GPL-3.0-or-later
// What NVDA would say of the program, by the rules of NVDA's own source for MSAA events (nvaccess/nvda,
// source/IAccessibleHandler and source/NVDAObjects; docs/windows.md names each place). From a process of its
// own, as NVDA is, it hooks the events NVDA hooks, out of context; after each press of a key, through the
// key's default action as a reader presses it, it takes what the press raised as one of NVDA's cycles:
// identical events collapsed to the last, at most ten kept per thread, each resolved to its object with
// AccessibleObjectFromEvent when it is processed, and spoken or not by NVDA's handler for it. Over several
// rounds, each «Далее» must say the new exercise once, as one sentence in reading order; each key the answer
// once; each «Проверка» the verdict once; and nothing else is said.
// nvda_rules <tavrolin.exe>

#include "Check.h"
#include "ReaderClient.h"
#include "Win32Handles.h"

#include <windows.h>
// After windows.h, which they need.
#include <oleacc.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Microsoft::WRL::ComPtr;

// EVENT_OBJECT_LIVEREGIONCHANGED (Windows 8 and later), which the Windows 7 headers leave out.
constexpr DWORD LiveRegionChanged = 0x8019;

// The MSAA events NVDA hooks and the names of its events they become (internalWinEventHandler's
// winEventIDsToNVDAEventNames, without IAccessible2's own).
struct TNvdaEvent {
    DWORD Id;
    const char* Name;
};
constexpr TNvdaEvent NvdaEvents[] = {
    {EVENT_SYSTEM_DESKTOPSWITCH, "desktopSwitch"},
    {EVENT_SYSTEM_FOREGROUND, "gainFocus"},
    {EVENT_SYSTEM_ALERT, "alert"},
    {EVENT_SYSTEM_MENUSTART, "menuStart"},
    {EVENT_SYSTEM_MENUEND, "menuEnd"},
    {EVENT_SYSTEM_MENUPOPUPSTART, "menuStart"},
    {EVENT_SYSTEM_MENUPOPUPEND, "menuEnd"},
    {EVENT_SYSTEM_SCROLLINGSTART, "scrollingStart"},
    {EVENT_SYSTEM_SWITCHEND, "switchEnd"},
    {EVENT_OBJECT_FOCUS, "gainFocus"},
    {EVENT_OBJECT_SHOW, "show"},
    {EVENT_OBJECT_HIDE, "hide"},
    {EVENT_OBJECT_DESTROY, "destroy"},
    {EVENT_OBJECT_DESCRIPTIONCHANGE, "descriptionChange"},
    {EVENT_OBJECT_LOCATIONCHANGE, "locationChange"},
    {EVENT_OBJECT_NAMECHANGE, "nameChange"},
    {EVENT_OBJECT_SELECTION, "selection"},
    {EVENT_OBJECT_SELECTIONADD, "selectionAdd"},
    {EVENT_OBJECT_SELECTIONREMOVE, "selectionRemove"},
    {EVENT_OBJECT_SELECTIONWITHIN, "selectionWithIn"},
    {EVENT_OBJECT_STATECHANGE, "stateChange"},
    {EVENT_OBJECT_VALUECHANGE, "valueChange"},
    {LiveRegionChanged, "liveRegionChange"},
};

std::string NvdaName(DWORD event) {
    for (const TNvdaEvent& e : NvdaEvents)
        if (e.Id == event)
            return e.Name;
    return {};
}

// orderedWinEventLimiter's MAX_WINEVENTS_PER_THREAD, and OrderedWinEventLimiter's maxFocusItems.
constexpr int MaxEventsPerThread = 10;
constexpr std::size_t MaxFocusEvents = 4;

// An event as the limiter keys it: (eventID, window, objectID, childID, threadID).
using TKey = std::tuple<DWORD, HWND, LONG, LONG, DWORD>;

// The events of one of NVDA's cycles, as OrderedWinEventLimiter holds them: one per key, at the place of the
// last that came; a show drops a hide of the same object and a hide a show. Focus events are held apart, the
// latest four kept.
class TLimiter {
public:
    void Add(DWORD event, HWND window, LONG object, LONG child, DWORD thread) {
        const TKey key{event, window, object, child, thread};
        if (event == EVENT_OBJECT_FOCUS) {
            focus_[key] = ++counter_;
            return;
        }
        if (event == EVENT_OBJECT_SHOW)
            generic_.erase({EVENT_OBJECT_HIDE, window, object, child, thread});
        if (event == EVENT_OBJECT_HIDE)
            generic_.erase({EVENT_OBJECT_SHOW, window, object, child, thread});
        generic_[key] = ++counter_;
    }

    // flushEvents: the latest ten of each thread, the focus's own always, then in the order they came.
    struct TFlushed {
        std::vector<TKey> Events;
        std::size_t Held = 0; // after collapsing, before the limit
    };
    TFlushed Flush(const std::tuple<HWND, LONG, LONG>& alwaysAllowed) {
        std::vector<std::pair<long, TKey>> latestFirst;
        for (const auto& [key, at] : generic_)
            latestFirst.emplace_back(at, key);
        std::sort(latestFirst.begin(), latestFirst.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        std::map<DWORD, int> perThread;
        std::vector<std::pair<long, TKey>> kept;
        for (const auto& [at, key] : latestFirst) {
            const int count = perThread[std::get<4>(key)]++;
            const bool allowed = std::tuple<HWND, LONG, LONG>{std::get<1>(key), std::get<2>(key),
                                                              std::get<3>(key)} == alwaysAllowed;
            if (count >= MaxEventsPerThread && !allowed)
                continue;
            kept.emplace_back(at, key);
        }
        std::vector<std::pair<long, TKey>> focus;
        for (const auto& [key, at] : focus_)
            focus.emplace_back(at, key);
        std::sort(focus.begin(), focus.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (focus.size() > MaxFocusEvents)
            focus.erase(focus.begin(), focus.end() - MaxFocusEvents);
        kept.insert(kept.end(), focus.begin(), focus.end());
        std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        TFlushed flushed;
        flushed.Held = generic_.size() + focus_.size();
        for (const auto& entry : kept)
            flushed.Events.push_back(entry.second);
        generic_.clear();
        focus_.clear();
        return flushed;
    }

    // Counts the events as they come.
    long Counter() const { return counter_; }

private:
    std::map<TKey, long> generic_, focus_;
    long counter_ = 0;
};

TLimiter limiter;
DWORD programId = 0;

// internalWinEventHandler's winEventCallback: what it drops before the limiter, and what it changes.
void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD thread,
                         DWORD) {
    // Object ids from OBJID_ALERT down (sound, native object model and so on) are not supported.
    if (object <= OBJID_ALERT)
        return;
    // Location changes count only for the caret.
    if (event == EVENT_OBJECT_LOCATIONCHANGE && object != OBJID_CARET)
        return;
    // A destroyed object only leaves NVDA's cache of live objects.
    if (event == EVENT_OBJECT_DESTROY)
        return;
    if (object == OBJID_WINDOW && child == CHILDID_SELF)
        object = OBJID_CLIENT;
    if (!window || !IsWindow(window))
        return;
    limiter.Add(event, window, object, child, thread);
}

struct THook {
    explicit THook(DWORD event)
        : Handle(SetWinEventHook(event, event, nullptr, OnWinEvent, programId, 0, WINEVENT_OUTOFCONTEXT)) {}
    ~THook() {
        if (Handle)
            UnhookWinEvent(Handle);
    }
    THook(const THook&) = delete;
    THook& operator=(const THook&) = delete;
    HWINEVENTHOOK Handle;
};

// The object an event is for, as winEventToNVDAEvent makes it: AccessibleObjectFromEvent when the event is
// processed, so what is read is what the object holds then.
struct TObject {
    ComPtr<IAccessible> Accessible;
    VARIANT Child;
    bool Found = false;

    TObject(HWND window, LONG object, LONG child) {
        VariantInit(&Child);
        Found =
            SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                                Accessible.GetAddressOf(), &Child)) &&
            Accessible;
    }
    ~TObject() { VariantClear(&Child); }
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    std::string Name() const {
        TOutBstr name;
        Accessible->get_accName(Child, &name.Value);
        return Narrow(name.Text());
    }
    LONG Role() const {
        VARIANT role;
        VariantInit(&role);
        Accessible->get_accRole(Child, &role);
        return role.vt == VT_I4 ? role.lVal : -1;
    }
};

// NVDA's role label for an alert, which it speaks after the name (speakObject with the focus reason).
constexpr const char* AlertRole = "alert";

// What NVDA says of one cycle's events: pumpAll and processGenericWinEvent, then the NVDAObject's handler.
// focus is the object NVDA has as the focus (the events' window, object and child ids).
std::vector<std::string> Speak(const std::vector<TKey>& events, const std::tuple<HWND, LONG, LONG>& focus) {
    std::vector<std::string> said;
    for (const auto& [event, window, object, child, thread] : events) {
        const std::string name = NvdaName(event);
        // eventHandler.shouldAcceptEvent takes show and hide events for a few window classes only, none ours.
        if (name == "show" || name == "hide")
            continue;
        const TObject target(window, object, child);
        if (!target.Found)
            continue;
        const bool isFocus = std::tuple<HWND, LONG, LONG>{window, object, child} == focus;
        if (name == "liveRegionChange") {
            // NVDAObject.event_liveRegionChange: the object's name, if it has one, whatever its role.
            if (const std::string text = target.Name(); !text.empty())
                said.push_back(text);
        } else if (name == "alert") {
            // IAccessible.event_alert: only for an object whose role is an alert (and not the focus or around
            // it). It cancels speech first: whatever came before it in the cycle is cut short, though begun.
            if (target.Role() != ROLE_SYSTEM_ALERT || isFocus)
                continue;
            for (std::string& earlier : said)
                earlier += " (cut short)";
            said.push_back(target.Name() + " " + AlertRole);
        } else if (name == "nameChange" || name == "stateChange" || name == "valueChange" ||
                   name == "descriptionChange") {
            // NVDAObject.event_nameChange and its kin speak only for the focus.
            if (isFocus)
                said.push_back(target.Name() + " (" + name + ")");
        } else if (name == "gainFocus") {
            said.push_back(target.Name() + " (focus)");
        }
    }
    return said;
}

std::string Joined(const std::vector<std::string>& said) {
    std::string text;
    for (const std::string& s : said)
        text += (text.empty() ? "«" : ", «") + s + "»";
    return text.empty() ? "nothing" : text;
}

class TReader {
public:
    TReader(ComPtr<IAccessible> window, HWND form) : window_(std::move(window)), form_(form) {}

    std::string Name(LONG id) const {
        TOutBstr name;
        window_->get_accName(::Child(id), &name.Value);
        return Narrow(name.Text());
    }

    // The object NVDA takes as the focus when the program is in front: the client area's, which has the
    // keyboard (no control takes it).
    std::tuple<HWND, LONG, LONG> Focus() const {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        const DWORD thread = GetWindowThreadProcessId(form_, nullptr);
        if (GetGUIThreadInfo(thread, &info) && info.hwndFocus == form_)
            return {form_, OBJID_CLIENT, CHILDID_SELF};
        return {nullptr, 0, 0};
    }

    // Presses a key as a reader does, and waits for its events to stop coming; then one of NVDA's cycles says
    // what it says. Prints the press, its events and what is said.
    std::vector<std::string> Press(LONG id, const std::string& tag) {
        limiter.Flush({}); // nothing left over from before
        const long before = limiter.Counter();
        window_->accDoDefaultAction(::Child(id));
        PumpUntil([&] { return limiter.Counter() != before; });
        // The window raises a press's events while it handles the click; they come here as messages, until
        // none has come for a while.
        for (long at = -1; at != limiter.Counter();) {
            at = limiter.Counter();
            PumpUntil([] { return false; }, 400);
        }
        const auto focus = Focus();
        const TLimiter::TFlushed flushed = limiter.Flush(focus);
        const std::vector<std::string> said = Speak(flushed.Events, focus);
        std::printf("%s: %zu events, %zu kept; NVDA says %s\n", tag.c_str(), flushed.Held,
                    flushed.Events.size(), Joined(said).c_str());
        Check(flushed.Held <= static_cast<std::size_t>(MaxEventsPerThread),
              tag + ": at most ten events, so NVDA drops none: " + std::to_string(flushed.Held));
        return said;
    }

private:
    ComPtr<IAccessible> window_;
    HWND form_;
};

void CheckSaid(const std::vector<std::string>& said, const std::vector<std::string>& expected,
               const std::string& tag) {
    Check(said == expected, tag + ": NVDA says " + Joined(said) + ", not " + Joined(expected));
}

// One round: a new exercise, its product typed and checked, the last digit corrected to a wrong one and
// checked again.
void PlayRound(TReader& reader, int round) {
    const std::string r = "round " + std::to_string(round) + ": ";
    const std::vector<std::string> exercise = reader.Press(idSbtn_dal, r + "«Далее»");
    // The row's three labels in reading order, each as a reader reviewing the window hears it.
    const std::string first = reader.Name(idL_pr1), sign = reader.Name(idLbl_z),
                      second = reader.Name(idL_pr2);
    CheckSaid(exercise, {first + " " + sign + " " + second}, r + "«Далее», the exercise as one sentence");
    Check(second.ends_with(" равно") && sign == "умножить на",
          r + "the row reads " + first + " " + sign + " " + second);

    const std::string product = Product(Written(first), Written(second.substr(0, second.size() - 11)));
    std::string typed;
    for (const char c : product) {
        typed += c;
        const std::vector<std::string> said = reader.Press(KeyFor(c), r + "«" + std::string(1, c) + "»");
        const std::string answer = reader.Name(idL_otv);
        Check(Written(answer) == typed, r + "the answer reads " + typed + ": " + answer);
        CheckSaid(said, {answer}, r + "the key «" + std::string(1, c) + "»");
    }
    CheckSaid(reader.Press(idSpeedButton1, r + "«Проверка»"), {"верно"}, r + "«Проверка» of the product");

    // The verdict goes blank with the next key, unsaid; the answer is said.
    const std::vector<std::string> erased = reader.Press(idSB_bs, r + "«стереть»");
    const std::string shorter = reader.Name(idL_otv);
    CheckSaid(erased, shorter.empty() ? std::vector<std::string>{} : std::vector<std::string>{shorter},
              r + "«стереть» after «верно»");
    const char wrong = product.back() == '1' ? '2' : '1';
    const std::vector<std::string> said = reader.Press(KeyFor(wrong), r + "«" + std::string(1, wrong) + "»");
    CheckSaid(said, {reader.Name(idL_otv)}, r + "a wrong last digit");
    CheckSaid(reader.Press(idSpeedButton1, r + "«Проверка»"), {"ошибка"}, r + "«Проверка» of a wrong answer");
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nvda_rules <tavrolin.exe>\n");
        return 2;
    }
    const TComApartment apartment;
    const TProgram program(argv[1]);
    if (!program.Window())
        return 1;
    programId = program.Id();
    {
        // internalWinEventHandler.initialize: one hook per event NVDA knows.
        std::vector<std::unique_ptr<THook>> hooks;
        for (const TNvdaEvent& e : NvdaEvents) {
            hooks.push_back(std::make_unique<THook>(e.Id));
            Check(hooks.back()->Handle != nullptr, std::string("the hook for ") + e.Name + " is set");
        }
        ComPtr<IAccessible> window;
        AccessibleObjectFromWindow(program.Window(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(window.GetAddressOf()));
        Check(window != nullptr, "the window gives its IAccessible to another process");
        if (window) {
            TReader reader(window, program.Window());
            for (int round = 1; round <= 3; ++round)
                PlayRound(reader, round);
            window->accDoDefaultAction(Child(idSpeedButton2));
            Check(program.Ended(15000), "«Выход» ends the program");
        }
    }
    if (failures)
        std::fprintf(stderr, "%d check(s) failed\n", failures);
    return failures ? 1 : 0;
}
