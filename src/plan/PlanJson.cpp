/*
 * Converts a RosterPlan to and from the JSON text of the plan file. Writing builds an ordered tree
 * from each struct, turns Shift-JIS duty codes into UTF-8 and merges back the members kept in
 * unknown, so that members of other versions survive a round trip. Reading first limits nesting
 * depth, then checks format and version, then walks the tree with one function per struct. Each of
 * these functions checks type and range and throws through Bad with a dotted path such as
 * "staff.3.requests[0].day". PlanFromJson turns that into false with the message, and unread
 * members are kept as compact JSON text.
 */
#include "plan/PlanJson.h"

#include "platform/SjisText.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

// Members in the order written: format and version first, kept members as they came.
using json = nlohmann::ordered_json;

namespace {

// RefusalOf turns away any document whose "format" differs from this before looking at its values.
constexpr const char* kFormat = "varomel-plan";
// Levels of objects and arrays, the whole plan one: a plan nests five deep; members of later
// versions get room, a stack-breaking file does not.
constexpr int kMaxPlanDepth = 64;
// Indentation this much larger than the content is not worth it.
constexpr std::size_t kMaxIndentBytes = 1 << 20;
constexpr std::size_t kCodeBytes = 4; // what a record's abbreviation holds

// Index i names byDayType[i]; CoverJson and CoverAt both go through this array, so writing and
// reading agree.
const char* const kDayTypeKeys[kDayTypes] = {"weekday", "saturday", "holiday"};

// NameOf gives the name written for a kind and KindAt the kind for a name read, both by scanning
// this table.
const std::pair<const char*, SuccessionKind> kSuccessionKinds[] = {
    {"forbidden", SuccessionKind::Forbidden},
    {"required", SuccessionKind::Required},
    {"onlyAfter", SuccessionKind::OnlyAfter}};
const std::pair<const char*, RequestKind> kRequestKinds[] = {{"dayOff", RequestKind::DayOff},
                                                             {"wanted", RequestKind::Wanted},
                                                             {"unwanted", RequestKind::Unwanted}};

// The contract's limits, each under its own key.
const std::pair<const char*, std::optional<Limit> Contract::*> kContractLimits[] = {
    {"minWorkedMinutes", &Contract::minWorkedMinutes},
    {"maxWorkedMinutes", &Contract::maxWorkedMinutes},
    {"maxConsecutiveWorkDays", &Contract::maxConsecutiveWorkDays},
    {"minConsecutiveWorkDays", &Contract::minConsecutiveWorkDays},
    {"minConsecutiveDaysOff", &Contract::minConsecutiveDaysOff},
    {"maxWorkingWeekends", &Contract::maxWorkingWeekends},
    {"minDaysOff", &Contract::minDaysOff},
};

// A kind absent from the table is written under the first entry's name.
template <typename Kind, std::size_t N>
const char* NameOf(const std::pair<const char*, Kind> (&names)[N], Kind kind) {
    for (const auto& [name, named] : names)
        if (named == kind)
            return name;
    return names[0].first;
}

// A value the plan cannot take; the message names where it is in the file.
[[noreturn]] void Bad(const std::string& where, const std::string& reason) {
    // Caught as std::runtime_error by PlanFromJson, whose error then holds a fixed Japanese
    // heading, the path and the reason.
    throw std::runtime_error("計画ファイルの値が正しくありません。\n" + where + ": " + reason);
}

// ---- writing

json CodeJson(const DutyCode& code) {
    return sjis::ToUtf8(code);
}

// Adds the kept unknown members; a member this version writes itself wins.
json WithUnknown(json object, const UnknownFields& unknown) {
    // An empty unknown means nothing was kept; invalid kept text parses without throwing to a
    // discarded value, which is not an object and adds nothing.
    if (unknown.empty())
        return object;
    json kept = json::parse(unknown, nullptr, false);
    // A kept member never replaces one written here: kept {"value":9,"note":1} merged onto
    // {"value":3} gives value 3 plus note.
    if (kept.is_object())
        for (auto& [key, value] : kept.items())
            if (!object.contains(key))
                object[key] = std::move(value);
    return object;
}

// Duty codes key these objects, in Unicode.
template <typename Value, typename ToJson>
json CodeMapJson(const std::map<DutyCode, Value>& map, ToJson toJson) {
    json object = json::object();
    // Keys go out in the map's Shift-JIS byte order, each converted to UTF-8.
    for (const auto& [code, value] : map)
        object[sjis::ToUtf8(code)] = toJson(value);
    return object;
}

template <typename Item, typename ToJson>
json ArrayJson(const std::vector<Item>& items, ToJson toJson) {
    json array = json::array();
    for (const Item& item : items)
        array.push_back(toJson(item));
    return array;
}

void PutStrength(json& object, const Strength& strength) {
    // Both members are always written, defaults included.
    object["hard"] = strength.hard;
    object["weight"] = strength.weight;
}

template <typename T> json RuleJson(const Rule<T>& rule) {
    json object = {{"value", rule.value}};
    PutStrength(object, rule.strength);
    return WithUnknown(std::move(object), rule.unknown);
}

template <typename T>
void PutRule(json& object, const char* key, const std::optional<Rule<T>>& rule) {
    if (rule)
        object[key] = RuleJson(*rule);
}

json DutyJson(const DutyAttributeOverride& duty) {
    json object = json::object();
    // Only the attributes that are set are written, so an unset one stays absent and reads back
    // unset.
    if (duty.workedMinutes)
        object["workedMinutes"] = *duty.workedMinutes;
    if (duty.dayOff)
        object["dayOff"] = *duty.dayOff;
    if (duty.night)
        object["night"] = *duty.night;
    if (duty.autoFill)
        object["autoFill"] = *duty.autoFill;
    return WithUnknown(std::move(object), duty.unknown);
}

json CoverLimitJson(const CoverLimit& limit) {
    json object = {{"required", RuleJson(limit.required)}};
    PutRule(object, "maximum", limit.maximum);
    return WithUnknown(std::move(object), limit.unknown);
}

json CoverJson(const DutyCover& cover) {
    json object = json::object();
    // All three day types are always written; "days" has one member per day with its own limit,
    // keyed by the day as decimal text, day 3 as "3".
    for (int type = 0; type < kDayTypes; ++type)
        object[kDayTypeKeys[type]] =
            CoverLimitJson(cover.byDayType[static_cast<std::size_t>(type)]);
    json days = json::object();
    for (const auto& [day, limit] : cover.byDay)
        days[std::to_string(day)] = CoverLimitJson(limit);
    object["days"] = std::move(days);
    return WithUnknown(std::move(object), cover.unknown);
}

json SuccessionJson(const Succession& succession) {
    json object = {{"first", CodeJson(succession.first)},
                   {"next", CodeJson(succession.next)},
                   {"kind", NameOf(kSuccessionKinds, succession.kind)}};
    PutStrength(object, succession.strength);
    return WithUnknown(std::move(object), succession.unknown);
}

json ContractJson(const Contract& contract) {
    json object = {{"maxCount", CodeMapJson(contract.maxCount, RuleJson<int>)}};
    for (const auto& [key, limit] : kContractLimits)
        PutRule(object, key, contract.*limit);
    PutRule(object, "takesNights", contract.takesNights);
    return WithUnknown(std::move(object), contract.unknown);
}

json RequestJson(const Request& request) {
    json object = {{"day", request.day}, {"kind", NameOf(kRequestKinds, request.kind)}};
    // A day-off request gets no duty member, and RequestAt does not read one for it.
    if (request.kind != RequestKind::DayOff)
        object["duty"] = CodeJson(request.duty);
    PutStrength(object, request.strength);
    return WithUnknown(std::move(object), request.unknown);
}

json StaffJson(const StaffPlan& staff) {
    json object = {{"contract", ContractJson(staff.contract)},
                   {"requests", ArrayJson(staff.requests, RequestJson)},
                   {"previousMonth", ArrayJson(staff.previousMonth, CodeJson)}};
    if (!staff.id.empty())
        object["id"] = staff.id;
    return WithUnknown(std::move(object), staff.unknown);
}

json PlanJson(const RosterPlan& plan) {
    json staff = json::object();
    // Only rows that differ from a default StaffPlan are written, under their 1-based row number:
    // index 0 as "1".
    for (int row = 1; row <= kStaffRows; ++row)
        if (const StaffPlan& rowPlan = plan.staff[static_cast<std::size_t>(row - 1)];
            rowPlan != StaffPlan{})
            staff[std::to_string(row)] = StaffJson(rowPlan);
    // format and version come first in the ordered object; dayOffDuty, when set, follows staff.
    json object = {{"format", kFormat},
                   {"version", kPlanVersion},
                   {"duties", CodeMapJson(plan.duties, DutyJson)},
                   {"cover", CodeMapJson(plan.cover, CoverJson)},
                   {"successions", ArrayJson(plan.successions, SuccessionJson)},
                   {"contract", ContractJson(plan.contract)},
                   {"staff", std::move(staff)}};
    if (plan.dayOffDuty)
        object["dayOffDuty"] = CodeJson(*plan.dayOffDuty);
    return WithUnknown(std::move(object), plan.unknown);
}

// ---- reading: each function checks the value at 'where' (the path shown to the user)

std::string MemberPath(const std::string& where, const std::string& key) {
    // The top level passes an empty where, so its members are named "duties" rather than
    // ".duties".
    return where.empty() ? key : where + "." + key;
}

std::string ItemPath(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

const json& ObjectAt(const json& value, const std::string& where) {
    if (!value.is_object())
        Bad(where, "オブジェクト { } でなければなりません。");
    return value;
}

const json& ArrayAt(const json& value, const std::string& where) {
    if (!value.is_array())
        Bad(where, "配列 [ ] でなければなりません。");
    return value;
}

// Members not in known are kept as compact JSON text; with none the result is empty, which
// WithUnknown then skips.
UnknownFields UnknownOf(const json& object, const std::vector<std::string_view>& known) {
    json unknown = json::object();
    for (const auto& [key, value] : object.items())
        if (std::ranges::find(known, key) == known.end())
            unknown[key] = value;
    return unknown.empty() ? UnknownFields{} : unknown.dump();
}

int IntAt(const json& value, const std::string& where, int min, int max) {
    // Floating values such as 3.0 are not integers and are refused; the range is tested on a long
    // long, so a value too large for int is refused before get<int>.
    if (!value.is_number_integer() || value.get<long long>() < min || value.get<long long>() > max)
        Bad(where, std::to_string(min) + " から " + std::to_string(max) +
                       " までの整数でなければなりません。");
    return value.get<int>();
}

bool BoolAt(const json& value, const std::string& where) {
    if (!value.is_boolean())
        Bad(where, "true か false でなければなりません。");
    return value.get<bool>();
}

// A Shift-JIS duty code that fits a record's abbreviation; empty only where a blank day is.
DutyCode CodeText(const std::string& utf8, const std::string& where, bool blankAllowed) {
    // The length limit counts Shift-JIS bytes, so a code holds up to four single-byte or two
    // double-byte characters.
    const std::optional<DutyCode> encoded = sjis::FromUtf8Exactly(utf8);
    if (!encoded)
        Bad(where, "Shift-JIS で表せない文字を含む勤務記号です。");
    DutyCode code = *encoded;
    if (code.size() > kCodeBytes || (code.empty() && !blankAllowed))
        Bad(where, "勤務記号（Shift-JIS で 4 バイトまで）でなければなりません。");
    return code;
}

DutyCode CodeAt(const json& value, const std::string& where, bool blankAllowed = false) {
    if (!value.is_string())
        Bad(where, "勤務記号の文字列でなければなりません。");
    return CodeText(value.get<std::string>(), where, blankAllowed);
}

// A number key of an object ("3" of "days", "12" of "staff").
int NumberKey(const std::string& key, const std::string& where, int max) {
    int number = 0;
    for (const char c : key) {
        // Testing number against max before each digit keeps it from overflowing: with max 80,
        // "999" is refused at its third digit, where number is already 99. An empty key leaves 0
        // and is refused below, while leading zeros pass, so "07" reads as 7.
        if (c < '0' || c > '9' || number > max)
            Bad(where, "1 から " + std::to_string(max) + " までの番号でなければなりません。");
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > max)
        Bad(where, "1 から " + std::to_string(max) + " までの番号でなければなりません。");
    return number;
}

template <typename Read>
void ForMember(const json& object, const char* key, const std::string& where, Read read) {
    // An absent member calls nothing, so the field keeps its default.
    const auto member = object.find(key);
    if (member != object.end())
        read(*member, MemberPath(where, key));
}

template <typename Value, typename Read>
void ReadCodeMap(const json& value, const std::string& where, std::map<DutyCode, Value>& map,
                 Read read) {
    for (const auto& [key, item] : ObjectAt(value, where).items())
        map[CodeText(key, MemberPath(where, key), false)] = read(item, MemberPath(where, key));
}

template <typename Item, typename Read>
void ReadArray(const json& value, const std::string& where, std::vector<Item>& items, Read read) {
    for (const json& item : ArrayAt(value, where))
        items.push_back(read(item, ItemPath(where, items.size())));
}

Strength StrengthIn(const json& object, const std::string& where) {
    // Absent members leave Strength's defaults in place.
    Strength strength;
    ForMember(object, "hard", where,
              [&](const json& v, const std::string& at) { strength.hard = BoolAt(v, at); });
    ForMember(object, "weight", where, [&](const json& v, const std::string& at) {
        strength.weight = IntAt(v, at, 0, kPlanMaxWeight);
    });
    return strength;
}

template <typename T, typename ReadValue>
Rule<T> RuleAt(const json& value, const std::string& where, ReadValue readValue) {
    const json& object = ObjectAt(value, where);
    const auto found = object.find("value");
    // "value" is required; "hard" and "weight" are optional.
    if (found == object.end())
        Bad(where, "\"value\" がありません。");
    return {readValue(*found, MemberPath(where, "value")), StrengthIn(object, where),
            UnknownOf(object, {"value", "hard", "weight"})};
}

Limit LimitAt(const json& value, const std::string& where, int max = kPlanMaxLimit) {
    return RuleAt<int>(
        value, where, [max](const json& v, const std::string& at) { return IntAt(v, at, 0, max); });
}

DutyAttributeOverride DutyAt(const json& value, const std::string& where) {
    const json& object = ObjectAt(value, where);
    DutyAttributeOverride duty;
    ForMember(object, "workedMinutes", where, [&](const json& v, const std::string& at) {
        duty.workedMinutes = IntAt(v, at, 0, kPlanMaxDutyMinutes);
    });
    ForMember(object, "dayOff", where,
              [&](const json& v, const std::string& at) { duty.dayOff = BoolAt(v, at); });
    ForMember(object, "night", where,
              [&](const json& v, const std::string& at) { duty.night = BoolAt(v, at); });
    ForMember(object, "autoFill", where,
              [&](const json& v, const std::string& at) { duty.autoFill = BoolAt(v, at); });
    duty.unknown = UnknownOf(object, {"workedMinutes", "dayOff", "night", "autoFill"});
    return duty;
}

CoverLimit CoverLimitAt(const json& value, const std::string& where) {
    const json& object = ObjectAt(value, where);
    CoverLimit limit;
    ForMember(object, "required", where, [&](const json& v, const std::string& at) {
        // Cover counts are bounded by kStaffRows rather than by kPlanMaxLimit.
        limit.required = LimitAt(v, at, kStaffRows);
    });
    ForMember(object, "maximum", where, [&](const json& v, const std::string& at) {
        limit.maximum = LimitAt(v, at, kStaffRows);
    });
    limit.unknown = UnknownOf(object, {"required", "maximum"});
    return limit;
}

DutyCover CoverAt(const json& value, const std::string& where) {
    const json& object = ObjectAt(value, where);
    DutyCover cover;
    for (int type = 0; type < kDayTypes; ++type)
        ForMember(object, kDayTypeKeys[type], where, [&](const json& v, const std::string& at) {
            cover.byDayType[static_cast<std::size_t>(type)] = CoverLimitAt(v, at);
        });
    ForMember(object, "days", where, [&](const json& v, const std::string& at) {
        // Day keys must lie between 1 and kDays, so "0" is refused by NumberKey.
        for (const auto& [key, limit] : ObjectAt(v, at).items())
            cover.byDay[NumberKey(key, MemberPath(at, key), kDays)] =
                CoverLimitAt(limit, MemberPath(at, key));
    });
    cover.unknown = UnknownOf(object, {"weekday", "saturday", "holiday", "days"});
    return cover;
}

template <typename Kind, std::size_t N>
Kind KindAt(const json& object, const std::string& where,
            const std::pair<const char*, Kind> (&names)[N]) {
    // A missing kind, a non-string and an unlisted name all end in one message listing every
    // accepted name.
    const auto found = object.find("kind");
    for (const auto& [name, kind] : names)
        if (found != object.end() && *found == name)
            return kind;
    std::string reason;
    for (const auto& name : names)
        reason += std::string(reason.empty() ? "" : "、") + "\"" + name.first + "\"";
    Bad(MemberPath(where, "kind"), reason + " のどれかでなければなりません。");
}

Succession SuccessionAt(const json& value, const std::string& where) {
    const json& object = ObjectAt(value, where);
    Succession succession;
    // value() gives null for an absent member, which CodeAt refuses as not a string, so both codes
    // are required and neither may be blank.
    succession.first = CodeAt(object.value("first", json()), MemberPath(where, "first"));
    succession.next = CodeAt(object.value("next", json()), MemberPath(where, "next"));
    succession.kind = KindAt(object, where, kSuccessionKinds);
    succession.strength = StrengthIn(object, where);
    succession.unknown = UnknownOf(object, {"first", "next", "kind", "hard", "weight"});
    return succession;
}

Contract ContractAt(const json& value, const std::string& where) {
    const json& object = ObjectAt(value, where);
    Contract contract;
    ForMember(object, "maxCount", where, [&](const json& v, const std::string& at) {
        ReadCodeMap(v, at, contract.maxCount, [](const json& limit, const std::string& path) {
            return LimitAt(limit, path);
        });
    });
    // known grows with each table key, so none of those keys is kept as unknown.
    std::vector<std::string_view> known = {"maxCount", "takesNights"};
    for (const auto& [key, member] : kContractLimits) {
        std::optional<Limit>& limit = contract.*member;
        ForMember(object, key, where,
                  [&limit](const json& v, const std::string& at) { limit = LimitAt(v, at); });
        known.push_back(key);
    }
    ForMember(object, "takesNights", where, [&](const json& v, const std::string& at) {
        contract.takesNights = RuleAt<bool>(v, at, BoolAt);
    });
    contract.unknown = UnknownOf(object, known);
    return contract;
}

Request RequestAt(const json& value, const std::string& where) {
    const json& object = ObjectAt(value, where);
    Request request;
    // An absent day is null and refused, like one outside 1 to kDays.
    request.day = IntAt(object.value("day", json()), MemberPath(where, "day"), 1, kDays);
    request.kind = KindAt(object, where, kRequestKinds);
    if (request.kind != RequestKind::DayOff)
        request.duty = CodeAt(object.value("duty", json()), MemberPath(where, "duty"));
    request.strength = StrengthIn(object, where);
    // duty is listed as known even for a day-off request, which does not read it, so such a
    // request's duty is dropped rather than kept.
    request.unknown = UnknownOf(object, {"day", "kind", "duty", "hard", "weight"});
    return request;
}

// Goes into calendar UIDs as it is, so it keeps to the characters every calendar takes.
std::string StaffIdAt(const json& value, const std::string& where) {
    constexpr std::size_t kMaxIdLength = 64;
    // Null unless the value is a string, which the test below then refuses.
    const std::string* id = value.get_ptr<const std::string*>();
    const auto allowed = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-';
    };
    if (!id || id->empty() || id->size() > kMaxIdLength || !std::ranges::all_of(*id, allowed))
        Bad(where, "英数字と - で 64 文字までの文字列でなければなりません。");
    return *id;
}

StaffPlan StaffAt(const json& value, const std::string& where) {
    const json& object = ObjectAt(value, where);
    StaffPlan staff;
    ForMember(object, "contract", where,
              [&](const json& v, const std::string& at) { staff.contract = ContractAt(v, at); });
    ForMember(object, "requests", where, [&](const json& v, const std::string& at) {
        ReadArray(v, at, staff.requests, RequestAt);
    });
    ForMember(object, "previousMonth", where, [&](const json& v, const std::string& at) {
        // The length is checked before any code is read; codes here may be blank, for days without
        // one.
        if (ArrayAt(v, at).size() > kPreviousMonthDays)
            Bad(at, "前月の最後の 7 日分までです。");
        ReadArray(v, at, staff.previousMonth, [](const json& code, const std::string& path) {
            return CodeAt(code, path, true);
        });
    });
    ForMember(object, "id", where,
              [&](const json& v, const std::string& at) { staff.id = StaffIdAt(v, at); });
    staff.unknown = UnknownOf(object, {"id", "contract", "requests", "previousMonth"});
    return staff;
}

RosterPlan PlanAt(const json& object) {
    RosterPlan plan;
    // where is empty at the top level; dayOffDuty may not be blank.
    ForMember(object, "dayOffDuty", "", [&](const json& v, const std::string& at) {
        plan.dayOffDuty = CodeAt(v, at);
    });
    ForMember(object, "duties", "", [&](const json& v, const std::string& at) {
        ReadCodeMap(v, at, plan.duties, DutyAt);
    });
    ForMember(object, "cover", "", [&](const json& v, const std::string& at) {
        ReadCodeMap(v, at, plan.cover, CoverAt);
    });
    ForMember(object, "successions", "", [&](const json& v, const std::string& at) {
        ReadArray(v, at, plan.successions, SuccessionAt);
    });
    ForMember(object, "contract", "",
              [&](const json& v, const std::string& at) { plan.contract = ContractAt(v, at); });
    ForMember(object, "staff", "", [&](const json& v, const std::string& at) {
        for (const auto& [key, staff] : ObjectAt(v, at).items())
            plan.staff[static_cast<std::size_t>(NumberKey(key, MemberPath(at, key), kStaffRows) -
                                                1)] = StaffAt(staff, MemberPath(at, key));
    });
    plan.unknown = UnknownOf(
        object, {"format", "version", "dayOffDuty", "duties", "cover", "successions", "contract",
                 "staff"});
    return plan;
}

// Another format or a newer version, before any value is looked at.
std::string RefusalOf(const json& document) {
    // A missing or non-integer version passes here and is refused by the exact check in
    // PlanFromJson.
    if (!document.is_object() || document.value("format", json()) != kFormat)
        return "勤務計画ファイルではありません。";
    const json version = document.value("version", json());
    // Only a version above kPlanVersion gets this message; lower ones pass here.
    if (version.is_number_integer() && version.get<long long>() > kPlanVersion)
        return "新しい版のプログラムで保存された計画ファイルのため読み込めません（version " +
               version.dump() + "）。\nこのプログラムが読めるのは version " +
               std::to_string(kPlanVersion) + " までです。";
    return {};
}

} // namespace

// Indented for people to read, unless the indentation would swell the file far beyond its
// content (wide or deep members kept from another version): what is read must go back at about
// its size, or the next read refuses it as too large.
std::string PlanToJson(const RosterPlan& plan) {
    const json document = PlanJson(plan);
    // The replace handler writes invalid UTF-8 in strings as U+FFFD instead of throwing.
    std::string compact = document.dump(-1, ' ', false, json::error_handler_t::replace);
    std::string indented = document.dump(2, ' ', false, json::error_handler_t::replace);
    // Indentation only adds bytes, so the difference is never negative; the text always ends with
    // a newline.
    return (indented.size() - compact.size() <= kMaxIndentBytes ? indented : compact) + "\n";
}

bool PlanFromJson(std::string_view text, RosterPlan& plan, std::string& error) {
    json document;
    try {
        // Refused as it nests deeper than any plan: the reader and the writer recurse.
        // depth counts the containers around the one that starts.
        document = json::parse(text, [](int depth, json::parse_event_t event, json&) {
            // The plan object starts at depth 0, so containers 64 levels deep are accepted and a
            // 65th level is refused.
            if ((event == json::parse_event_t::object_start ||
                 event == json::parse_event_t::array_start) &&
                depth >= kMaxPlanDepth)
                throw std::length_error("nested too deep");
            return true;
        });
    } catch (const std::length_error&) {
        error = "計画ファイルが壊れています（" + std::to_string(kMaxPlanDepth) +
                " 段より深く入れ子になっています）。";
        return false;
    } catch (const json::parse_error& damaged) {
        error = "計画ファイルが壊れています（" + std::to_string(damaged.byte) +
                " バイト目から JSON として読み取れません）。";
        return false;
    } catch (const json::exception&) { // a number beyond what a double holds
        error = "計画ファイルが壊れています（JSON として読み取れません）。";
        return false;
    }
    // Clears error when the document is accepted.
    error = RefusalOf(document);
    if (!error.empty())
        return false;
    try {
        // Only exactly kPlanVersion reads; an earlier or non-integer version ends here with Bad's
        // message.
        IntAt(document.value("version", json()), "version", kPlanVersion, kPlanVersion);
        // plan is assigned only after PlanAt has read everything, so a failure leaves it
        // unchanged.
        plan = PlanAt(document);
    } catch (const std::runtime_error& bad) {
        error = bad.what();
        return false;
    }
    return true;
}
