#include "doc/CZelDoc.h"

#include "platform/MessageBox.h"
#include "platform/SjisText.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

void ShowLoadError(const std::string& utf8Text) {
    VktMessageBox(sjis::FromUtf8(utf8Text), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CZelDoc::CZelDoc() {
    ResetRecord();
    m_history.Reset(State());
}

BOOL CZelDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    ResetRecord();
    m_history.Reset(State());
    return TRUE;
}

BOOL CZelDoc::OnOpenDocument(const std::string& path) {
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    m_history.Reset(State());
    return TRUE;
}

BOOL CZelDoc::OnSaveDocument(const std::string& path) {
    if (!CDocument::OnSaveDocument(path))
        return FALSE;
    m_history.MarkSaved();
    return TRUE;
}

DocumentState CZelDoc::State() const {
    return {std::string(reinterpret_cast<const char*>(&m_record), sizeof m_record)};
}

bool CZelDoc::CommitStep(unsigned label, bool burst) {
    if (!m_history.Commit(State(), label, burst))
        return false;
    FollowHistory();
    return true;
}

void CZelDoc::AcceptLoadedChanges() {
    m_history.Reset(State(), m_history.IsAtSaved());
    FollowHistory();
}

std::vector<CEditHistory::ChangedRange> CZelDoc::Undo() {
    DocumentState state;
    std::vector<CEditHistory::ChangedRange> changed = m_history.Undo(state);
    if (!changed.empty())
        RestoreState(state);
    return changed;
}

std::vector<CEditHistory::ChangedRange> CZelDoc::Redo() {
    DocumentState state;
    std::vector<CEditHistory::ChangedRange> changed = m_history.Redo(state);
    if (!changed.empty())
        RestoreState(state);
    return changed;
}

void CZelDoc::RestoreState(const DocumentState& state) {
    std::memcpy(&m_record, state[0].data(), sizeof m_record);
    FollowHistory();
}

void CZelDoc::FollowHistory() {
    SetModifiedFlag(m_history.IsAtSaved() ? FALSE : TRUE);
}

bool CZelDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        return ar.GetFile().Write(&m_record, sizeof m_record);
    return Load(ar.GetFile());
}

void CZelDoc::ResetRecord() {
    std::memset(&m_record, 0, sizeof m_record);
    m_record.version = kRecordVersion;
}

// A file of the wrong size, or one that reads short, fails the open and leaves the roster
// on screen as it was: a later save must not write that roster over the other file.
bool CZelDoc::Load(CFile& file) {
    if (file.GetLength() != sizeof(RosterRecord)) {
        ShowLoadError("read file size err\n勤務表ファイルでない。または、ファイル版数が異なっています。");
        return false;
    }
    auto loaded = std::make_unique<RosterRecord>();
    if (file.Read(loaded.get(), sizeof(RosterRecord)) != sizeof(RosterRecord)) {
        ShowLoadError("read file read err\nファイル読み込みに失敗しました。");
        return false;
    }
    m_record = *loaded;
    if (m_record.version != kRecordVersion) {
        char text[160];
        std::snprintf(text, sizeof text, "旧ファイルのため読み出せません。「ver.%u」\n現在は ver.%d で動作します。",
                      static_cast<unsigned>(m_record.version), kRecordVersion);
        ShowLoadError(text);
    }
    return true;
}
