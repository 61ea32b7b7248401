/*
 * Writes the roster's exports as files and reads a file to import, reporting each failure as a
 * FileError that holds the path the user named and a reason from SaveFailureReason or
 * OpenFailureReason. CSV text and each calendar go to disk through one CDiskFile::WriteWhole call
 * apiece. The workbook is first built in a temporary file by the spreadsheet writer, read back,
 * and then written the same way to its real path. Calendars need their folder made first, and
 * writing them stops at the first file that fails.
 */
#include "export/RosterExportFiles.h"

#include "export/RosterIcs.h"
#include "export/RosterXlsx.h"
#include "platform/CDiskFile.h"
#include "platform/FileErrorText.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

// 1 << 20 is 1,048,576 bytes, passed to ReadWhole as the import's byte limit.
constexpr std::uint64_t kMaxImportBytes = 1 << 20;

bool WriteWhole(const std::string& path, const std::string& bytes, FileError& error) {
    int code = 0;
    if (CDiskFile::WriteWhole(path, bytes, code))
        return true;
    // error is written only on failure; on success it keeps whatever the caller passed.
    error = {path, SaveFailureReason(code)};
    return false;
}

// Now in UTC, as a calendar's DTSTAMP is written.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[20];
    // The stamp has 16 characters, for example 20240305T091500Z, so the 20-byte buffer holds it
    // and its terminator; gmtime_r gives UTC whatever the machine's zone is.
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

// A file of the system's temporary folder, removed with the object.
class TemporaryFile {
public:
    TemporaryFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vkt-XXXXXX").string();
        // mkstemp replaces the trailing XXXXXX in place and creates the file, so the pattern must
        // be a writable buffer, which data() of a non-const string is.
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            return;
        ::close(fd);
        m_path = pattern;
    }
    ~TemporaryFile() {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// A file where the folder should be is in the way, not missing.
int FolderFailure(const std::string& folder, const std::error_code& made) {
    // The probe has its own error code, so a failing probe does not replace the reason; when the
    // path is absent or the probe fails, create_directories' own code is kept.
    std::error_code ignored;
    const std::filesystem::file_status found = std::filesystem::status(folder, ignored);
    return std::filesystem::exists(found) && !std::filesystem::is_directory(found) ? kNotAFolder
                                                                                   : made.value();
}

} // namespace

bool WriteCsvFile(const std::string& path, const RosterRecord& record, const RosterPlan& plan,
                  const RosterMonth& month, CsvEncoding encoding, FileError& error) {
    return WriteWhole(path, RosterCsvText(record, plan, month, encoding), error);
}

// The workbook's writer writes in place, so it writes a temporary that then goes whole.
bool WriteXlsxFile(const std::string& path, const RosterRecord& record, const RosterMonth& month,
                   FileError& error) {
    // The temporary is unlinked when this function returns, on success and on failure alike.
    const TemporaryFile temporary;
    std::string writerError;
    // The writer's own message names the temporary; its errno tells the user more (a full disk).
    errno = 0;
    if (temporary.Path().empty() ||
        !WriteRosterXlsx(temporary.Path(), record, month, writerError)) {
        error = {path, SaveFailureReason(errno != 0 ? errno : EIO)};
        return false;
    }
    int code = 0;
    const std::optional<std::string> bytes =
        CDiskFile::ReadWhole(temporary.Path(), UINT64_MAX, code);
    if (!bytes) {
        error = {path, SaveFailureReason(code)};
        return false;
    }
    return WriteWhole(path, *bytes, error);
}

bool WriteCalendarFiles(const std::string& folder, const RosterRecord& record,
                        const RosterPlan& plan, const RosterMonth& month, FileError& error) {
    std::error_code made;
    // create_directories reports no error when the folder already exists, so made is set only on a
    // real failure.
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = {folder, SaveFailureReason(FolderFailure(folder, made))};
        return false;
    }
    // One UtcStamp serves the whole batch, so every calendar of this export carries the same
    // DTSTAMP and SEQUENCE.
    for (const StaffCalendar& calendar : RosterCalendars(record, plan, month, UtcStamp())) {
        // WriteWhole has already filled error with the failing file's path, and the calendars
        // written before it stay on disk.
        if (!WriteWhole(folder + "/" + calendar.fileName, calendar.text, error))
            return false;
    }
    return true;
}

std::optional<std::string> ReadImportFile(const std::string& path, FileError& error) {
    int code = 0;
    std::optional<std::string> bytes = CDiskFile::ReadWhole(path, kMaxImportBytes, code);
    if (!bytes)
        error = {path, OpenFailureReason(code)};
    return bytes;
}
