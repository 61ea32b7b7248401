/*
 * Reads duty attributes from the record's duty table and lays the plan's overrides over them.
 * Working-time text is first mapped to ASCII by AsciiForm, then parsed by ParseWorkingClock
 * through TakeClock and TakeNextDayMark; ParseWorkingTime and OverlapsNightHours both build on
 * that clock. DefaultDutyAttributes combines the parsed time with the 休 test, ApplyPlan overlays
 * the plan, and EffectiveDutyAttributes, DayOffDutyOf and AutoFillDuties each scan the table's
 * entries in order through those two.
 */
#include "plan/DutyAttributes.h"

#include "platform/SjisText.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// The Shift-JIS characters a working time is typed with, as their ASCII forms.
char AsciiFormOf(unsigned char lead, unsigned char trail) {
    // The double-byte character becomes one number with the lead byte high: full-width 1 (0x8250)
    // maps to '0' + 1.
    const unsigned code = lead << 8 | trail;
    if (code >= 0x824F && code <= 0x8258) // full-width digits
        return static_cast<char>('0' + (code - 0x824F));
    switch (code) {
    case 0x8140: // ideographic space
        return ' ';
    case 0x8146: // full-width colon
        return ':';
    case 0x8160: // wave dash, full-width tilde
    case 0x817C: // full-width minus
    case 0x815C: // horizontal bar
    case 0x815D: // hyphen
        return '-';
    case 0x9782: // 翌, "next day"
        return '+';
    case 0x93FA: // 日, as in 翌日
        return 'd';
    default:
        // Any other character becomes '?', which no later step accepts, so the whole parse fails.
        return '?';
    }
}

std::string AsciiForm(std::string_view text) {
    std::string ascii;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A lead byte with a byte after it is read as a pair; a lead byte at the very end passes
        // through as itself.
        if (sjis::IsLeadByte(byte) && i + 1 < text.size()) {
            ascii += AsciiFormOf(byte, static_cast<unsigned char>(text[++i]));
            continue;
        }
        // ASCII '~' is taken as the range dash, like the full-width forms.
        ascii += byte == '~' ? '-' : static_cast<char>(byte);
    }
    return ascii;
}

void SkipSpaces(std::string_view& text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
}

std::optional<int> TakeNumber(std::string_view& text, std::size_t minDigits,
                              std::size_t maxDigits) {
    int value = 0;
    std::size_t digits = 0;
    // Reads at most maxDigits digits; with fewer than minDigits nothing is consumed and the result
    // is empty.
    while (digits < text.size() && digits < maxDigits && text[digits] >= '0' && text[digits] <= '9')
        value = value * 10 + (text[digits++] - '0');
    if (digits < minDigits)
        return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

// "H:MM" or "HH:MM", 0:00 to 24:00, in minutes after midnight.
std::optional<int> TakeClock(std::string_view& text) {
    SkipSpaces(text);
    // Hours take one or two digits and minutes exactly two, so "8:5" and "830" fail.
    const std::optional<int> hours = TakeNumber(text, 1, 2);
    if (!hours || text.empty() || text.front() != ':')
        return std::nullopt;
    text.remove_prefix(1);
    const std::optional<int> minutes = TakeNumber(text, 2, 2);
    // 24:00 (1440) is allowed, but 24:01 and 25:00 are not; "8:30" gives 510.
    if (!minutes || *minutes >= 60 || *hours * 60 + *minutes > kMinutesPerDay)
        return std::nullopt;
    return *hours * 60 + *minutes;
}

// "翌" or "翌日" before an end time: it lies on the next day, as Japanese duty tables write it.
bool TakeNextDayMark(std::string_view& text) {
    SkipSpaces(text);
    if (text.empty() || text.front() != '+')
        return false;
    // AsciiForm turns 翌日 into "+d" and a lone 翌 into "+", so a 'd' right after '+' is the second
    // half of the mark.
    text.remove_prefix(text.size() > 1 && text[1] == 'd' ? 2 : 1);
    return true;
}

constexpr std::string_view kRest = "\x8B\x78"; // 休

bool HoldsCharacter(std::string_view text, std::string_view character) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A match must start on a character boundary: after a lead byte the loop skips its trail
        // byte, so a trail byte followed by the next character's lead byte never counts.
        if (text.substr(i, character.size()) == character)
            return true;
        if (sjis::IsLeadByte(static_cast<unsigned char>(text[i])))
            ++i;
    }
    return false;
}

bool HoldsRest(std::string_view text) {
    return HoldsCharacter(text, kRest);
}

// Kinds of leave a ward grants on request, not the day off it plans: 有休, 年休, 特休, 産休, 育休,
// 介護休, 夏休, 冬休, 慶弔休, 病休.
constexpr std::string_view kLeaveMarks[] = {
    "\x97\x4C", "\x94\x4E", "\x93\xC1", "\x8E\x59", "\x88\xE7",
    "\x89\xEE", "\x89\xC4", "\x93\x7E", "\x8C\x63", "\x92\xA2", "\x95\x61"};

bool NamesLeave(std::string_view text) {
    return std::ranges::any_of(kLeaveMarks,
                               [&](std::string_view mark) { return HoldsCharacter(text, mark); });
}

// 22:00 to 5:00 of the day before, the day and the day after, in minutes after the day's start.
constexpr std::pair<int, int> kNightHours[] = {
    {-2 * 60, 5 * 60}, {22 * 60, 29 * 60}, {46 * 60, 53 * 60}};

bool OverlapsNightHours(const WorkingClock& clock) {
    const int start = clock.startMinute;
    // Both ends go on one scale from the day's start: 16:30-翌9:00 gives 990 to 1980, which meets
    // the window 1320 to 1740. The windows are half-open, so a shift that ends at exactly 22:00 or
    // starts at exactly 5:00 is not night, and 8:30-17:15 (510 to 1035) meets none.
    const int end = clock.endMinute + (clock.endsNextDay ? kMinutesPerDay : 0);
    return std::ranges::any_of(kNightHours, [&](const std::pair<int, int>& night) {
        return start < night.second && night.first < end;
    });
}

} // namespace

std::optional<WorkingClock> ParseWorkingClock(std::string_view text) {
    const std::string ascii = AsciiForm(text);
    std::string_view rest = ascii;
    const std::optional<int> start = TakeClock(rest);
    SkipSpaces(rest);
    // Apart from spaces, the start must be followed by a dash; the end then takes the optional
    // next-day mark before its clock.
    if (!start || rest.empty() || rest.front() != '-')
        return std::nullopt;
    rest.remove_prefix(1);
    const bool nextDay = TakeNextDayMark(rest);
    const std::optional<int> end = TakeClock(rest);
    SkipSpaces(rest);
    // Any text left after the end time rejects the whole text.
    if (!end || !rest.empty())
        return std::nullopt;
    // An end at or before the start counts as next day even without the mark: "22:00-0:00" ends at
    // the next midnight and "9:00-9:00" spans 24 hours, while "0:00-24:00" stays on one day.
    return WorkingClock{*start, *end, nextDay || *end <= *start};
}

std::optional<WorkingRange> ParseWorkingTime(std::string_view text) {
    const std::optional<WorkingClock> clock = ParseWorkingClock(text);
    if (!clock)
        return std::nullopt;
    // For 16:30-翌9:00 this gives 540 + 1440 - 990 = 990 worked minutes.
    const int end = clock->endMinute + (clock->endsNextDay ? kMinutesPerDay : 0);
    return WorkingRange{end - clock->startMinute, clock->endsNextDay};
}

std::string MinutesAsHours(int minutes) {
    // Minutes below 10 get a leading zero: 65 gives "1:05".
    const std::string tens = minutes % 60 < 10 ? "0" : "";
    return std::to_string(minutes / 60) + ":" + tens + std::to_string(minutes % 60);
}

DutyAttributes DefaultDutyAttributes(const DutyTable& duty, int entry) {
    if (entry < 1 || entry > kDutyEntries)
        return {};
    const auto index = static_cast<std::size_t>(entry - 1);
    DutyAttributes attributes;
    const std::string work = FieldText(duty.work[index]);
    if (const auto range = ParseWorkingTime(work)) {
        attributes.workedMinutes = range->workedMinutes;
        // ParseWorkingTime succeeded on the same text, so ParseWorkingClock has a value here too.
        // A time that cannot be parsed leaves the worked minutes and night at their defaults.
        attributes.night = OverlapsNightHours(*ParseWorkingClock(work));
    }
    attributes.dayOff =
        HoldsRest(FieldText(duty.abbrev[index])) || HoldsRest(FieldText(duty.name[index]));
    return attributes;
}

DutyAttributes ApplyPlan(const RosterPlan& plan, const DutyCode& code, DutyAttributes defaults) {
    const auto found = plan.duties.find(code);
    if (found == plan.duties.end())
        return defaults;
    const DutyAttributeOverride& over = found->second;
    // Each override replaces its attribute only when the plan sets it; an unset one keeps the
    // table's value.
    defaults.workedMinutes = over.workedMinutes.value_or(defaults.workedMinutes);
    defaults.dayOff = over.dayOff.value_or(defaults.dayOff);
    defaults.night = over.night.value_or(defaults.night);
    return defaults;
}

DutyAttributes EffectiveDutyAttributes(const RosterPlan& plan, const DutyTable& duty,
                                       const DutyCode& code) {
    // The first entry whose abbreviation equals the code wins. An empty code matches no entry, so
    // it gets only what the plan states over the default attributes.
    for (int entry = 1; entry <= kDutyEntries; ++entry)
        if (!code.empty() && FieldText(duty.abbrev[entry - 1]) == code)
            return ApplyPlan(plan, code, DefaultDutyAttributes(duty, entry));
    return ApplyPlan(plan, code, {});
}

namespace {

// A day off granted on request (有休, 年休, 特休, 産休, 育休...) rather than one the ward plans.
bool IsLeaveDuty(const DutyTable& duty, int entry) {
    if (entry < 1 || entry > kDutyEntries)
        return false;
    const auto index = static_cast<std::size_t>(entry - 1);
    return NamesLeave(FieldText(duty.abbrev[index])) || NamesLeave(FieldText(duty.name[index]));
}

} // namespace

std::optional<DutyCode> DayOffDutyOf(const RosterPlan& plan, const DutyTable& duty) {
    std::optional<DutyCode> chosen;
    std::optional<DutyCode> first;
    for (int entry = 1; entry <= kDutyEntries; ++entry) {
        const DutyCode code = FieldText(duty.abbrev[entry - 1]);
        // Day off is judged after the plan's overrides, so a plan can take day off away from a 休
        // duty or give it to another duty.
        if (code.empty() || !ApplyPlan(plan, code, DefaultDutyAttributes(duty, entry)).dayOff)
            continue;
        // The plan's choice wins wherever it stands, even when it is a kind of leave; otherwise
        // the first day-off entry that is not leave is used.
        if (!chosen && code == plan.dayOffDuty)
            chosen = code;
        if (!first && !IsLeaveDuty(duty, entry))
            first = code;
    }
    return chosen ? chosen : first;
}

namespace {

bool AsksFor(const DutyCover& cover) {
    auto asks = [](const CoverLimit& limit) { return limit.required.value > 0; };
    // A cover asks for staff when any day type or any single day requires more than zero.
    return std::ranges::any_of(cover.byDayType, asks) ||
           std::ranges::any_of(cover.byDay, [&](const auto& day) { return asks(day.second); });
}

} // namespace

std::set<DutyCode> AutoFillDuties(const RosterPlan& plan, const DutyTable& duty) {
    std::set<DutyCode> duties;
    // Gives the plan's autoFill for a code the plan lists and nothing for a code it does not list,
    // so the caller's default decides.
    auto decided = [&](const DutyCode& code) -> std::optional<bool> {
        const auto found = plan.duties.find(code);
        return found == plan.duties.end() ? std::nullopt : found->second.autoFill;
    };
    std::set<DutyCode> table;
    // Holds the distinct non-empty abbreviations, which are tested in the set's order.
    for (const auto& abbrev : duty.abbrev)
        if (const DutyCode code = FieldText(abbrev); !code.empty())
            table.insert(code);
    for (const DutyCode& code : table) {
        const DutyCover* cover = CoverOf(plan, code);
        // Without a plan decision, a code is placed only when its cover asks for staff; a code
        // without cover is left out.
        if (decided(code).value_or(cover && AsksFor(*cover)))
            duties.insert(code);
    }
    // The day-off duty is placed unless the plan turns its autoFill off.
    if (const std::optional<DutyCode> dayOff = DayOffDutyOf(plan, duty);
        dayOff && decided(*dayOff).value_or(true))
        duties.insert(*dayOff);
    // What a placed duty must be followed by comes with it: 明 with 夜.
    for (bool grew = true; grew;) {
        // The loop repeats until a pass adds nothing, because a rule can be listed before the rule
        // that adds its first code. With B→C listed before A→B and A placed, one pass adds B, the
        // next adds C and the third adds nothing. Only codes the table holds and the plan has not
        // turned off are added.
        grew = false;
        for (const Succession& rule : plan.successions)
            if (rule.kind == SuccessionKind::Required && duties.contains(rule.first) &&
                table.contains(rule.next) && !duties.contains(rule.next) &&
                decided(rule.next).value_or(true))
                grew = duties.insert(rule.next).second;
    }
    return duties;
}
