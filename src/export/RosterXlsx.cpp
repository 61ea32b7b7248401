/*
 * Lays out one month of the roster as a single libxlsxwriter worksheet. The sheet has a bold title
 * in A1, a header row of day headings and duty codes, one row for each named staff member and,
 * after a blank row, one count row for each code. Column 0 holds names, columns 1 to the month's
 * day count hold codes, and the totals columns start at days + 1. SheetWriter makes every format
 * and the UTF-8 list of codes in its constructor, and Write fills the sheet. WriteRosterXlsx then
 * closes the workbook, which is when the file is written.
 */
#include "export/RosterXlsx.h"

#include "doc/RosterRules.h"
#include "export/RosterCsv.h"
#include "plan/CDutyCodeIndex.h"
#include "platform/SjisText.h"

#include <algorithm>
#include <array>
#include <vector>
#include <xlsxwriter.h>

namespace {

// Colours are 0xRRGGBB: this one fills Saturday cells, and kSundayColour fills Sundays and
// holidays.
constexpr lxw_color_t kSaturdayColour = 0xCCFFCC;
constexpr lxw_color_t kSundayColour = 0xFFCCCC;
constexpr std::uint8_t kA4Paper = 9;
// Sheet rows count from 0: row 0 holds the title, row 1 the headings, and staff start at row 2.
constexpr lxw_row_t kHeaderRow = 1;
constexpr lxw_row_t kFirstStaffRow = 2;

// A formula that counts the cells of range holding exactly the code. COUNTIF would read a
// code such as "<5" or "=" as a comparison, "*" as a wildcard, and "a" as "A"; EXACT compares
// the text as it is.
std::string CountFormula(const std::string& range, const std::string& utf8Code) {
    std::string literal;
    for (char c : utf8Code)
        literal += c == '"' ? std::string("\"\"") : std::string(1, c);
    // EXACT gives TRUE or FALSE for each cell, the double minus turns these into 1 or 0, and
    // SUMPRODUCT adds them, for example =SUMPRODUCT(--EXACT(B3:AF3,"D")).
    return "=SUMPRODUCT(--EXACT(" + range + ",\"" + literal + "\"))";
}

std::string Cell(lxw_row_t row, lxw_col_t col) {
    char name[LXW_MAX_CELL_NAME_LENGTH];
    // Row and column count from 0, so (0, 0) gives "A1" and (2, 31) gives "AF3".
    lxw_rowcol_to_cell(name, row, col);
    return name;
}

std::string Range(lxw_row_t firstRow, lxw_col_t firstCol, lxw_row_t lastRow, lxw_col_t lastCol) {
    return Cell(firstRow, firstCol) + ":" + Cell(lastRow, lastCol);
}

class SheetWriter {
public:
    SheetWriter(lxw_workbook* book, const RosterRecord& record, const RosterMonth& month)
        : m_book(book), m_record(record), m_month(month), m_types(DayTypesOfMonth(month)),
          m_index(record.duty) {
        // Unnamed rows are left out, so the sheet rows are packed: the i-th named record row goes
        // to sheet row kFirstStaffRow + i.
        for (int row = 0; row < kStaffRows; ++row) {
            if (!FieldText(record.staff[row].name).empty())
                m_rows.push_back(row);
        }
        // The header, the totals columns and the count rows all use this one order, so index i
        // stands for the same code everywhere.
        for (const DutyCode& code : m_index.Codes())
            m_codes.push_back(sjis::ToUtf8(code));
        // Formats are made once, one for each day type with and without the underline border,
        // because each workbook_add_format call adds another format to the workbook.
        for (int underline = 0; underline < 2; ++underline) {
            for (int type = 0; type < kDayTypes; ++type)
                m_dayFormats[underline][type] = DayFormat(static_cast<DayType>(type), underline);
        }
        m_centred = workbook_add_format(m_book);
        format_set_align(m_centred, LXW_ALIGN_CENTER);
    }

    void Write() {
        const std::string title =
            std::to_string(m_month.year) + "年" + std::to_string(m_month.month) + "月";
        // The sheet is named after the month, for example "2024年3月", and the title reads "勤務表
        // 2024年3月".
        m_sheet = workbook_add_worksheet(m_book, title.c_str());
        lxw_format* bold = workbook_add_format(m_book);
        format_set_bold(bold);
        format_set_font_size(bold, 14);
        worksheet_write_string(m_sheet, 0, 0, ("勤務表 " + title).c_str(), bold);
        WriteHeader();
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            WriteStaffRow(kFirstStaffRow + static_cast<lxw_row_t>(i), m_rows[i]);
        WriteCountRows();
        // Freezing at row 2 and column 1 keeps the title, the headings and the name column in
        // view.
        worksheet_freeze_panes(m_sheet, kFirstStaffRow, 1);
        worksheet_set_column(m_sheet, 0, 0, 12, nullptr);
        // Day and total columns alike: narrow, so a heading stands over its own number.
        worksheet_set_column(m_sheet, 1, TotalsColumn() + static_cast<lxw_col_t>(m_codes.size()), 5,
                             nullptr);
        worksheet_gridlines(m_sheet, LXW_SHOW_ALL_GRIDLINES);
        worksheet_set_landscape(m_sheet);
        worksheet_set_paper(m_sheet, kA4Paper);
        // One page wide and 0 pages tall; the 0 lets the height run to as many pages as needed.
        worksheet_fit_to_pages(m_sheet, 1, 0);
    }

private:
    lxw_format* DayFormat(DayType type, bool underline) {
        lxw_format* format = workbook_add_format(m_book);
        format_set_align(format, LXW_ALIGN_CENTER);
        if (type == DayType::Saturday)
            format_set_bg_color(format, kSaturdayColour);
        if (type == DayType::SundayOrHoliday)
            format_set_bg_color(format, kSundayColour);
        // Heavier than the printed grid, so a group line shows on paper.
        if (underline)
            format_set_bottom(format, LXW_BORDER_MEDIUM);
        return format;
    }

    // In a 31-day month the days fill columns 1 to 31 (B to AF), and the first total goes in
    // column 32 (AG).
    lxw_col_t TotalsColumn() const { return static_cast<lxw_col_t>(m_month.days + 1); }
    lxw_row_t LastStaffRow() const {
        return kFirstStaffRow + static_cast<lxw_row_t>(m_rows.size()) - 1;
    }

    void WriteHeader() {
        worksheet_write_string(m_sheet, kHeaderRow, 0, kCsvNameHeader, nullptr);
        for (int day = 1; day <= m_month.days; ++day)
            worksheet_write_string(m_sheet, kHeaderRow, static_cast<lxw_col_t>(day),
                                   DayHeading(m_month, day).c_str(),
                                   m_dayFormats[0][static_cast<int>(m_types[day - 1])]);
        for (std::size_t i = 0; i < m_codes.size(); ++i)
            worksheet_write_string(m_sheet, kHeaderRow, TotalsColumn() + static_cast<lxw_col_t>(i),
                                   m_codes[i].c_str(), m_centred);
    }

    // The formula with the count it gives stored as its value: a program that shows stored
    // values without recalculating shows the right numbers too.
    void WriteCount(lxw_row_t sheetRow, lxw_col_t col, const std::string& range, std::size_t code,
                    int count, lxw_format* format) {
        worksheet_write_formula_num(m_sheet, sheetRow, col,
                                    CountFormula(range, m_codes[code]).c_str(), format, count);
    }

    void WriteStaffRow(lxw_row_t sheetRow, int row) {
        const StaffRow& staff = m_record.staff[row];
        // Only the value 1 draws the underline; any other value draws none.
        const int underline = staff.underline == 1 ? 1 : 0;
        const auto& formats = m_dayFormats[underline];
        // The name uses the weekday format, so it shares the row's underline but takes no weekend
        // colour.
        worksheet_write_string(m_sheet, sheetRow, 0, sjis::ToUtf8(FieldText(staff.name)).c_str(),
                               formats[static_cast<int>(DayType::Weekday)]);
        // The tally is counted here alongside the formulas, so that each total's stored value
        // matches what its formula gives.
        std::vector<int> counts(m_codes.size());
        for (int day = 1; day <= m_month.days; ++day) {
            worksheet_write_string(m_sheet, sheetRow, static_cast<lxw_col_t>(day),
                                   sjis::ToUtf8(FieldText(staff.dayCode[day - 1])).c_str(),
                                   formats[static_cast<int>(m_types[day - 1])]);
            const int code = m_index.Find(staff.dayCode[day - 1]);
            // A code the index lacks (kNone) is written to its cell but counted in no column.
            if (code != CDutyCodeIndex::kNone)
                ++counts[static_cast<std::size_t>(code)];
        }
        // These are the row's day cells, for example B3:AF3 for sheet row 2 in a 31-day month.
        const std::string days = Range(sheetRow, 1, sheetRow, static_cast<lxw_col_t>(m_month.days));
        for (std::size_t i = 0; i < m_codes.size(); ++i)
            WriteCount(sheetRow, TotalsColumn() + static_cast<lxw_col_t>(i), days, i, counts[i],
                       formats[static_cast<int>(DayType::Weekday)]);
    }

    void WriteCountRows() {
        // One blank row is left between the last staff row and the first count row.
        const lxw_row_t first = LastStaffRow() + 2;
        for (std::size_t i = 0; i < m_codes.size(); ++i) {
            const lxw_row_t sheetRow = first + static_cast<lxw_row_t>(i);
            worksheet_write_string(m_sheet, sheetRow, 0, m_codes[i].c_str(), nullptr);
            for (int day = 1; day <= m_month.days; ++day) {
                const auto col = static_cast<lxw_col_t>(day);
                // Each count covers one day's column over all the staff rows; for example, with
                // ten named staff, day 1's range is B3:B12.
                WriteCount(sheetRow, col, Range(kFirstStaffRow, col, LastStaffRow(), col), i,
                           StaffOn(i, day), m_centred);
            }
        }
    }

    int StaffOn(std::size_t code, int day) const {
        // Only named rows are counted, which matches the packed range, and the lookup is the same
        // one that makes each person's tallies.
        return static_cast<int>(std::ranges::count_if(m_rows, [&](int row) {
            return m_index.Find(m_record.staff[row].dayCode[day - 1]) == static_cast<int>(code);
        }));
    }

    lxw_workbook* m_book;
    lxw_worksheet* m_sheet = nullptr;
    const RosterRecord& m_record;
    RosterMonth m_month;
    std::vector<DayType> m_types;
    CDutyCodeIndex m_index;           // the duty table's codes, each once, as the tallies count
    std::vector<int> m_rows;          // named record rows, from 0
    std::vector<std::string> m_codes; // m_index's codes in UTF-8
    std::array<std::array<lxw_format*, kDayTypes>, 2> m_dayFormats{};
    lxw_format* m_centred = nullptr;
};

} // namespace

bool WriteRosterXlsx(const std::string& path, const RosterRecord& record, const RosterMonth& month,
                     std::string& error) {
    lxw_workbook* book = workbook_new(path.c_str());
    // workbook_new returns null when the workbook cannot be created.
    if (!book) {
        error = "cannot create " + path;
        return false;
    }
    // The writer is a temporary and is gone before the close, while its formats stay owned by the
    // workbook.
    SheetWriter(book, record, month).Write();
    // The file is written at close, so disk errors show up here; close also frees the workbook,
    // whatever it returns.
    const lxw_error closed = workbook_close(book);
    if (closed == LXW_NO_ERROR)
        return true;
    error = "cannot write " + path + ": " + lxw_strerror(closed);
    return false;
}
