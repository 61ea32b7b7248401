#include "plan/DutyAttributes.h"

#include "platform/SjisText.h"

#include <string>

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// The Shift-JIS characters a working time is typed with, as their ASCII forms.
char AsciiFormOf(unsigned char lead, unsigned char trail) {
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
        return '?';
    }
}

std::string AsciiForm(std::string_view text) {
    std::string ascii;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (sjis::IsLeadByte(byte) && i + 1 < text.size()) {
            ascii += AsciiFormOf(byte, static_cast<unsigned char>(text[++i]));
            continue;
        }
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
    const std::optional<int> hours = TakeNumber(text, 1, 2);
    if (!hours || text.empty() || text.front() != ':')
        return std::nullopt;
    text.remove_prefix(1);
    const std::optional<int> minutes = TakeNumber(text, 2, 2);
    if (!minutes || *minutes >= 60 || *hours * 60 + *minutes > kMinutesPerDay)
        return std::nullopt;
    return *hours * 60 + *minutes;
}

// "翌" or "翌日" before an end time: it lies on the next day, as Japanese duty tables write it.
bool TakeNextDayMark(std::string_view& text) {
    SkipSpaces(text);
    if (text.empty() || text.front() != '+')
        return false;
    text.remove_prefix(text.size() > 1 && text[1] == 'd' ? 2 : 1);
    return true;
}

constexpr std::string_view kRest = "\x8B\x78"; // 休

bool HoldsRest(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, kRest.size()) == kRest)
            return true;
        if (sjis::IsLeadByte(static_cast<unsigned char>(text[i])))
            ++i;
    }
    return false;
}

} // namespace

std::optional<WorkingClock> ParseWorkingClock(std::string_view text) {
    const std::string ascii = AsciiForm(text);
    std::string_view rest = ascii;
    const std::optional<int> start = TakeClock(rest);
    SkipSpaces(rest);
    if (!start || rest.empty() || rest.front() != '-')
        return std::nullopt;
    rest.remove_prefix(1);
    const bool nextDay = TakeNextDayMark(rest);
    const std::optional<int> end = TakeClock(rest);
    SkipSpaces(rest);
    if (!end || !rest.empty())
        return std::nullopt;
    return WorkingClock{*start, *end, nextDay || *end <= *start};
}

std::optional<WorkingRange> ParseWorkingTime(std::string_view text) {
    const std::optional<WorkingClock> clock = ParseWorkingClock(text);
    if (!clock)
        return std::nullopt;
    const int end = clock->endMinute + (clock->endsNextDay ? kMinutesPerDay : 0);
    return WorkingRange{end - clock->startMinute, clock->endsNextDay};
}

std::string MinutesAsHours(int minutes) {
    const std::string tens = minutes % 60 < 10 ? "0" : "";
    return std::to_string(minutes / 60) + ":" + tens + std::to_string(minutes % 60);
}

DutyAttributes DefaultDutyAttributes(const DutyTable& duty, int entry) {
    if (entry < 1 || entry > kDutyEntries)
        return {};
    const auto index = static_cast<std::size_t>(entry - 1);
    DutyAttributes attributes;
    if (const auto range = ParseWorkingTime(FieldText(duty.work[index]))) {
        attributes.workedMinutes = range->workedMinutes;
        attributes.night = range->crossesMidnight;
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
    defaults.workedMinutes = over.workedMinutes.value_or(defaults.workedMinutes);
    defaults.dayOff = over.dayOff.value_or(defaults.dayOff);
    defaults.night = over.night.value_or(defaults.night);
    return defaults;
}

DutyAttributes EffectiveDutyAttributes(const RosterPlan& plan, const DutyTable& duty,
                                       const DutyCode& code) {
    for (int entry = 1; entry <= kDutyEntries; ++entry)
        if (!code.empty() && FieldText(duty.abbrev[entry - 1]) == code)
            return ApplyPlan(plan, code, DefaultDutyAttributes(duty, entry));
    return ApplyPlan(plan, code, {});
}
