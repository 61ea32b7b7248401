// The view with a full roster: shown anew as after every New and Open, and a paste over every
// code taken back.
#include "RecordFixture.h"
#include "doc/CZelDoc.h"
#include "res/Resource.h"
#include "view/CZelView.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The largest roster there is, shown in a window-sized view.
struct FullRosterView {
    FullRosterView() {
        FillFullRoster(doc->m_record);
        view.resize(1200, 800);
        view.show();
        view.OnInitialUpdate();
    }
    std::unique_ptr<CZelDoc> doc = std::make_unique<CZelDoc>();
    CZelView view{doc.get()};
};

void BM_ReloadFullRosterIntoView(benchmark::State& state) {
    FullRosterView shown;
    for (auto _ : state) {
        shown.view.OnInitialUpdate();
        QCoreApplication::sendPostedEvents(); // what the reload posts is part of it
    }
}
BENCHMARK(BM_ReloadFullRosterIntoView)->Unit(benchmark::kMillisecond);

// The grid, the lists, the controls and the tallies shown anew after the undo.
void BM_UndoFullRosterPasteInView(benchmark::State& state) {
    FullRosterView shown;
    QGuiApplication::clipboard()->setText(QStringLiteral("Z"));
    shown.view.Grid()->SelectRange(1, 2, 80, 32);
    shown.view.OnCommand(ID_PASTE_CELLS);
    for (auto _ : state) {
        shown.view.OnCommand(ID_EDIT_UNDO);
        state.PauseTiming();
        shown.view.OnCommand(ID_EDIT_REDO);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoFullRosterPasteInView)->Unit(benchmark::kMillisecond);

} // namespace
