#pragma once
// One row rebuilt whole, day by day: for every state a day can end in (the day's code, the
// length of the stretch of work or rest it belongs to and whether that reaches back to the first
// known day, the weekends, days and minutes worked as far as a limit needs them, the counts of
// codes under a limit the month can reach) only the cheapest way there is kept. Minutes closer
// than a step do not tell states apart, so with duties of many lengths, or more states than the
// bound, the row found is a good one, not always the best.
#include "solve/CSolveModel.h"
#include "solve/CStateIndex.h"

#include <array>
#include <cstdint>

struct RowWeights {
    double hard = 1;     // a broken hard rule
    double hardUnit = 0; // each unit it is broken by
};

class CRowBuilder {
public:
    // Beyond mostLabels states a day the cheapest go on: a bound on the time a row takes.
    explicit CRowBuilder(const CSolveModel& model, std::size_t mostLabels = 1024)
        : m_model(model), m_mostLabels(mostLabels) {}

    // codes: the row's days, whose fixed cells stay; beyond[day * candidates + choice]: what
    // each candidate of a free cell costs outside the row. The row's codes at the least cost.
    std::vector<int> Build(int row, std::span<const int> codes, std::span<const double> beyond,
                           const RowWeights& weights);
    // The count cheapest rows that end in different states, cheapest first.
    std::vector<std::vector<int>> BuildCheapest(int row, std::span<const int> codes,
                                                std::span<const double> beyond,
                                                const RowWeights& weights, int count);

private:
    static constexpr int kTrackedCodes = 8;
    // Minutes closer than a step apart share a state: duties of many lengths would otherwise
    // make states without end.
    static constexpr int kMinutesSteps = 32;
    struct Label {
        double cost = 0;
        int parent = -1;
        int code = CSolveModel::kBlank;
        int run = 0; // none before the first day when no earlier day is known
        bool cut = true;
        int worked = 0;
        int weekends = 0;
        int minutes = 0;
        std::array<std::uint8_t, kTrackedCodes> counts{};
    };
    struct Step {
        int parent = -1;
        int code = CSolveModel::kBlank;
    };

    void Prepare(int row);
    std::vector<int> Trace(int end, std::span<const int> codes) const;
    Label Root(int row) const;
    void Extend(const Label& from, int at, int day, int code, double cellCost);
    SolveScore RunCharge(const Label& from, Label& to, int day) const;
    SolveScore TotalsCharge(const Label& from, Label& to, int day) const;
    double EndCost(const Label& label) const;
    void PrepareKey();
    void KeepMostLabels();
    std::uint64_t KeyOf(const Label& label) const;
    double Cost(const SolveScore& score) const;

    struct KeyPart {
        int place = 0; // in a label's counts
        int radix = 1;
    };

    const CSolveModel& m_model;
    std::size_t m_mostLabels;
    RowWeights m_weights;
    int m_row = 0;
    const RowLimits* m_limits = nullptr; // the row's
    int m_runCap = 1;
    int m_minutesCap = 0;
    int m_minutesStep = 1;
    std::vector<int> m_tracked;       // [code]: its place in a label's counts, -1 for none
    std::vector<KeyPart> m_keyCounts; // the counts that tell states apart
    std::uint64_t m_weekendsRadix = 1;
    std::uint64_t m_minutesRadix = 1;
    std::vector<Label> m_labels;
    std::vector<Label> m_next;
    std::vector<Label> m_kept;
    std::vector<Label> m_passed;
    CStateIndex m_index;
    std::vector<std::vector<Step>> m_trail; // per day, in the order of that day's labels
};
