/*
 * Runs the command-line forms that read a roster and write another file. OpenRosterCleanly catches
 * every message box raised while the document opens and rejects the roster if there was any.
 * OpenMonthRoster adds the roster's month, and RosterPathIsFree guards each roster output. Each
 * Write function turns these steps into status 0, 1 or 2, and every complaint goes to stderr
 * behind "vkt: ".
 */
#include "app/RosterFileCommands.h"

#include "doc/CDateUtil.h"
#include "doc/CZelDoc.h"
#include "export/RosterCsvImport.h"
#include "export/RosterExportFiles.h"
#include "plan/NextMonth.h"
#include "plan/PlanFile.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText.h"

#include <QFile>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

void Complain(const std::string& utf8Text) {
    std::fprintf(stderr, "vkt: %s\n", utf8Text.c_str());
}

std::optional<RosterMonth> MonthOf(const CZelDoc& doc, const QString& path) {
    std::optional<RosterMonth> month = MonthOfRecord(doc.m_record);
    if (!month)
        Complain(LocalPath(path) + " names no month (a new roster's date is empty): choose its "
                                   "month in the editor and save it");
    return month;
}

// Returns the write's result unchanged and complains with the error's path and reason only on
// failure.
bool Written(bool written, const FileError& error) {
    if (!written)
        Complain("cannot write " + error.path + ": " + error.reason);
    return written;
}

std::optional<std::string> ReadFile(const QString& path) {
    FileError error;
    std::optional<std::string> bytes = ReadImportFile(LocalPath(path), error);
    if (!bytes)
        Complain("cannot read " + error.path + ": " + error.reason);
    return bytes;
}

// The month of --month, else the base's.
std::optional<RosterMonth> ImportMonth(const CCommandLineInfo& commandLine, const CZelDoc* base) {
    // m_nYear 0 means no --month was given, so the month comes from the base roster.
    if (commandLine.m_nYear == 0)
        return MonthOf(*base, commandLine.m_strBaseName);
    // The day count comes from CDateUtil, so the month's length does not depend on the base
    // roster.
    return RosterMonth{commandLine.m_nYear, commandLine.m_nMonth,
                       CDateUtil().GetDaysInMonth(commandLine.m_nYear, commandLine.m_nMonth)};
}

} // namespace

std::unique_ptr<CZelDoc> OpenRosterCleanly(const QString& path) {
    bool complained = false;
    MessageBoxHandler previous;
    // The lambda holds previous by reference. It receives the old handler when
    // SetMessageBoxHandler returns, before OnOpenDocument can raise any message. Each complaint is
    // still forwarded, so its text is shown as well.
    previous = SetMessageBoxHandler([&](const std::string& text, UINT type) {
        complained = true;
        return previous(text, type);
    });
    auto doc = std::make_unique<CZelDoc>();
    const bool opened = doc->OnOpenDocument(LocalPath(path));
    // The old handler is restored whatever the outcome, so later messages are not counted against
    // this open.
    SetMessageBoxHandler(std::move(previous));
    // A document that opened but complained along the way is discarded as well.
    if (opened && !complained)
        return doc;
    Complain("cannot read " + LocalPath(path));
    return nullptr;
}

std::optional<MonthRoster> OpenMonthRoster(const QString& path) {
    std::unique_ptr<CZelDoc> doc = OpenRosterCleanly(path);
    // A roster that failed to open never reaches MonthOf, so only the read failure is reported.
    const std::optional<RosterMonth> month = doc ? MonthOf(*doc, path) : std::nullopt;
    if (!month)
        return std::nullopt;
    return MonthRoster{std::move(doc), *month};
}

bool RosterPathIsFree(const QString& path) {
    // Both the roster name and the plan file that PlanPathFor puts beside it must be free. For
    // example, a free roster name whose plan name is taken still refuses.
    for (const std::string& taken : {LocalPath(path), PlanPathFor(LocalPath(path))}) {
        struct stat info {};
        // lstat: a link, even one that leads nowhere, is a name already taken.
        if (::lstat(taken.c_str(), &info) == 0) {
            Complain(taken + " exists already; nothing written");
            return false;
        }
    }
    return true;
}

int WriteNextMonthRoster(const CCommandLineInfo& commandLine) {
    const std::optional<MonthRoster> roster = OpenMonthRoster(commandLine.m_strFileName);
    if (!roster)
        return 2;
    // The last month a roster can be dated has no successor, so this input-side failure gives 2.
    if (!HasNextMonth(roster->month)) {
        Complain(LocalPath(commandLine.m_strFileName) +
                 " is of the last month a roster can be dated; there is no next month");
        return 2;
    }
    // The output is checked only after the input is known to be good, so a bad input gives 2 even
    // when the output name is also taken.
    if (!RosterPathIsFree(commandLine.m_strOutputName))
        return 1;
    auto next = std::make_unique<CZelDoc>();
    const RosterRecord& record = roster->doc->m_record;
    MakeNextMonthRecord(record, roster->month, next->m_record);
    // The plan of the next month is derived from the old record and the old plan together, while
    // the new record has no plan of its own yet.
    next->m_plan = MakeNextMonthPlan(record, roster->doc->m_plan, roster->month);
    return next->OnSaveDocument(LocalPath(commandLine.m_strOutputName)) ? 0 : 1;
}

int WriteCsvExport(const CCommandLineInfo& commandLine) {
    const std::optional<MonthRoster> roster = OpenMonthRoster(commandLine.m_strFileName);
    if (!roster)
        return 2;
    // Exports do not go through RosterPathIsFree. Only the forms that write a roster refuse an
    // existing name.
    const CsvEncoding encoding = commandLine.m_bCp932 ? CsvEncoding::Cp932 : CsvEncoding::Utf8;
    FileError error;
    return Written(WriteCsvFile(LocalPath(commandLine.m_strOutputName), roster->doc->m_record,
                                roster->doc->m_plan, roster->month, encoding, error),
                   error)
               ? 0
               : 1;
}

int WriteCsvImport(const CCommandLineInfo& commandLine) {
    std::unique_ptr<CZelDoc> base;
    // A base roster is optional, but one that is named and fails to open ends the import with 2.
    if (!commandLine.m_strBaseName.isEmpty() && !(base = OpenRosterCleanly(commandLine.m_strBaseName)))
        return 2;
    const std::optional<std::string> bytes = ReadFile(commandLine.m_strFileName);
    const std::optional<RosterMonth> month = ImportMonth(commandLine, base.get());
    // Both the file read and the month lookup have run by now, so either or both complaints appear
    // before the single return.
    if (!bytes || !month)
        return 2;
    auto doc = std::make_unique<CZelDoc>();
    RosterCsvImport import(base ? &base->m_record : nullptr, *month);
    // An empty list of problems means the CSV was read into the new record. Each problem is
    // printed on its own indented line.
    const std::vector<std::string> problems = import.Read(*bytes, doc->m_record);
    if (!problems.empty()) {
        std::string text = "cannot import " + LocalPath(commandLine.m_strFileName) + ":";
        for (const std::string& problem : problems)
            text += "\n  " + problem;
        Complain(text);
        return 2;
    }
    // The output is checked only after the import succeeded, in the same order as
    // WriteNextMonthRoster.
    if (!RosterPathIsFree(commandLine.m_strOutputName))
        return 1;
    return doc->OnSaveDocument(LocalPath(commandLine.m_strOutputName)) ? 0 : 1;
}

int WriteIcsExport(const CCommandLineInfo& commandLine) {
    const std::optional<MonthRoster> roster = OpenMonthRoster(commandLine.m_strFileName);
    if (!roster)
        return 2;
    FileError error;
    return Written(WriteCalendarFiles(LocalPath(commandLine.m_strOutputName),
                                      roster->doc->m_record, roster->doc->m_plan, roster->month,
                                      error),
                   error)
               ? 0
               : 1;
}

int WriteXlsxExport(const CCommandLineInfo& commandLine) {
    const std::optional<MonthRoster> roster = OpenMonthRoster(commandLine.m_strFileName);
    if (!roster)
        return 2;
    FileError error;
    // As in the menu's export, the spreadsheet is written without the plan.
    return Written(WriteXlsxFile(LocalPath(commandLine.m_strOutputName), roster->doc->m_record,
                                 roster->month, error),
                   error)
               ? 0
               : 1;
}
