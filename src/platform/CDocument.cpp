#include "platform/CDocument.h"

#include "platform/CDiskFile.h"
#include "platform/FileErrorText.h"
#include "platform/MessageBox.h"
#include "platform/SjisText.h"

namespace {

void ReportFileError(const std::string& path, const char* what, const std::string& reason) {
    const std::string text = path + what + "\n" + reason;
    VktMessageBox(sjis::FromUtf8(text), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

BOOL CDocument::OnNewDocument() {
    m_strPathName.clear();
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
    m_strPathName = path;
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const std::string& path) {
    CDiskFile file;
    bool written = file.OpenForWriting(path);
    if (written) {
        CArchive ar(file, CArchive::store);
        written = Serialize(ar) && file.Commit();
    }
    if (!written) {
        ReportFileError(path, " に保存できません。", SaveFailureReason(file.Error()));
        return FALSE;
    }
    m_strPathName = path;
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::SetModifiedFlag(BOOL bModified) {
    m_bModified = bModified;
    if (m_changeHandler)
        m_changeHandler();
}

std::string CDocument::GetTitle() const {
    const std::size_t slash = m_strPathName.find_last_of('/');
    return slash == std::string::npos ? m_strPathName : m_strPathName.substr(slash + 1);
}
