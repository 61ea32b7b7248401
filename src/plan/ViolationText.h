#pragma once
// The words of the checker: each kind's stable English name and the Japanese message that
// names the person and the day. Messages are Shift-JIS; names and codes are the record's bytes.
#include "plan/RosterChecker.h"

#include <string>
#include <string_view>

// What a message tells beyond the violation itself.
struct ViolationFacts {
    std::string_view name;  // the staff row's name; empty for cover
    int actual = 0;         // the count, minutes, length or number of weekends found
    int limit = 0;          // what the rule allows or asks
    std::string_view other; // the next day's code, the code that should follow, the day's code
};

std::string ViolationMessage(const Violation& violation, const ViolationFacts& facts);
