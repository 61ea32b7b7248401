#pragma once
// Japan's public holidays under the National Holidays Act (in force from 20 July 1948) and the
// special laws that added or moved days, up to 2099. Names are UTF-8 literals.
#include <vector>

namespace holidays {

struct Holiday {
    int day;
    const char* name;
};

// The holiday's name; nullptr on other days, on invalid dates and outside 1948-07-20 to 2099.
const char* NameOf(int year, int month, int day);

// The holidays of a month, in day order.
std::vector<Holiday> OfMonth(int year, int month);

} // namespace holidays
