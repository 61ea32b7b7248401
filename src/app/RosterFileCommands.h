#pragma once
// The command-line forms that read rosters and write other files: the next month's roster,
// CSV out and in, calendars, spreadsheets. They run before Qt starts, as the report does: exit
// status 0 when written, 1 when the file cannot be written, 2 on input that cannot be read; the
// reason on stderr.
#include "app/CCommandLineInfo.h"
#include "plan/RosterMonth.h"

#include <memory>
#include <optional>

class CZelDoc;

// The roster and its plan as written on disk, or nothing when the document complained (a
// missing file, a wrong size, another version, a damaged plan): a report or an export of
// another roster or plan than the one on disk would mislead. The complaint goes to stderr.
std::unique_ptr<CZelDoc> OpenRosterCleanly(const QString& path);

struct MonthRoster {
    std::unique_ptr<CZelDoc> doc;
    RosterMonth month;
};

// As OpenRosterCleanly, and nothing also when the roster names no month; said on stderr.
std::optional<MonthRoster> OpenMonthRoster(const QString& path);

// Refuses to write a roster where a file is already, or where its plan file would go: a slip
// on the command line must not replace a month's work. True when both are free.
bool RosterPathIsFree(const QString& path);

int WriteNextMonthRoster(const CCommandLineInfo& commandLine);
int WriteCsvExport(const CCommandLineInfo& commandLine);
int WriteCsvImport(const CCommandLineInfo& commandLine);
int WriteIcsExport(const CCommandLineInfo& commandLine);
int WriteXlsxExport(const CCommandLineInfo& commandLine);
