// What undo costs: the memory of many small steps, and taking back a paste over the whole
// roster in the document (ViewBench has it with the view showing it).
#include "RecordFixture.h"
#include "res/Resource.h"
#include "doc/CZelDoc.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Each step types one code into another cell.
void BM_FiveHundredOneCellSteps(benchmark::State& state) {
    for (auto _ : state) {
        auto doc = std::make_unique<CZelDoc>();
        FillFullRoster(doc->m_record);
        doc->AcceptLoadedChanges();
        for (int i = 0; i < 500; ++i) {
            StaffRow& row = doc->m_record.staff[i % kStaffRows];
            StoreFieldText(row.dayCode[(i / kStaffRows) % kDays], i % 2 == 0 ? "A" : "B");
            doc->CommitStep(IDS_STEP_CELL_INPUT);
        }
        state.counters["history_bytes"] = static_cast<double>(doc->History().MemoryBytes());
        state.counters["steps"] = static_cast<double>(doc->History().StepCount());
    }
}
BENCHMARK(BM_FiveHundredOneCellSteps)->Unit(benchmark::kMillisecond);

// Every code of the full roster replaced, then taken back and made again.
void BM_UndoRedoFullRosterPasteInDocument(benchmark::State& state) {
    auto doc = std::make_unique<CZelDoc>();
    FillFullRoster(doc->m_record);
    doc->AcceptLoadedChanges();
    for (StaffRow& row : doc->m_record.staff)
        for (auto& code : row.dayCode)
            StoreFieldText(code, "Z");
    doc->CommitStep(ID_PASTE_CELLS);
    state.counters["history_bytes"] = static_cast<double>(doc->History().MemoryBytes());
    for (auto _ : state) {
        doc->Undo();
        doc->Redo();
    }
}
BENCHMARK(BM_UndoRedoFullRosterPasteInDocument)->Unit(benchmark::kMicrosecond);

} // namespace
