#pragma once
// An instance of the published employee shift-scheduling benchmark (Curtois and Qu) as its text
// file states it: sections of comma-separated lines, '#' comments, CR LF or LF line ends. IDs
// are ASCII bytes as in the file; days count from 0; staff and shifts are referred to by their
// place in the instance.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct NrpShift {
    std::string id;
    int minutes = 0;
    std::vector<int> cannotFollow; // shifts not allowed on the next day
    bool operator==(const NrpShift&) const = default;
};

struct NrpStaff {
    std::string id;
    std::vector<std::pair<int, int>> maxShifts; // shift, most of it in the horizon
    int maxTotalMinutes = 0;
    int minTotalMinutes = 0;
    int maxConsecutiveShifts = 0;
    int minConsecutiveShifts = 0;
    int minConsecutiveDaysOff = 0;
    int maxWeekends = 0;
    std::vector<int> daysOff; // days the person must not work
    bool operator==(const NrpStaff&) const = default;
};

struct NrpRequest {
    int staff = 0;
    int day = 0;
    int shift = 0;
    int weight = 0;
    bool operator==(const NrpRequest&) const = default;
};

struct NrpCover {
    int day = 0;
    int shift = 0;
    int requirement = 0;
    int underWeight = 0; // per missing person
    int overWeight = 0;  // per extra person
    bool operator==(const NrpCover&) const = default;
};

struct NrpInstance {
    int horizon = 0; // days, the first a Monday
    std::vector<NrpShift> shifts;
    std::vector<NrpStaff> staff;
    std::vector<NrpRequest> shiftOnRequests;  // weight when the shift is not given
    std::vector<NrpRequest> shiftOffRequests; // weight when it is
    std::vector<NrpCover> cover;
    bool operator==(const NrpInstance&) const = default;

    int FindShift(std::string_view id) const;
    int FindStaff(std::string_view id) const;
};

inline constexpr int kNrpNotFound = -1;
// Longer horizons than any published instance are refused rather than allocated.
inline constexpr int kNrpMaxHorizon = 3660;

// Every section must be there once. A damaged file (missing section, unknown ID, bad number,
// day out of the horizon) returns false with "fileName:line: reason" in error and leaves
// instance as it was.
bool ReadNrpInstance(std::string_view text, const std::string& fileName, NrpInstance& instance,
                     std::string& error);

// A solution: per staff member in the instance's order, per day a shift, or kNrpDayOff.
inline constexpr int kNrpDayOff = -1;
using NrpSolution = std::vector<std::vector<int>>;

// One line per staff member: the ID, then per day the shift ID or "-", TAB separated; every
// member once, in any order. Errors as ReadNrpInstance's.
bool ReadNrpSolution(std::string_view text, const std::string& fileName,
                     const NrpInstance& instance, NrpSolution& solution, std::string& error);
