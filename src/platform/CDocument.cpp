/*
 * Drives opening and saving a document through the derived class's Serialize, and keeps a size and
 * hash of the file's bytes so a later check can tell whether another writer changed the file. Open
 * reads through a CDiskFile and records the path and that digest only after Serialize accepts the
 * load. Save first writes and finishes the main file and every companion file, then replaces the
 * companions, then the main file. Only after all of those succeed does it record the path and
 * digest and clear the modified flag. Each failure is shown in a Shift-JIS message box and returns
 * FALSE.
 */
#include "platform/CDocument.h"

#include "platform/CDiskFile.h"
#include "platform/FileErrorText.h"
#include "platform/MessageBox.h"
#include "platform/SjisText.h"

#include <cerrno>
#include <cstdint>
#include <memory>

namespace {

// Joins the path, the Japanese verb phrase and the reason into two lines, and converts the UTF-8
// result to Shift-JIS for VktMessageBox.
void ReportFileError(const std::string& path, const char* what, const std::string& reason) {
    const std::string text = path + what + "\n" + reason;
    VktMessageBox(sjis::FromUtf8(text), MB_OK | MB_ICONEXCLAMATION);
}

// Returns FALSE so that a save step can report its error and fail in a single return statement.
BOOL ReportSaveError(const std::string& path, int error) {
    ReportFileError(path, " に保存できません。", SaveFailureReason(error));
    return FALSE;
}

} // namespace

BOOL CDocument::OnNewDocument() {
    SetPathName({});
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& path) {
    CDiskFile file;
    if (!file.OpenForReading(path)) {
        ReportFileError(path, " を開けません。", OpenFailureReason(file.Error()));
        return FALSE;
    }
    CArchive ar(file, CArchive::load);
    if (!Serialize(ar))
        return FALSE;
    // The path and digest are recorded only after Serialize accepts the load, so a refused file
    // leaves the previous name and digest in place.
    m_strPathName = path;
    m_fileContent = ContentOf(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const std::string& path) {
    CDiskFile file;
    // The main file is written and finished here but not yet replaced; Finish must also succeed
    // before any companion is touched.
    bool written = file.OpenForWriting(path, FileKind::Roster);
    if (written) {
        CArchive ar(file, CArchive::store);
        written = Serialize(ar) && file.Finish();
    }
    if (!written)
        return ReportSaveError(path, file.Error());
    // Each companion's CDiskFile stays alive in this vector so the replace pass below can reach
    // every written file; unique_ptr keeps each object at a fixed address while the vector grows,
    // which keeps the reference `beside` valid.
    std::vector<std::unique_ptr<CDiskFile>> companions;
    for (const CompanionFile& companion : CompanionFiles(path)) {
        CDiskFile& beside = *companions.emplace_back(std::make_unique<CDiskFile>());
        if (!beside.OpenForWriting(companion.path, companion.kind) ||
            !beside.Write(companion.bytes.data(), companion.bytes.size()) || !beside.Finish())
            return ReportSaveError(companion.path, beside.Error());
    }
    // Companions are replaced only after all of them are written, and before the main file; a
    // failure here returns before the main file is replaced.
    for (const std::unique_ptr<CDiskFile>& beside : companions) {
        if (!beside->Replace())
            return ReportSaveError(beside->TargetPath(), beside->Error());
    }
    if (!file.Replace())
        return ReportSaveError(path, file.Error());
    m_strPathName = path;
    m_fileContent = ContentOf(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

// A new document, or one named by SetPathName, has no recorded digest, so there is nothing to
// compare and the answer is false.
bool CDocument::FileChangedOnDisk() const {
    if (!m_fileContent)
        return false;
    // A file that is gone or cannot be read holds nothing a save would lose.
    const std::optional<FileContent> now = ContentOf(m_strPathName);
    return now && *now != *m_fileContent;
}

// A document's file is small; a larger one is another file and certainly changed.
std::optional<CDocument::FileContent> CDocument::ContentOf(const std::string& path) {
    // 1 << 20 is one mebibyte; ReadWhole is given this as its cap.
    constexpr std::uint64_t kMaxBytes = 1 << 20;
    int error = 0;
    const std::optional<std::string> bytes = CDiskFile::ReadWhole(path, kMaxBytes, error);
    if (!bytes)
        return error == EFBIG ? std::optional<FileContent>(FileContent{SIZE_MAX, 0}) : std::nullopt;
    return FileContent{bytes->size(), std::hash<std::string>{}(*bytes)};
}

// The handler runs on every call, including clears and repeated sets of the same value.
void CDocument::SetModifiedFlag(BOOL bModified) {
    m_bModified = bModified;
    if (m_changeHandler)
        m_changeHandler();
}

std::string CDocument::GetTitle() const {
    // Only '/' separates folders; a path with none is returned whole, and an empty path gives an
    // empty title.
    const std::size_t slash = m_strPathName.find_last_of('/');
    return slash == std::string::npos ? m_strPathName : m_strPathName.substr(slash + 1);
}
