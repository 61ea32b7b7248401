#include "export/RosterCsvImport.h"

#include "export/CsvText.h"
#include "export/RosterCsv.h"
#include "platform/MessageEcho.h"
#include "platform/SjisText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::size_t kNameBytes = sizeof(StaffRow::name) - 1;
constexpr std::size_t kCodeBytes = sizeof(StaffRow::dayCode[0]) - 1;

// Well-formed UTF-8: no stray trail bytes, no cut or overlong sequences.
bool IsUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || at + length > bytes.size())
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80)
                return false;
        }
        at += length;
    }
    return true;
}

// Japanese in UTF-8 takes three bytes a character; a line with only two-byte sequences is more
// likely Shift-JIS half-width kana (ﾂｲ is C2 B2, which UTF-8 also reads).
bool HoldsThreeByteUtf8(std::string_view bytes) {
    return std::ranges::any_of(
        bytes, [](char byte) { return (static_cast<unsigned char>(byte) & 0xF0) == 0xE0; });
}

bool IsBlank(const csv::Row& row) {
    return std::ranges::all_of(row, [](const std::string& field) { return field.empty(); });
}

// "勤務表 2027年1月" alone on the first line, as the spreadsheet export begins.
bool IsTitle(const csv::Row& row) {
    return row.front().starts_with(sjis::FromUtf8("勤務表")) &&
           std::all_of(row.begin() + 1, row.end(), [](const std::string& f) { return f.empty(); });
}

bool IsCount(const std::string& cell) {
    return !cell.empty() && std::ranges::all_of(cell, [](char c) { return c >= '0' && c <= '9'; });
}

// "12(月)": a day's heading of some month.
bool IsDayHeading(const std::string& cell) {
    const std::size_t digits = cell.find('(');
    return digits != std::string::npos && digits > 0 && IsCount(cell.substr(0, digits)) &&
           cell.ends_with(')');
}

std::string Quoted(const std::string& sjisText) {
    return "\"" + EchoText(sjis::ToUtf8(sjisText)) + "\"";
}

std::string BytesOver(const char* what, const CsvImportProblem& problem) {
    return std::string("the ") + what + " " + Quoted(problem.text) + " has " +
           std::to_string(problem.count) + " bytes, at most " + std::to_string(problem.limit);
}

std::string ProblemText(const CsvImportProblem& problem) {
    using Kind = CsvImportProblem::Kind;
    switch (problem.kind) {
    case Kind::BrokenQuoting:
        return "broken quoting";
    case Kind::TooManyRows:
        return std::to_string(problem.count) + " staff rows, at most " +
               std::to_string(problem.limit);
    case Kind::LongName:
        return BytesOver("name", problem);
    case Kind::TooManyDays:
        return std::to_string(problem.count) + " days, the month has " +
               std::to_string(problem.limit);
    case Kind::UnknownCode:
        return "the code " + Quoted(problem.text) + " is not in the duty table";
    case Kind::LongCode:
        return BytesOver("code", problem);
    case Kind::TooManyCodes:
        return "more than " + std::to_string(problem.limit) + " codes";
    case Kind::Utf16:
        return "the file is UTF-16 or holds NUL bytes: save it as UTF-8 or Shift-JIS";
    case Kind::MixedEncoding:
        return "not UTF-8, while line " + std::to_string(problem.count) +
               " is: the file mixes encodings; save it as UTF-8 or Shift-JIS throughout";
    case Kind::HeadingMismatch:
        return "the heading has " + Quoted(problem.text) + " over day " +
               std::to_string(problem.count) + " of a month of " + std::to_string(problem.limit) +
               " days; nothing is taken";
    }
    return {};
}

bool IsAscii(std::string_view bytes) {
    return std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Lines only UTF-8 can read (or a UTF-8 mark) beside lines only another encoding can, which
// would be read as garbage. Line breaks are CR, LF or CR LF; neither byte is ever part of a
// Shift-JIS or UTF-8 character.
std::optional<CsvImportProblem> MixedEncoding(std::string_view fileBytes) {
    int line = 1;
    int utf8Line = fileBytes.starts_with(kUtf8Mark) ? 1 : 0; // a mark says the whole file is
    int otherLine = 0;
    for (std::size_t at = utf8Line ? kUtf8Mark.size() : 0;
         at <= fileBytes.size() && !(utf8Line && otherLine); ++line) {
        std::size_t end = fileBytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = fileBytes.size();
        const std::string_view text = fileBytes.substr(at, end - at);
        const bool utf8 = IsUtf8(text) && HoldsThreeByteUtf8(text);
        if (!IsAscii(text) && (utf8 || !IsUtf8(text))) {
            int& first = utf8 ? utf8Line : otherLine;
            first = first == 0 ? line : first;
        }
        at = end + (fileBytes.substr(end).starts_with("\r\n") ? 2 : 1);
    }
    if (!utf8Line || !otherLine)
        return std::nullopt;
    return CsvImportProblem{CsvImportProblem::Kind::MixedEncoding, otherLine, "",
                            static_cast<std::size_t>(utf8Line)};
}

std::optional<CsvImportProblem> EncodingProblem(std::string_view fileBytes) {
    if (fileBytes.starts_with("\xFF\xFE") || fileBytes.starts_with("\xFE\xFF") ||
        fileBytes.find('\0') != std::string_view::npos)
        return CsvImportProblem{CsvImportProblem::Kind::Utf16};
    return MixedEncoding(fileBytes);
}

void StoreMonth(const RosterMonth& month, RosterRecord& record) {
    char date[sizeof record.dateText];
    std::snprintf(date, sizeof date, "%04X%02X%02X", month.year & 0xFFFF, month.month, 1);
    StoreFieldText(record.dateText, date);
}

} // namespace

std::string SjisTextOfFile(std::string_view fileBytes) {
    if (fileBytes.starts_with(kUtf8Mark))
        return sjis::FromUtf8(fileBytes.substr(kUtf8Mark.size()));
    return IsUtf8(fileBytes) ? sjis::FromUtf8(fileBytes) : std::string(fileBytes);
}

std::string DescribeProblem(const CsvImportProblem& problem) {
    const std::string text = ProblemText(problem);
    return problem.line == 0 ? text : "line " + std::to_string(problem.line) + ": " + text;
}

RosterCsvImport::RosterCsvImport(const RosterRecord* base, const RosterMonth& month)
    : m_base(base), m_month(month) {
    if (!base)
        return;
    for (const auto& abbrev : base->duty.abbrev) {
        if (!FieldText(abbrev).empty())
            m_knownCodes.push_back(FieldText(abbrev));
    }
}

const std::vector<CsvImportProblem>& RosterCsvImport::Check(std::string_view fileBytes) {
    if (const std::optional<CsvImportProblem> unreadable = EncodingProblem(fileBytes)) {
        m_problems.push_back(*unreadable);
        return m_problems;
    }
    const std::vector<StaffLine> lines = StaffLines(fileBytes);
    if (lines.size() > kStaffRows)
        m_problems.push_back(
            {CsvImportProblem::Kind::TooManyRows, 0, "", lines.size(), kStaffRows});
    for (const StaffLine& staff : lines) {
        StaffLine valid = ValidPart(staff);
        if (m_validLines.size() < kStaffRows)
            m_validLines.push_back(std::move(valid));
    }
    return m_problems;
}

std::vector<std::string> RosterCsvImport::Read(std::string_view fileBytes, RosterRecord& record) {
    std::vector<std::string> problems;
    for (const CsvImportProblem& problem : Check(fileBytes))
        problems.push_back(DescribeProblem(problem));
    if (problems.empty())
        StoreValid(record);
    return problems;
}

// The rows between the heading and the counts, blank ones left out, up to the row that broken
// quoting garbles. Tables Varomel wrote, also through a spreadsheet, have a title, a heading
// with totals after the days, and counts under "人数" or, from the spreadsheet, without it.
std::vector<RosterCsvImport::StaffLine> RosterCsvImport::StaffLines(std::string_view fileBytes) {
    const std::string text = SjisTextOfFile(fileBytes);
    const csv::ParseResult table = csv::Parse(text, csv::GuessSeparator(text));
    for (int line : table.brokenQuotingLines)
        m_problems.push_back({CsvImportProblem::Kind::BrokenQuoting, line});
    const int firstBroken = table.brokenQuotingLines.empty()
                                ? std::numeric_limits<int>::max()
                                : *std::ranges::min_element(table.brokenQuotingLines);
    std::size_t first = !table.rows.empty() && IsTitle(table.rows.front()) ? 1 : 0;
    const csv::Row* heading = nullptr;
    if (first < table.rows.size() && table.rows[first].front() == sjis::FromUtf8(kCsvNameHeader)) {
        heading = &table.rows[first];
        if (!HeadingFitsMonth(*heading, table.rowLines[first]))
            return {};
        ++first;
    }
    const bool totals = heading && HasTotals(*heading);
    const std::size_t end = totals ? EndOfStaff(table.rows, first, *heading) : table.rows.size();
    const std::string countsMark = sjis::FromUtf8(kCsvCountsMark);
    std::vector<StaffLine> lines;
    for (std::size_t i = first; i < end; ++i) {
        const csv::Row& row = table.rows[i];
        // A row is whole when the next one starts no later than the broken line.
        const bool whole = i + 1 < table.rows.size()
                               ? table.rowLines[i + 1] <= firstBroken
                               : firstBroken == std::numeric_limits<int>::max();
        // The mark stands alone on its line; a person may be called 人数.
        if (!whole || (row.size() == 1 && row.front() == countsMark))
            break;
        if (IsBlank(row))
            continue;
        StaffLine& staff = lines.emplace_back(StaffLine{table.rowLines[i], {}});
        // A heading with totals after the days says where the days end.
        const std::size_t fields = totals ? m_headingDays + 1 : row.size();
        for (std::size_t field = 0; field < std::min(fields, row.size()); ++field)
            staff.fields.push_back(csv::UnguardFormula(row[field]));
    }
    return lines;
}

// The days a heading names are the month's from the 1st, as many as it names; a heading of
// other days would put every code on the wrong day, so such a table is not taken at all.
bool RosterCsvImport::HeadingFitsMonth(const csv::Row& heading, int line) {
    const auto monthDays = static_cast<std::size_t>(m_month.days);
    std::size_t day = 1;
    while (day <= monthDays && day < heading.size() && heading[day] == DayHeadingOf(day))
        ++day;
    m_headingDays = day - 1;
    const std::string next = day < heading.size() ? heading[day] : "";
    if (!IsDayHeading(next))
        return true;
    m_problems.push_back({CsvImportProblem::Kind::HeadingMismatch, line, next, day, monthDays});
    return false;
}

// The count rows at the end of a spreadsheet's table: each a total's code, then numbers.
std::size_t RosterCsvImport::EndOfStaff(const std::vector<csv::Row>& rows, std::size_t first,
                                        const csv::Row& heading) const {
    const std::vector<std::string> totals(
        heading.begin() + std::min(heading.size(), m_headingDays + 1), heading.end());
    const auto isCountRow = [&](const csv::Row& row) {
        return std::ranges::find(totals, row.front()) != totals.end() && row.size() > 1 &&
               std::all_of(row.begin() + 1, row.begin() + std::min(row.size(), m_headingDays + 1),
                           [](const std::string& cell) { return IsCount(cell); });
    };
    std::size_t end = rows.size();
    while (end > first && (IsBlank(rows[end - 1]) || isCountRow(rows[end - 1])))
        --end;
    return end;
}

std::string RosterCsvImport::DayHeadingOf(std::size_t day) const {
    return sjis::FromUtf8(DayHeading(m_month, static_cast<int>(day)));
}

bool RosterCsvImport::HasTotals(const csv::Row& heading) const {
    return m_headingDays > 0 && heading.size() > m_headingDays + 1 &&
           std::any_of(heading.begin() + static_cast<std::ptrdiff_t>(m_headingDays) + 1,
                       heading.end(), [](const std::string& cell) { return !cell.empty(); });
}

RosterCsvImport::StaffLine RosterCsvImport::ValidPart(const StaffLine& staff) {
    StaffLine valid{staff.line, {staff.fields.front()}};
    const std::string& name = staff.fields.front();
    if (name.size() > kNameBytes) {
        m_problems.push_back(
            {CsvImportProblem::Kind::LongName, staff.line, name, name.size(), kNameBytes});
        valid.fields.front().clear();
    }
    const std::size_t days = staff.fields.size() - 1;
    const auto monthDays = static_cast<std::size_t>(m_month.days);
    if (days > monthDays)
        m_problems.push_back(
            {CsvImportProblem::Kind::TooManyDays, staff.line, "", days, monthDays});
    // Days past the month are not taken, so their codes do not join the duty table either.
    for (std::size_t day = 1; day <= std::min(days, monthDays); ++day) {
        const std::string& code = staff.fields[day];
        valid.fields.push_back(CheckCode(code, staff.line) ? code : "");
    }
    return valid;
}

bool RosterCsvImport::CheckCode(const std::string& code, int line) {
    using Kind = CsvImportProblem::Kind;
    if (code.empty() || std::ranges::find(m_knownCodes, code) != m_knownCodes.end())
        return true;
    if (m_base) {
        m_problems.push_back({Kind::UnknownCode, line, code});
        return false;
    }
    if (code.size() > kCodeBytes) {
        m_problems.push_back({Kind::LongCode, line, code, code.size(), kCodeBytes});
        return false;
    }
    if (m_knownCodes.size() < kDutyEntries) {
        m_knownCodes.push_back(code);
        return true;
    }
    // Told once: every further new code is the same problem.
    if (std::ranges::none_of(m_problems, [](const CsvImportProblem& problem) {
            return problem.kind == Kind::TooManyCodes;
        }))
        m_problems.push_back({Kind::TooManyCodes, line, "", 0, kDutyEntries});
    return false;
}

void RosterCsvImport::StoreValid(RosterRecord& record) const {
    if (m_base) {
        record = *m_base;
    } else {
        std::memset(&record, 0, sizeof record);
        record.version = kRecordVersion;
        StoreFoundCodes(record);
    }
    if (!m_base || MonthOfRecord(*m_base) != m_month)
        StoreMonth(m_month, record);
    for (StaffRow& row : record.staff) {
        std::memset(row.name, 0, sizeof row.name);
        std::memset(row.dayCode, 0, sizeof row.dayCode);
    }
    for (std::size_t i = 0; i < m_validLines.size(); ++i) {
        StaffRow& row = record.staff[i];
        const std::vector<std::string>& fields = m_validLines[i].fields;
        StoreFieldText(row.name, fields.front());
        for (std::size_t day = 1; day < fields.size(); ++day)
            StoreFieldText(row.dayCode[day - 1], DayCodeText(fields[day]));
    }
}

void RosterCsvImport::StoreFoundCodes(RosterRecord& record) const {
    for (std::size_t entry = 0; entry < m_knownCodes.size(); ++entry)
        StoreFieldText(record.duty.abbrev[entry], m_knownCodes[entry]);
}
