/*
 * Parses a benchmark instance file, and a solution file for it, into NrpInstance and NrpSolution.
 * The text is cut into trimmed data lines with comments and blanks dropped, and SplitSections
 * files each line under the header above it. InstanceReader then reads the sections in a fixed
 * order: shifts come before the staff limits that name them, staff before days off and requests,
 * and the horizon before any day is checked. Every failure throws a ParseError carrying a line
 * number, which the two public readers turn into false and "file:line: reason". Both readers
 * assign their output only after parsing has finished.
 */
#include "plan/NrpInstance.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <set>

namespace {

// Thrown by every check in this file and caught only by ReadNrpInstance and ReadNrpSolution; line
// is 1-based, or the file's line count when something is missing altogether.
struct ParseError {
    int line = 0;
    std::string reason;
};

// number is the 1-based line in the file; text is trimmed and views the caller's text, so it is
// valid only while that text lives.
struct Line {
    int number = 0;
    std::string_view text;
};

// A trimmed line starting with this prefix is a section header; any other data line belongs to the
// section above it.
constexpr std::string_view kSectionPrefix = "SECTION_";
// The only headers accepted; each must appear exactly once, in any order.
constexpr std::array<std::string_view, 7> kSections = {
    "SECTION_HORIZON",
    "SECTION_SHIFTS",
    "SECTION_STAFF",
    "SECTION_DAYS_OFF",
    "SECTION_SHIFT_ON_REQUESTS",
    "SECTION_SHIFT_OFF_REQUESTS",
    "SECTION_COVER",
};

// The lines of each section, without comments and blank lines; lastLine for what is missing.
struct Sections {
    // Keyed by the views in kSections; string_view keys compare by content, so lookups by a
    // literal name find them.
    std::map<std::string_view, std::vector<Line>> lines;
    // The number of lines in the text, used as the line of errors about something that has no line
    // of its own.
    int lastLine = 0;
};

// Returns the empty view for a line of only spaces, tabs and CRs; stripping CR is what lets CR LF
// files read like LF ones.
std::string_view Trim(std::string_view text, std::string_view spaces = " \t\r") {
    const std::size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

// Always returns at least one field: "" gives one empty field, "a,,b" three with an empty middle,
// and a trailing separator an empty last field; every field is trimmed.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        fields.push_back(Trim(text.substr(start, end - start)));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

// Calls take(line) for each line that holds data, counting lines from 1.
template <typename Take> int ForEachDataLine(std::string_view text, Take take) {
    // number counts every line, data or not, and is returned as the line count; text ending in
    // '\n' adds no empty last line because the loop stops once start reaches the end, and empty
    // text returns 0.
    int number = 0;
    for (std::size_t start = 0; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        // The '#' test runs after trimming, so an indented "  # note" is skipped too.
        if (!line.empty() && line.front() != '#')
            take(Line{number + 1, line});
        start = end + 1;
    }
    return number;
}

Sections SplitSections(std::string_view text) {
    Sections sections;
    // Points into sections.lines; std::map nodes do not move when others are added, so it stays
    // valid across later headers.
    std::vector<Line>* current = nullptr;
    sections.lastLine = ForEachDataLine(text, [&](const Line& line) {
        if (!line.text.starts_with(kSectionPrefix)) {
            if (current == nullptr)
                throw ParseError{line.number, "data before the first section"};
            current->push_back(line);
            return;
        }
        // A header must match a name exactly after trimming, so "SECTION_SHIFTS x" is refused as
        // unknown rather than read.
        const auto known = std::ranges::find(kSections, line.text);
        if (known == kSections.end())
            throw ParseError{line.number, "unknown section " + std::string(line.text)};
        if (sections.lines.contains(*known))
            throw ParseError{line.number, std::string(line.text) + " a second time"};
        // operator[] creates the entry, so a header with no data lines still counts as present,
        // with an empty list.
        current = &sections.lines[*known];
    });
    return sections;
}

const std::vector<Line>& SectionLines(const Sections& sections, std::string_view name) {
    const auto found = sections.lines.find(name);
    if (found == sections.lines.end())
        throw ParseError{sections.lastLine, "no " + std::string(name)};
    return found->second;
}

// With atLeast, count is a minimum: Fields(line, 2, true) takes both "D,480" and "D,480,E|N".
std::vector<std::string_view> Fields(const Line& line, std::size_t count, bool atLeast = false) {
    std::vector<std::string_view> fields = Split(line.text, ',');
    if (fields.size() == count || (atLeast && fields.size() > count))
        return fields;
    throw ParseError{line.number, "expected " + std::string(atLeast ? "at least " : "") +
                                      std::to_string(count) + " fields, found " +
                                      std::to_string(fields.size())};
}

// from_chars rejects empty text, a leading '+', trailing characters such as "12a" and values
// beyond int; a parsed negative is refused here, so every number read is 0 or more.
int Number(std::string_view field, int line, std::string_view what) {
    int value = 0;
    const auto [end, failure] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || failure != std::errc{} || end != field.data() + field.size() || value < 0)
        throw ParseError{line, "bad " + std::string(what) + " '" + std::string(field) + "'"};
    return value;
}

class InstanceReader {
public:
    explicit InstanceReader(const Sections& sections) : m_sections(sections) {}

    // The order matters: each step looks up IDs or the horizon stored by the steps before it.
    NrpInstance Read() {
        ReadHorizon();
        ReadShifts();
        ReadStaff();
        ReadDaysOff();
        m_instance.shiftOnRequests = ReadRequests("SECTION_SHIFT_ON_REQUESTS");
        m_instance.shiftOffRequests = ReadRequests("SECTION_SHIFT_OFF_REQUESTS");
        ReadCover();
        return m_instance;
    }

private:
    void ReadHorizon() {
        const std::vector<Line>& lines = SectionLines(m_sections, "SECTION_HORIZON");
        // Exactly one data line: for an empty section the error points at the file's last line,
        // for extra lines at the second data line.
        if (lines.size() != 1)
            throw ParseError{lines.empty() ? m_sections.lastLine : lines[1].number,
                             "the horizon is one number"};
        const int horizon = Number(Fields(lines[0], 1)[0], lines[0].number, "horizon");
        // A horizon of 0 is refused, and so is one above kNrpMaxHorizon.
        if (horizon < 1 || horizon > kNrpMaxHorizon)
            throw ParseError{lines[0].number, "horizon out of range"};
        m_instance.horizon = horizon;
    }

    void ReadShifts() {
        const std::vector<Line>& lines = SectionLines(m_sections, "SECTION_SHIFTS");
        for (const Line& line : lines) {
            // Two or three fields: the ID, the length in minutes, and optionally the '|'-separated
            // IDs of shifts that cannot follow.
            const auto fields = Fields(line, 2, true);
            if (fields.size() > 3)
                throw ParseError{line.number, "expected 3 fields"};
            // FindShift sees only the shifts of earlier lines, so Id catches a repeated ID without
            // matching the shift itself.
            const std::string_view id = Id(fields[0], line, m_instance.FindShift(fields[0]));
            m_instance.shifts.push_back(
                {std::string(id), Number(fields[1], line.number, "length"), {}});
        }
        // Successions may name shifts of later lines.
        for (std::size_t shift = 0; shift < lines.size(); ++shift) {
            // Line shift of the section added shift shift in the first loop, so the indices line
            // up; the line is split again instead of keeping the first pass's fields.
            const auto fields = Split(lines[shift].text, ',');
            // Empty parts are skipped, so an empty third field or "E||N" adds nothing extra; a
            // shift may name itself.
            if (fields.size() == 3)
                for (std::string_view next : Split(fields[2], '|'))
                    if (!next.empty())
                        m_instance.shifts[shift].cannotFollow.push_back(Shift(next, lines[shift]));
        }
    }

    void ReadStaff() {
        for (const Line& line : SectionLines(m_sections, "SECTION_STAFF")) {
            const auto fields = Fields(line, 8);
            NrpStaff staff;
            // As with shifts, an ID is checked for repeats only against earlier lines.
            staff.id = Id(fields[0], line, m_instance.FindStaff(fields[0]));
            staff.maxShifts = MaxShifts(fields[1], line);
            staff.maxTotalMinutes = Number(fields[2], line.number, "MaxTotalMinutes");
            staff.minTotalMinutes = Number(fields[3], line.number, "MinTotalMinutes");
            staff.maxConsecutiveShifts = Number(fields[4], line.number, "MaxConsecutiveShifts");
            staff.minConsecutiveShifts = Number(fields[5], line.number, "MinConsecutiveShifts");
            staff.minConsecutiveDaysOff = Number(fields[6], line.number, "MinConsecutiveDaysOff");
            staff.maxWeekends = Number(fields[7], line.number, "MaxWeekends");
            m_instance.staff.push_back(std::move(staff));
        }
    }

    // Parses "D=14|N=5" into {(index of D, 14), (index of N, 5)}; empty parts are skipped, spaces
    // around '=' are trimmed, and a shift named twice gives two entries.
    std::vector<std::pair<int, int>> MaxShifts(std::string_view field, const Line& line) {
        std::vector<std::pair<int, int>> limits;
        for (std::string_view part : Split(field, '|')) {
            if (part.empty())
                continue;
            const std::size_t equals = part.find('=');
            if (equals == std::string_view::npos)
                throw ParseError{line.number,
                                 "expected ShiftID=max, found '" + std::string(part) + "'"};
            limits.emplace_back(Shift(Trim(part.substr(0, equals)), line),
                                Number(Trim(part.substr(equals + 1)), line.number, "MaxShifts"));
        }
        return limits;
    }

    void ReadDaysOff() {
        for (const Line& line : SectionLines(m_sections, "SECTION_DAYS_OFF")) {
            // The staff ID is required and the remaining fields are days; one employee may appear
            // on several lines, and the days accumulate with repeats kept, while "E1," is refused
            // because its empty day is a bad number.
            const auto fields = Fields(line, 1, true);
            NrpStaff& staff = m_instance.staff[static_cast<std::size_t>(Staff(fields[0], line))];
            for (std::size_t i = 1; i < fields.size(); ++i)
                staff.daysOff.push_back(Day(fields[i], line));
        }
    }

    // Both request sections share this layout of staff ID, day, shift ID and weight; repeated
    // requests are all kept.
    std::vector<NrpRequest> ReadRequests(std::string_view section) {
        std::vector<NrpRequest> requests;
        for (const Line& line : SectionLines(m_sections, section)) {
            const auto fields = Fields(line, 4);
            requests.push_back({Staff(fields[0], line), Day(fields[1], line),
                                Shift(fields[2], line), Number(fields[3], line.number, "weight")});
        }
        return requests;
    }

    void ReadCover() {
        // The (day, shift) pairs already read, so that each day and shift has at most one cover
        // line.
        std::set<std::pair<int, int>> seen;
        for (const Line& line : SectionLines(m_sections, "SECTION_COVER")) {
            const auto fields = Fields(line, 5);
            const NrpCover cover{Day(fields[0], line), Shift(fields[1], line),
                                 Number(fields[2], line.number, "requirement"),
                                 Number(fields[3], line.number, "weight for under"),
                                 Number(fields[4], line.number, "weight for over")};
            if (!seen.emplace(cover.day, cover.shift).second)
                throw ParseError{line.number, "a second cover of that day and shift"};
            m_instance.cover.push_back(cover);
        }
    }

    // existing is the index a lookup found before this item was added, kNrpNotFound when the ID is
    // new.
    static std::string_view Id(std::string_view id, const Line& line, int existing) {
        if (id.empty())
            throw ParseError{line.number, "empty ID"};
        if (existing != kNrpNotFound)
            throw ParseError{line.number, "ID '" + std::string(id) + "' a second time"};
        return id;
    }

    int Shift(std::string_view id, const Line& line) const {
        const int shift = m_instance.FindShift(id);
        if (shift == kNrpNotFound)
            throw ParseError{line.number, "unknown shift '" + std::string(id) + "'"};
        return shift;
    }

    int Staff(std::string_view id, const Line& line) const {
        const int staff = m_instance.FindStaff(id);
        if (staff == kNrpNotFound)
            throw ParseError{line.number, "unknown employee '" + std::string(id) + "'"};
        return staff;
    }

    // Number already refuses negatives, so a day only has to be below the horizon: with horizon
    // 14, days 0 to 13.
    int Day(std::string_view field, const Line& line) const {
        const int day = Number(field, line.number, "day");
        if (day >= m_instance.horizon)
            throw ParseError{line.number, "day " + std::to_string(day) + " beyond the horizon"};
        return day;
    }

    const Sections& m_sections;
    NrpInstance m_instance;
};

std::string Located(const std::string& fileName, const ParseError& failure) {
    return fileName + ":" + std::to_string(failure.line) + ": " + failure.reason;
}

// Linear search comparing each item's id with the view; the index of the first match is returned.
template <typename T> int FindId(const std::vector<T>& items, std::string_view id) {
    const auto found = std::ranges::find(items, id, &T::id);
    return found == items.end() ? kNrpNotFound : static_cast<int>(found - items.begin());
}

std::vector<int> SolutionDays(const std::vector<std::string_view>& fields,
                              const NrpInstance& instance, const Line& line) {
    // Field 0 is the ID, so horizon 14 needs 15 fields; the message counts days without the ID.
    if (fields.size() != static_cast<std::size_t>(instance.horizon) + 1)
        throw ParseError{line.number, "expected " + std::to_string(instance.horizon) +
                                          " days, found " + std::to_string(fields.size() - 1)};
    std::vector<int> days;
    for (std::size_t day = 1; day < fields.size(); ++day) {
        // "-" is tested before the shift lookup, so it always means a day off.
        if (fields[day] == "-") {
            days.push_back(kNrpDayOff);
            continue;
        }
        const int shift = instance.FindShift(fields[day]);
        if (shift == kNrpNotFound)
            throw ParseError{line.number, "unknown shift '" + std::string(fields[day]) + "'"};
        days.push_back(shift);
    }
    return days;
}

NrpSolution ParseSolution(std::string_view text, const NrpInstance& instance) {
    // One empty row per staff member in the instance's order, filled as the lines arrive in any
    // order.
    NrpSolution solution(instance.staff.size());
    std::vector<bool> seen(instance.staff.size());
    const int lastLine = ForEachDataLine(text, [&](const Line& line) {
        const std::vector<std::string_view> fields = Split(line.text, '\t');
        // Split always yields a field 0, so every data line has an ID to look up; with no staff at
        // all, any line is an unknown employee.
        const int staff = instance.FindStaff(fields[0]);
        if (staff == kNrpNotFound)
            throw ParseError{line.number, "unknown employee '" + std::string(fields[0]) + "'"};
        if (seen[static_cast<std::size_t>(staff)])
            throw ParseError{line.number,
                             "employee '" + std::string(fields[0]) + "' a second time"};
        seen[static_cast<std::size_t>(staff)] = true;
        solution[static_cast<std::size_t>(staff)] = SolutionDays(fields, instance, line);
    });
    // The first staff member without a line is reported at the file's last line.
    if (const auto missing = std::ranges::find(seen, false); missing != seen.end())
        throw ParseError{lastLine,
                         "no line for employee '" +
                             instance.staff[static_cast<std::size_t>(missing - seen.begin())].id +
                             "'"};
    return solution;
}

} // namespace

int NrpInstance::FindShift(std::string_view id) const {
    return FindId(shifts, id);
}

int NrpInstance::FindStaff(std::string_view id) const {
    return FindId(staff, id);
}

bool ReadNrpInstance(std::string_view text, const std::string& fileName, NrpInstance& instance,
                     std::string& error) {
    // Only a ParseError becomes false; instance is assigned after Read returns, so a failed read
    // leaves it as it was.
    try {
        // The temporary Sections lives until the end of this statement, which InstanceReader's
        // reference to it relies on.
        instance = InstanceReader(SplitSections(text)).Read();
        return true;
    } catch (const ParseError& failure) {
        error = Located(fileName, failure);
        return false;
    }
}

bool ReadNrpSolution(std::string_view text, const std::string& fileName,
                     const NrpInstance& instance, NrpSolution& solution, std::string& error) {
    try {
        // As with instances, solution is replaced only when the whole text has parsed.
        solution = ParseSolution(text, instance);
        return true;
    } catch (const ParseError& failure) {
        error = Located(fileName, failure);
        return false;
    }
}
