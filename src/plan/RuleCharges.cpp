/*
 * Small decisions the roster rules share: the weekends of a month, whether a request is broken on
 * a day, and the violation kind each succession or request kind reports. Each function reads only
 * its arguments.
 */
#include "plan/RuleCharges.h"

#include <algorithm>

namespace {

constexpr int kSunday = 0;
constexpr int kSaturday = 6;

} // namespace

std::vector<std::pair<int, int>> WeekendsOfMonth(int firstWeekday, int days) {
    std::vector<std::pair<int, int>> weekends;
    // Days count from 0 for the 1st. A Saturday pairs with the next day, or with itself when it is
    // the last day; a Sunday on the 1st stands alone. Example: 1st a Saturday (6), 31 days: (0,
    // 1), (7, 8), (14, 15), (21, 22), (28, 29).
    for (int day = 0; day < days; ++day) {
        const int weekday = (firstWeekday + day) % 7;
        if (weekday == kSaturday)
            weekends.emplace_back(day, std::min(day + 1, days - 1));
        else if (weekday == kSunday && day == 0)
            weekends.emplace_back(day, day);
    }
    return weekends;
}

bool BreaksRequest(RequestKind kind, bool holdsRequested, bool working) {
    switch (kind) {
    case RequestKind::DayOff:
        // A day-off request ignores holdsRequested: any working day breaks it, whatever duty the
        // day holds.
        return working;
    case RequestKind::Wanted:
        return !holdsRequested;
    case RequestKind::Unwanted:
        return holdsRequested;
    }
    // Only a value outside the three kinds gets here, and such a request is never broken.
    return false;
}

ViolationKind ViolationKindOf(SuccessionKind kind) {
    switch (kind) {
    case SuccessionKind::Forbidden:
        return ViolationKind::SuccessionForbidden;
    case SuccessionKind::Required:
        return ViolationKind::SuccessionRequired;
    case SuccessionKind::OnlyAfter:
        return ViolationKind::SuccessionOnlyAfter;
    }
    // Only a value outside the three kinds gets here; it reports as a forbidden succession.
    return ViolationKind::SuccessionForbidden;
}

ViolationKind ViolationKindOf(RequestKind kind) {
    switch (kind) {
    case RequestKind::DayOff:
        return ViolationKind::RequestDayOff;
    case RequestKind::Wanted:
        return ViolationKind::RequestWanted;
    case RequestKind::Unwanted:
        return ViolationKind::RequestUnwanted;
    }
    return ViolationKind::RequestDayOff;
}
