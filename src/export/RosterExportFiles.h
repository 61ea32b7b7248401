#pragma once
// The exports as files on disk and the table an import reads, for the command line and the
// editor's File menu alike. Every file is written whole to a temporary and then renamed over
// the old one, so a failed export never leaves a cut file where a good one was.
#include "export/RosterCsv.h"

#include <optional>
#include <string>

// The file that could not be written or read, and why, in UTF-8 as the user is told.
struct FileError {
    std::string path;
    std::string reason;
};

bool WriteCsvFile(const std::string& path, const RosterRecord& record, const RosterPlan& plan,
                  const RosterMonth& month, CsvEncoding encoding, FileError& error);
bool WriteXlsxFile(const std::string& path, const RosterRecord& record, const RosterMonth& month,
                   FileError& error);
// One calendar a named staff member in folder, which is made when missing. A failure stops at
// the file that failed; the calendars written before it are whole.
bool WriteCalendarFiles(const std::string& folder, const RosterRecord& record,
                        const RosterPlan& plan, const RosterMonth& month, FileError& error);
// The bytes of a CSV or TSV file to import; a roster's table is small, so a file of more than
// a mebibyte is refused as not one.
std::optional<std::string> ReadImportFile(const std::string& path, FileError& error);
