#include "app/RosterFileCommands.h"

#include "doc/CDateUtil.h"
#include "doc/CZelDoc.h"
#include "export/RosterCsv.h"
#include "export/RosterCsvImport.h"
#include "export/RosterIcs.h"
#include "export/RosterXlsx.h"
#include "plan/NextMonth.h"
#include "platform/CDiskFile.h"
#include "platform/FileErrorText.h"
#include "platform/MessageBox.h"
#include "platform/SjisText.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace {

void Complain(const std::string& utf8Text) {
    std::fprintf(stderr, "vkt: %s\n", utf8Text.c_str());
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::optional<RosterMonth> MonthOf(const CZelDoc& doc, const QString& path) {
    std::optional<RosterMonth> month = MonthOfRecord(doc.m_record);
    if (!month)
        Complain(LocalPath(path) + " names no month (a new roster's date is empty): choose its "
                                   "month in the editor and save it");
    return month;
}

bool WriteFile(const QString& path, const std::string& bytes) {
    CDiskFile file;
    if (file.OpenForWriting(LocalPath(path)) && file.Write(bytes.data(), bytes.size()) &&
        file.Commit())
        return true;
    Complain("cannot write " + LocalPath(path) + ": " + SaveFailureReason(file.Error()));
    return false;
}

std::optional<std::string> ReadFile(const QString& path) {
    CDiskFile file;
    if (!file.OpenForReading(LocalPath(path))) {
        Complain("cannot read " + LocalPath(path) + ": " + OpenFailureReason(file.Error()));
        return std::nullopt;
    }
    std::string bytes(file.GetLength(), '\0');
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        Complain("cannot read " + LocalPath(path));
        return std::nullopt;
    }
    return bytes;
}

// The month of --month, else the base's.
std::optional<RosterMonth> ImportMonth(const CCommandLineInfo& commandLine, const CZelDoc* base) {
    if (commandLine.m_nYear == 0)
        return MonthOf(*base, commandLine.m_strBaseName);
    return RosterMonth{commandLine.m_nYear, commandLine.m_nMonth,
                       CDateUtil().GetDaysInMonth(commandLine.m_nYear, commandLine.m_nMonth)};
}

// Now in UTC, as a calendar's DTSTAMP is written.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[20];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

bool MakeFolder(const QString& path) {
    std::error_code error;
    std::filesystem::create_directories(LocalPath(path), error);
    if (!error)
        return true;
    Complain("cannot make " + LocalPath(path) + ": " + error.message());
    return false;
}

} // namespace

std::unique_ptr<CZelDoc> OpenRosterCleanly(const QString& path) {
    bool complained = false;
    MessageBoxHandler previous;
    previous = SetMessageBoxHandler([&](const std::string& text, UINT type) {
        complained = true;
        return previous(text, type);
    });
    auto doc = std::make_unique<CZelDoc>();
    const bool opened = doc->OnOpenDocument(LocalPath(path));
    SetMessageBoxHandler(std::move(previous));
    if (opened && !complained)
        return doc;
    Complain("cannot read " + LocalPath(path));
    return nullptr;
}

std::optional<MonthRoster> OpenMonthRoster(const QString& path) {
    std::unique_ptr<CZelDoc> doc = OpenRosterCleanly(path);
    const std::optional<RosterMonth> month = doc ? MonthOf(*doc, path) : std::nullopt;
    if (!month)
        return std::nullopt;
    return MonthRoster{std::move(doc), *month};
}

bool RosterPathIsFree(const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    Complain(LocalPath(path) + " exists already; nothing written");
    return false;
}

int WriteNextMonthRoster(const CCommandLineInfo& commandLine) {
    const std::optional<MonthRoster> roster = OpenMonthRoster(commandLine.m_strFileName);
    if (!roster)
        return 2;
    if (!RosterPathIsFree(commandLine.m_strOutputName))
        return 1;
    auto next = std::make_unique<CZelDoc>();
    const RosterRecord& record = roster->doc->m_record;
    MakeNextMonthRecord(record, roster->month, next->m_record);
    next->m_plan = MakeNextMonthPlan(record, roster->doc->m_plan, roster->month);
    return next->OnSaveDocument(LocalPath(commandLine.m_strOutputName)) ? 0 : 1;
}

int WriteCsvExport(const CCommandLineInfo& commandLine) {
    const std::optional<MonthRoster> roster = OpenMonthRoster(commandLine.m_strFileName);
    if (!roster)
        return 2;
    const CsvEncoding encoding = commandLine.m_bCp932 ? CsvEncoding::Cp932 : CsvEncoding::Utf8;
    return WriteFile(
               commandLine.m_strOutputName,
               RosterCsvText(roster->doc->m_record, roster->doc->m_plan, roster->month, encoding))
               ? 0
               : 1;
}

int WriteCsvImport(const CCommandLineInfo& commandLine) {
    std::unique_ptr<CZelDoc> base;
    if (!commandLine.m_strBaseName.isEmpty() && !(base = OpenRosterCleanly(commandLine.m_strBaseName)))
        return 2;
    const std::optional<std::string> bytes = ReadFile(commandLine.m_strFileName);
    const std::optional<RosterMonth> month = ImportMonth(commandLine, base.get());
    if (!bytes || !month)
        return 2;
    auto doc = std::make_unique<CZelDoc>();
    RosterCsvImport import(base ? &base->m_record : nullptr, *month);
    const std::vector<std::string> problems = import.Read(*bytes, doc->m_record);
    if (!problems.empty()) {
        std::string text = "cannot import " + LocalPath(commandLine.m_strFileName) + ":";
        for (const std::string& problem : problems)
            text += "\n  " + problem;
        Complain(text);
        return 2;
    }
    if (!RosterPathIsFree(commandLine.m_strOutputName))
        return 1;
    return doc->OnSaveDocument(LocalPath(commandLine.m_strOutputName)) ? 0 : 1;
}

int WriteIcsExport(const CCommandLineInfo& commandLine) {
    const std::optional<MonthRoster> roster = OpenMonthRoster(commandLine.m_strFileName);
    if (!roster)
        return 2;
    if (!MakeFolder(commandLine.m_strOutputName))
        return 1;
    for (const StaffCalendar& calendar :
         RosterCalendars(roster->doc->m_record, roster->doc->m_plan, roster->month, UtcStamp())) {
        const QString path = commandLine.m_strOutputName + QLatin1Char('/') +
                             QString::fromStdString(calendar.fileName);
        if (!WriteFile(path, calendar.text))
            return 1;
    }
    return 0;
}

int WriteXlsxExport(const CCommandLineInfo& commandLine) {
    const std::optional<MonthRoster> roster = OpenMonthRoster(commandLine.m_strFileName);
    if (!roster)
        return 2;
    std::string error;
    if (WriteRosterXlsx(LocalPath(commandLine.m_strOutputName), roster->doc->m_record,
                        roster->month, error))
        return 0;
    Complain(error);
    return 1;
}
