// SPDX-License-Identifier: GPL-3.0-or-later
// In-process cost of what the pupil does: one click of each kind through the real buttons and
// handlers, a full repaint of the window, building the window up to its first frame, and
// decoding the background picture.
//
// BM_Click/<key> is a press and a release delivered to the button: the button's own synchronous
// repaints for its pressed and released face, the handler, the relabelling and the row layout.
// BM_Click/<key>/repainted adds the queued repaint of what the handler changed, i.e. everything
// until the window shows the click. BM_CreateWindowToFirstFrame runs with fonts and style already
// loaded by earlier windows; the cold start is measured from outside by startup.py.
//
// Offscreen platform unless QT_QPA_PLATFORM says otherwise (scripts/with-xvfb.sh gives xcb).
#include "assets/embedded.h"
#include "ui/qt/TApplication.h"
#include "ui/qt/Unit1.h"
#include "ui/picture/JpegPicture.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

TForm1* Form = nullptr;

void Click(TSpeedButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Runs the repaints that earlier clicks asked for, so they are not charged to the next one.
void Flush() {
    QCoreApplication::processEvents();
}

void ResetIfLong() {
    if (Form->Trainer().AnswerText().size() >= 8)
        Click(Form->Sbtn_dal);
}

struct TClickCase {
    const char* Name;
    TSpeedButton* TForm1::*Button;
    // Brings the window, untimed, into a state where the click changes what it shows.
    void (*Prepare)();
};

const TClickCase ClickCases[] = {
    {"digit", &TForm1::SB7, [] { ResetIfLong(); }},
    {"comma", &TForm1::SB_zpt,
     [] {
         ResetIfLong();
         const std::string& answer = Form->Trainer().AnswerText();
         if (answer.find(',') != std::string::npos)
             Click(Form->SB_bs);
         if (Form->Trainer().AnswerText().empty())
             Click(Form->SB5);
     }},
    {"backspace", &TForm1::SB_bs,
     [] {
         ResetIfLong();
         Click(Form->SB5);
     }},
    {"check", &TForm1::SpeedButton1,
     [] {
         ResetIfLong();
         Click(Form->SB5); // blanks the verdict, so the check shows a new one
     }},
    {"next", &TForm1::Sbtn_dal, [] {}},
};

void BM_Click(benchmark::State& state, const TClickCase& clickCase, bool withRepaint) {
    TSpeedButton* button = Form->*clickCase.Button;
    for (auto _ : state) {
        state.PauseTiming();
        clickCase.Prepare();
        Flush();
        state.ResumeTiming();
        Click(button);
        if (withRepaint)
            Flush();
    }
}

void BM_FullRepaint(benchmark::State& state) {
    Flush();
    for (auto _ : state)
        Form->repaint();
}

void BM_CreateWindowToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        TForm1 form;
        benchmark::DoNotOptimize(form.grab());
    }
}

// The decoding the window does at its first paint.
void BM_DecodePicture(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeJpeg(BackgroundPicture(), 393, 612));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return 1;
    Form = form.get();

    for (const TClickCase& clickCase : ClickCases) {
        benchmark::RegisterBenchmark((std::string("BM_Click/") + clickCase.Name).c_str(), BM_Click, clickCase,
                                     false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_Click/") + clickCase.Name + "/repainted").c_str(),
                                     BM_Click, clickCase, true)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_FullRepaint", BM_FullRepaint)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_CreateWindowToFirstFrame", BM_CreateWindowToFirstFrame)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DecodePicture", BM_DecodePicture)->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
