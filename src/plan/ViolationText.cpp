/*
 * Turns a violation into the checker's words: each kind indexes a table of UTF-8 patterns,
 * converted once to Shift-JIS on first use. Fill then walks the converted pattern, copying
 * double-byte characters whole and replacing each "{x}" field from the violation (days, duty) or
 * its facts (name, numbers, other code). ViolationKindName reads the same table, so kWords must
 * keep ViolationKind's order and count.
 */
#include "plan/ViolationText.h"

#include "platform/SjisText.h"

#include <array>
#include <charconv>

namespace {

struct KindWords {
    std::string_view name;
    const char* pattern; // UTF-8; see Fill for the fields
};

// In ViolationKind's order. Fields: {n} name, {d} first day, {e} last day, {c} duty, {a} actual,
// {l} limit, {o} other code, {h} actual and {m} limit as hours and minutes.
constexpr std::array<KindWords, 18> kWords{{
    {"cover-under", "{d} {c}: {a}人 (必要 {l}人)"},
    {"cover-over", "{d} {c}: {a}人 (上限 {l}人)"},
    {"succession-forbidden", "{n}: {d} {c} の翌日に {o}"},
    {"succession-required", "{n}: {d} {c} の翌日が {o} でない"},
    {"succession-only-after", "{n}: {e} {o} の前日が {c} でない"},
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
    {"unknown-code", "{n}: {d} {o} は勤務名称にない記号"},
}};

// The patterns and the words for days, converted once.
struct SjisWords {
    // patterns[kind] is kWords[kind].pattern in Shift-JIS; the day words are kept here too, so
    // every message appends bytes already in the output encoding.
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
    // A function-local static does the conversions on the first call only.
    static const SjisWords words;
    return words;
}

void AppendNumber(std::string& text, int value) {
    char digits[16];
    // Sixteen bytes hold any int's sign and digits (at most eleven), so to_chars cannot run out of
    // room here.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

void AppendDay(std::string& text, int day) {
    // A day before the month prints as a word: day 0, the previous month's last day, gets the
    // month-end word, and any earlier day gets the previous-month word.
    if (day < 1) {
        text += day == 0 ? Words().previousMonthEnd : Words().previousMonth;
        return;
    }
    AppendNumber(text, day);
    text += Words().day;
}

// Minutes always get two digits; for example, 485 gives 485 / 60 = 8 and 485 % 60 = 5, printed
// "8:05".
void AppendHoursAndMinutes(std::string& text, int minutes) {
    AppendNumber(text, minutes / 60);
    text += ':';
    text += static_cast<char>('0' + minutes % 60 / 10);
    text += static_cast<char>('0' + minutes % 10);
}

void AppendField(std::string& text, char field, const Violation& violation,
                 const ViolationFacts& facts) {
    // A letter with no case here leaves the field empty.
    switch (field) {
    case 'n':
        text += facts.name;
        break;
    case 'd':
        AppendDay(text, violation.firstDay);
        break;
    case 'e':
        AppendDay(text, violation.lastDay);
        break;
    case 'c':
        text += violation.duty;
        break;
    case 'a':
        AppendNumber(text, facts.actual);
        break;
    case 'l':
        AppendNumber(text, facts.limit);
        break;
    case 'o':
        // An empty code is a blank day, shown as the blank word rather than nothing.
        text += facts.other.empty() ? std::string_view(Words().blank) : facts.other;
        break;
    case 'h':
        AppendHoursAndMinutes(text, facts.actual);
        break;
    case 'm':
        AppendHoursAndMinutes(text, facts.limit);
        break;
    default:
        break;
    }
}

// A field is "{x}". A double-byte character is copied whole: its trail byte may be a brace.
std::string Fill(std::string_view pattern, const Violation& violation,
                 const ViolationFacts& facts) {
    std::string text;
    text.reserve(64);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A lead byte as the pattern's last byte has no trail, so it falls through and is copied
        // alone.
        if (sjis::IsLeadByte(static_cast<unsigned char>(pattern[i])) && i + 1 < pattern.size()) {
            text.append(pattern, i++, 2);
            continue;
        }
        // Only a single letter between braces is a field; any other brace is copied as it stands.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
            AppendField(text, pattern[i + 1], violation, facts);
            i += 2;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

} // namespace

// The kind's value is the index into kWords.
std::string_view ViolationKindName(ViolationKind kind) {
    return kWords[static_cast<std::size_t>(kind)].name;
}

std::string ViolationMessage(const Violation& violation, const ViolationFacts& facts) {
    return Fill(Words().patterns[static_cast<std::size_t>(violation.kind)], violation, facts);
}
