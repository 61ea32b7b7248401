#include "export/RosterCsvImport.h"

#include "export/CsvText.h"
#include "export/RosterCsv.h"
#include "platform/SjisText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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

std::string Line(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

std::string Quoted(const std::string& sjisText) {
    return "\"" + sjis::ToUtf8(sjisText) + "\"";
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

RosterCsvImport::RosterCsvImport(const RosterRecord* base, const RosterMonth& month)
    : m_base(base), m_month(month) {
    if (!base)
        return;
    for (const auto& abbrev : base->duty.abbrev) {
        if (!FieldText(abbrev).empty())
            m_knownCodes.push_back(FieldText(abbrev));
    }
}

std::vector<std::string> RosterCsvImport::Read(std::string_view fileBytes, RosterRecord& record) {
    const std::vector<StaffLine> lines = StaffLines(fileBytes);
    // Past broken quoting the fields are not what the user meant: only the quoting is told.
    if (m_errors.empty()) {
        if (lines.size() > kStaffRows)
            m_errors.push_back(std::to_string(lines.size()) + " staff rows, at most " +
                               std::to_string(kStaffRows));
        for (const StaffLine& staff : lines)
            CheckLine(staff);
    }
    if (m_errors.empty())
        Store(lines, record);
    return m_errors;
}

// The rows between the header and the counts, blank ones left out.
std::vector<RosterCsvImport::StaffLine> RosterCsvImport::StaffLines(std::string_view fileBytes) {
    const std::string text = SjisTextOfFile(fileBytes);
    const csv::ParseResult table = csv::Parse(text, csv::GuessSeparator(text));
    for (int line : table.brokenQuotingLines)
        m_errors.push_back(Line(line, "broken quoting"));
    const std::string header = sjis::FromUtf8(kCsvNameHeader);
    const std::string countsMark = sjis::FromUtf8(kCsvCountsMark);
    std::vector<StaffLine> lines;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const csv::Row& row = table.rows[i];
        if (row.front() == countsMark)
            break;
        if ((i == 0 && row.front() == header) || IsBlank(row))
            continue;
        lines.push_back({table.rowLines[i], row});
    }
    return lines;
}

void RosterCsvImport::CheckLine(const StaffLine& staff) {
    const std::string& name = staff.fields.front();
    if (name.size() > kNameBytes)
        m_errors.push_back(Line(staff.line, "the name " + Quoted(name) + " has " +
                                                std::to_string(name.size()) + " bytes, at most " +
                                                std::to_string(kNameBytes)));
    const auto days = static_cast<int>(staff.fields.size()) - 1;
    if (days > m_month.days)
        m_errors.push_back(Line(staff.line, std::to_string(days) + " days, the month has " +
                                                std::to_string(m_month.days)));
    for (std::size_t day = 1; day < staff.fields.size(); ++day)
        CheckCode(staff.fields[day], staff.line);
}

void RosterCsvImport::CheckCode(const std::string& code, int line) {
    if (code.empty() || std::ranges::find(m_knownCodes, code) != m_knownCodes.end())
        return;
    if (m_base) {
        m_errors.push_back(Line(line, "the code " + Quoted(code) + " is not in the duty table"));
        return;
    }
    if (code.size() > kCodeBytes) {
        m_errors.push_back(Line(line, "the code " + Quoted(code) + " has " +
                                          std::to_string(code.size()) + " bytes, at most " +
                                          std::to_string(kCodeBytes)));
        return;
    }
    m_knownCodes.push_back(code);
    if (m_knownCodes.size() == kDutyEntries + 1)
        m_errors.push_back(Line(line, "more than " + std::to_string(kDutyEntries) + " codes"));
}

void RosterCsvImport::Store(const std::vector<StaffLine>& lines, RosterRecord& record) const {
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
    for (std::size_t i = 0; i < lines.size(); ++i) {
        StaffRow& row = record.staff[i];
        StoreFieldText(row.name, lines[i].fields.front());
        for (std::size_t day = 1; day < lines[i].fields.size(); ++day)
            StoreFieldText(row.dayCode[day - 1], lines[i].fields[day]);
    }
}

void RosterCsvImport::StoreFoundCodes(RosterRecord& record) const {
    for (std::size_t entry = 0; entry < m_knownCodes.size(); ++entry)
        StoreFieldText(record.duty.abbrev[entry], m_knownCodes[entry]);
}
