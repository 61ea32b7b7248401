#pragma once
// An auto-fill problem resolved to numbers: the table's codes, each named row's rules and fixed
// cells, the cover per code and day. It scores one row, and one code's cover on one day, exactly
// as CheckRoster does, so that a search keeps its totals by rescoring only what a move touches.
#include "plan/RuleCharges.h"
#include "solve/SolveTypes.h"

#include <string>
#include <vector>

struct SolveScore {
    int hard = 0;            // hard rules broken, counted as the checker counts them
    long long hardUnits = 0; // how far they are broken (minutes in hours): a slope to follow
    long long penalty = 0;
    SolveScore& operator+=(const SolveScore& other) {
        hard += other.hard;
        hardUnits += other.hardUnits;
        penalty += other.penalty;
        return *this;
    }
    SolveScore& operator-=(const SolveScore& other) {
        hard -= other.hard;
        hardUnits -= other.hardUnits;
        penalty -= other.penalty;
        return *this;
    }
    bool operator==(const SolveScore&) const = default;
};

// Fewer hard rules broken first, then less penalty.
inline bool IsBetter(const SolveScore& score, const SolveScore& than) {
    return score.hard != than.hard ? score.hard < than.hard : score.penalty < than.penalty;
}

class CSolveModel {
public:
    static constexpr int kBlank = kBlankCode;
    static constexpr int kForeign = kForeignCode; // a code the table lacks, only in a fixed cell

    explicit CSolveModel(const SolveProblem& problem);

    int Days() const { return m_days; }
    int Rows() const { return static_cast<int>(m_rows.size()); } // the named rows
    int StaffRowOf(int row) const { return m_rows[row].staffRow; }
    int CodeCount() const { return static_cast<int>(m_codes.size()); }
    const DutyCode& CodeText(int code) const { return m_codes[code]; }
    bool IsFree(int row, int day) const { return m_rows[row].free[day]; }
    // What the engine may put somewhere: a blank for a day off, then the codes some free cell
    // allows.
    const std::vector<int>& Candidates() const { return m_candidates; }
    // Whether a free cell may hold code: a blank always, a foreign code never.
    bool Allows(int row, int day, int code) const {
        return code == kBlank || (code >= 0 && m_allowed[row * m_days + day][code]);
    }
    // The record's codes of the named rows, row after row, free cells blank; days from 0.
    const std::vector<int>& StartCodes() const { return m_start; }
    std::span<const int> StartCodesOf(int row) const {
        return std::span<const int>(m_start).subspan(row * m_days, m_days);
    }

    // codes: the row's days of the month, from day 1.
    SolveScore ScoreRow(int row, std::span<const int> codes) const;
    SolveScore ScoreCover(int code, int day, int count) const;
    const CoverLimit* CoverLimitOf(int code, int day) const {
        return m_cover[code * m_days + day - 1];
    }
    SolveScore ScoreAll(std::span<const int> codes) const;
    // How many of every row hold each code on each day: [code * days + day], days from 0.
    std::vector<int> OnDuty(std::span<const int> codes) const;

    // A row's rules one by one, for a search that builds the row day by day.
    const RowLimits& LimitsOf(int row) const { return m_rows[row].limits; }
    const Limit* MaxCountOf(int row, int code) const { return m_rows[row].limits.maxCount[code]; }
    std::span<const int> TailOf(int row) const { return m_rows[row].tail; }
    const SolveScore& FixedScoreOf(int row) const { return m_rows[row].fixedRequests; }
    int MinutesOf(int code) const { return code >= 0 ? m_attributes[code].workedMinutes : 0; }
    bool IsWorking(int code) const { return m_working[code + 2] != 0; }
    // The successions' charge on two following days, and on the 1st when no day before it is
    // known; blank and foreign codes too.
    const SolveScore& PairScore(int first, int next) const {
        return m_pairs[(first + 2) * (CodeCount() + 2) + next + 2];
    }
    const SolveScore& OpeningScore(int code) const { return m_openings[code + 2]; }
    // The requests and the night rule on one free cell.
    SolveScore ScoreCell(int row, int day, int code) const;
    // 1 on a weekend's first day within the days, 2 on its second, 0 on any other day.
    int WeekendPlace(int day) const { return m_weekendPlaces[day]; }
    static SolveScore OverLimit(const Limit* limit, int actual);
    static SolveScore UnderLimit(const Limit* limit, int actual);
    static SolveScore MinutesBeyond(const Limit* limit, int beyond);

private:
    struct FreeRequest {
        int day = 0;
        RequestKind kind = RequestKind::DayOff;
        int code = kBlank; // kForeign when the table lacks the duty: no free cell holds it
        Strength strength;
    };
    struct RowRules {
        int staffRow = 0;
        RowLimits limits;
        std::vector<int> tail; // the previous month's known codes, oldest first
        std::bitset<kDays> free;
        std::vector<FreeRequest> requests; // those on free cells
        SolveScore fixedRequests;          // those on fixed cells never change
    };

    int CodeOfCell(const char (&cell)[5]) const;
    int CodeOfText(const std::string& text) const;
    void ResolveSuccessions(const SolveProblem& problem);
    void ResolveWeekends();
    void ResolveCodes(const SolveProblem& problem);
    void ResolveRow(const SolveProblem& problem, int staffRow);
    void ResolveRequests(const SolveProblem& problem, RowRules& rules);
    void ResolveCover(const SolveProblem& problem);
    void ResolveAllowed(const SolveProblem& problem);
    bool BarredFrom(const SolveProblem& problem, const RowRules& rules, int code) const;
    RowTimeline TimelineOf(const RowRules& rules, std::span<const int> codes) const;
    void ScoreSuccessions(const RowTimeline& timeline, SolveScore& score) const;
    void ScoreMonth(const RowRules& rules, const RowTimeline& timeline, std::span<const int> codes,
                    SolveScore& score) const;
    int WorkedWeekends(std::span<const int> codes) const;
    void ScoreRequests(const RowRules& rules, std::span<const int> codes, SolveScore& score) const;

    int m_days = 0;
    int m_firstWeekday = 0;
    std::vector<DutyCode> m_codes;
    std::vector<DutyAttributes> m_attributes;
    std::vector<char> m_working;                 // [code + 2], from kForeign on
    std::vector<SolveScore> m_pairs;             // [(first + 2) * (codes + 2) + next + 2]
    std::vector<SolveScore> m_openings;          // [code + 2]
    std::vector<std::pair<int, int>> m_weekends; // first and last day (from 0) within the days
    std::vector<int> m_weekendPlaces;
    std::vector<const CoverLimit*> m_cover; // [code * days + day - 1], null for none
    std::vector<int> m_candidates;
    std::vector<bool> m_placed;                       // [code]: placed wherever it is allowed
    std::vector<std::bitset<kDutyEntries>> m_allowed; // [row * days + day]
    std::vector<RowRules> m_rows;
    std::vector<int> m_start;
};
