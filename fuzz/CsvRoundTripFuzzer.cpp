// A roster of any names and codes written as CSV and read back with itself as the base: the
// same roster, byte for byte, in Shift-JIS always and in UTF-8 whenever its texts have a UTF-8
// form that converts back to them. The input is split on NUL: a name, then the month's 31
// codes, then the next name; empty names are left out as the export leaves them.
#include "FuzzCheck.h"
#include "export/RosterCsv.h"
#include "export/RosterCsvImport.h"
#include "plan/CDutyCodeIndex.h"
#include "platform/SjisText.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr RosterMonth kJanuary2027 = {2027, 1, 31};

// The roster the input spells; false when its codes do not fit one duty table.
bool BuildRoster(std::string_view input, RosterRecord& record) {
    std::memset(&record, 0, sizeof record);
    record.version = kRecordVersion;
    StoreFieldText(record.dateText, "07EB0101");
    int row = 0;
    int field = 0;
    int entries = 0;
    std::size_t at = 0;
    while (at <= input.size() && row < kStaffRows) {
        const std::size_t end = std::min(input.find('\0', at), input.size());
        const std::string_view text = input.substr(at, end - at);
        at = end + 1;
        StaffRow& staff = record.staff[row];
        if (field == 0) {
            StoreFieldText(staff.name, text);
            field = FieldText(staff.name).empty() ? 0 : 1;
            continue;
        }
        // A code of only spaces is none, as the editor and the import store it.
        if (DayCodeText(StoreFieldText(staff.dayCode[field - 1], text)).empty())
            StoreFieldText(staff.dayCode[field - 1], "");
        const std::string code = FieldText(staff.dayCode[field - 1]);
        if (!code.empty() && CDutyCodeIndex(record.duty).Find(code) == CDutyCodeIndex::kNone) {
            if (entries == kDutyEntries)
                return false;
            StoreFieldText(record.duty.abbrev[entries++], code);
        }
        field = field == kJanuary2027.days ? 0 : field + 1;
        row += field == 0 ? 1 : 0;
    }
    return true;
}

bool ConvertsBack(const std::string& sjisText) {
    return sjis::FromUtf8(sjis::ToUtf8(sjisText)) == sjisText;
}

bool EveryTextConvertsBack(const RosterRecord& record) {
    for (const StaffRow& staff : record.staff) {
        if (!ConvertsBack(FieldText(staff.name)))
            return false;
        for (const auto& code : staff.dayCode) {
            if (!ConvertsBack(FieldText(code)))
                return false;
        }
    }
    return true;
}

void CheckRoundTrip(const RosterRecord& record, CsvEncoding encoding) {
    const std::string text = RosterCsvText(record, {}, kJanuary2027, encoding);
    auto back = std::make_unique<RosterRecord>();
    const std::vector<CsvImportProblem> problems =
        RosterCsvImport(&record, kJanuary2027).Check(text);
    // Shift-JIS bytes can spell Japanese in UTF-8 by chance: such a file is refused whole.
    if (encoding == CsvEncoding::Cp932 && problems.size() == 1 &&
        problems.front().kind == CsvImportProblem::Kind::MixedEncoding)
        return;
    FUZZ_CHECK(RosterCsvImport(&record, kJanuary2027).Read(text, *back).empty());
    FUZZ_CHECK(std::memcmp(back.get(), &record, sizeof record) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto record = std::make_unique<RosterRecord>();
    if (!BuildRoster(std::string_view(reinterpret_cast<const char*>(data), size), *record))
        return 0;
    CheckRoundTrip(*record, CsvEncoding::Cp932);
    if (EveryTextConvertsBack(*record))
        CheckRoundTrip(*record, CsvEncoding::Utf8);
    return 0;
}
