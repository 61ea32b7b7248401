#include "doc/CZelDoc.h"

#include "doc/RosterRules.h"
#include "plan/PlanCodes.h"
#include "plan/PlanFile.h"
#include "plan/PlanJson.h"
#include "platform/MessageBox.h"
#include "platform/SjisText.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

void ShowFileError(const std::string& utf8Text) {
    VktMessageBox(sjis::FromUtf8(utf8Text), MB_OK | MB_ICONEXCLAMATION);
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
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
    m_plan = RosterPlan{};
    m_history.Reset(State());
    return TRUE;
}

BOOL CZelDoc::OnOpenDocument(const std::string& path) {
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    ReadPlanBeside(path);
    m_history.Reset(State());
    return TRUE;
}

BOOL CZelDoc::OnSaveDocument(const std::string& path) {
    if (!CDocument::OnSaveDocument(path))
        return FALSE;
    if (!WritePlanBeside(path)) {
        SetModifiedFlag(TRUE);
        return FALSE;
    }
    m_history.MarkSaved();
    return TRUE;
}

// A damaged plan is reported and left on disk as it is until the user saves; the roster opens
// with the default plan.
void CZelDoc::ReadPlanBeside(const std::string& rosterPath) {
    RosterPlan plan;
    std::string error;
    if (ReadPlanFile(PlanPathFor(rosterPath), plan, error) == PlanFileState::Refused)
        ShowFileError(error);
    MatchPlanCodes(plan, m_record.duty);
    m_plan = std::move(plan);
}

// A roster that never had a plan gets no plan file while its plan is the default one.
bool CZelDoc::WritePlanBeside(const std::string& rosterPath) const {
    const std::string planPath = PlanPathFor(rosterPath);
    if (m_plan == RosterPlan{} && !Exists(planPath))
        return true;
    std::string error;
    if (WritePlanFile(planPath, m_plan, error))
        return true;
    ShowFileError(error);
    return false;
}

DocumentState CZelDoc::State() const {
    return {std::string(reinterpret_cast<const char*>(&m_record), sizeof m_record),
            PlanToJson(m_plan)};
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
    return TakeStep(&CEditHistory::Undo);
}

std::vector<CEditHistory::ChangedRange> CZelDoc::Redo() {
    return TakeStep(&CEditHistory::Redo);
}

std::vector<CEditHistory::ChangedRange> CZelDoc::TakeStep(
    std::vector<CEditHistory::ChangedRange> (CEditHistory::*step)(DocumentState&)) {
    DocumentState state;
    std::vector<CEditHistory::ChangedRange> changed = (m_history.*step)(state);
    if (!changed.empty())
        RestoreState(state);
    return changed;
}

void CZelDoc::OpenUnsaved(const DocumentState& state, const std::string& path) {
    std::memcpy(&m_record, state[0].data(), sizeof m_record);
    m_plan = RosterPlan{};
    TakePlanText(state[1]);
    SetPathName(path);
    m_history.Reset(State(), false);
    FollowHistory();
}

void CZelDoc::RestoreState(const DocumentState& state) {
    std::memcpy(&m_record, state[0].data(), sizeof m_record);
    TakePlanText(state[1]);
    FollowHistory();
}

void CZelDoc::TakePlanText(const std::string& text) {
    std::string error;
    RosterPlan plan;
    if (!PlanFromJson(text, plan, error))
        return;
    MatchPlanCodes(plan, m_record.duty);
    m_plan = std::move(plan);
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
        ShowFileError("read file size err\n勤務表ファイルでない。または、ファイル版数が異なっています。");
        return false;
    }
    auto loaded = std::make_unique<RosterRecord>();
    if (file.Read(loaded.get(), sizeof(RosterRecord)) != sizeof(RosterRecord)) {
        ShowFileError("read file read err\nファイル読み込みに失敗しました。");
        return false;
    }
    m_record = *loaded;
    ClearSpaceOnlyDayCodes(m_record);
    if (m_record.version != kRecordVersion) {
        char text[160];
        std::snprintf(text, sizeof text, "旧ファイルのため読み出せません。「ver.%u」\n現在は ver.%d で動作します。",
                      static_cast<unsigned>(m_record.version), kRecordVersion);
        ShowFileError(text);
    }
    return true;
}
