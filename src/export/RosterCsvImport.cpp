#include "export/RosterCsvImport.h"

#include "export/CsvText.h"
#include "export/RosterCsv.h"
#include "platform/SjisText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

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

bool IsBlank(const csv::Row& row) {
    return std::ranges::all_of(row, [](const std::string& field) { return field.empty(); });
}

std::string Quoted(const std::string& sjisText) {
    return "\"" + sjis::ToUtf8(sjisText) + "\"";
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
    }
    return {};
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

// The rows between the header and the counts, blank ones left out, up to the row that broken
// quoting garbles.
std::vector<RosterCsvImport::StaffLine> RosterCsvImport::StaffLines(std::string_view fileBytes) {
    const std::string text = SjisTextOfFile(fileBytes);
    const csv::ParseResult table = csv::Parse(text, csv::GuessSeparator(text));
    for (int line : table.brokenQuotingLines)
        m_problems.push_back({CsvImportProblem::Kind::BrokenQuoting, line});
    const int firstBroken = table.brokenQuotingLines.empty()
                                ? std::numeric_limits<int>::max()
                                : *std::ranges::min_element(table.brokenQuotingLines);
    const std::string header = sjis::FromUtf8(kCsvNameHeader);
    const std::string countsMark = sjis::FromUtf8(kCsvCountsMark);
    std::vector<StaffLine> lines;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const csv::Row& row = table.rows[i];
        // A row is whole when the next one starts no later than the broken line.
        const bool whole = i + 1 < table.rows.size()
                               ? table.rowLines[i + 1] <= firstBroken
                               : firstBroken == std::numeric_limits<int>::max();
        if (!whole || row.front() == countsMark)
            break;
        if ((i == 0 && row.front() == header) || IsBlank(row))
            continue;
        lines.push_back({table.rowLines[i], row});
    }
    return lines;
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
