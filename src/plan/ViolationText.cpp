#include "plan/ViolationText.h"

#include "platform/SjisText.h"

#include <array>
#include <cstdio>

namespace {

struct KindWords {
    std::string_view name;
    const char* pattern; // UTF-8; see Fill for the fields
};

// In ViolationKind's order. Fields: {n} name, {d} first day, {e} last day, {c} duty, {a} actual,
// {l} limit, {o} other code, {h} actual and {m} limit as hours and minutes.
constexpr std::array<KindWords, 16> kWords{{
    {"cover-under", "{d} {c}: {a}人 (必要 {l}人)"},
    {"cover-over", "{d} {c}: {a}人 (上限 {l}人)"},
    {"succession-forbidden", "{n}: {d} {c} の翌日に {o}"},
    {"succession-required", "{n}: {d} {c} の翌日が {o} でない"},
    {"max-count", "{n}: {c} {a}回 (上限 {l}回)"},
    {"min-minutes", "{n}: 勤務 {h} (下限 {m})"},
    {"max-minutes", "{n}: 勤務 {h} (上限 {m})"},
    {"max-consecutive-work", "{n}: {d}から{e}まで {a}日連続勤務 (上限 {l}日)"},
    {"min-consecutive-work", "{n}: {d}から{e}まで {a}日連続勤務 (下限 {l}日)"},
    {"min-consecutive-off", "{n}: {d}から{e}まで {a}日連続休み (下限 {l}日)"},
    {"max-weekends", "{n}: 週末勤務 {a}回 (上限 {l}回)"},
    {"min-days-off", "{n}: 休み {a}日 (下限 {l}日)"},
    {"takes-no-nights", "{n}: {d} {c} (夜勤なし)"},
    {"request-day-off", "{n}: {d} 休み希望に {o}"},
    {"request-wanted", "{n}: {d} {c} の希望に {o}"},
    {"request-unwanted", "{n}: {d} {c} は希望外"},
}};

// The patterns and the words for days, converted once.
struct SjisWords {
    std::array<std::string, kWords.size()> patterns;
    std::string day = sjis::FromUtf8("日");
    std::string previousMonthEnd = sjis::FromUtf8("前月末");
    std::string previousMonth = sjis::FromUtf8("前月");
    std::string blank = sjis::FromUtf8("空欄");

    SjisWords() {
        for (std::size_t kind = 0; kind < kWords.size(); ++kind)
            patterns[kind] = sjis::FromUtf8(kWords[kind].pattern);
    }
};

const SjisWords& Words() {
    static const SjisWords words;
    return words;
}

std::string DayLabel(int day) {
    if (day >= 1)
        return std::to_string(day) + Words().day;
    return day == 0 ? Words().previousMonthEnd : Words().previousMonth;
}

std::string HoursAndMinutes(int minutes) {
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
    return text;
}

std::string FieldValue(char field, const Violation& violation, const ViolationFacts& facts) {
    switch (field) {
    case 'n':
        return std::string(facts.name);
    case 'd':
        return DayLabel(violation.firstDay);
    case 'e':
        return DayLabel(violation.lastDay);
    case 'c':
        return violation.duty;
    case 'a':
        return std::to_string(facts.actual);
    case 'l':
        return std::to_string(facts.limit);
    case 'o':
        return facts.other.empty() ? Words().blank : std::string(facts.other);
    case 'h':
        return HoursAndMinutes(facts.actual);
    case 'm':
        return HoursAndMinutes(facts.limit);
    default:
        return {};
    }
}

// A field is "{x}". A double-byte character is copied whole: its trail byte may be a brace.
std::string Fill(std::string_view pattern, const Violation& violation,
                 const ViolationFacts& facts) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (sjis::IsLeadByte(static_cast<unsigned char>(pattern[i])) && i + 1 < pattern.size()) {
            text += pattern.substr(i++, 2);
            continue;
        }
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
            text += FieldValue(pattern[i + 1], violation, facts);
            i += 2;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

} // namespace

std::string_view ViolationKindName(ViolationKind kind) {
    return kWords[static_cast<std::size_t>(kind)].name;
}

std::string ViolationMessage(const Violation& violation, const ViolationFacts& facts) {
    return Fill(Words().patterns[static_cast<std::size_t>(violation.kind)], violation, facts);
}
