#include "doc/CZelDoc.h"

#include "doc/RosterRules.h"
#include "plan/PlanCodes.h"
#include "plan/PlanFile.h"
#include "plan/PlanJson.h"
#include "platform/FileErrorText.h"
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
    m_strKeptPlan.clear();
    ResetRecord();
    m_plan = RosterPlan{};
    m_history.Reset(State());
    return TRUE;
}

BOOL CZelDoc::OnOpenDocument(const std::string& path) {
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    m_strKeptPlan.clear();
    m_strOtherVersionPath = m_record.version == kRecordVersion ? std::string() : path;
    ReadPlanBeside(path);
    m_history.Reset(State());
    return TRUE;
}

BOOL CZelDoc::OnSaveDocument(const std::string& path) {
    if (!MayReplaceOtherVersion(path) || !SettleUnreadablePlan(PlanPathFor(path)) ||
        !CDocument::OnSaveDocument(path))
        return FALSE;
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

// A plan file that does not read holds what this program cannot show (a newer version's rules,
// a colleague's work in a damaged file): the empty plan on screen must not silently replace it.
bool CZelDoc::SettleUnreadablePlan(const std::string& planPath) {
    RosterPlan onDisk;
    std::string error;
    if (planPath == m_strKeptPlan ||
        ReadPlanFile(planPath, onDisk, error) != PlanFileState::Refused)
        return true;
    const std::string backup = planPath + ".bak";
    const std::string question = error +
                                 "\n\nこの計画ファイルを、画面の計画で置き換えますか?\n"
                                 "はい: 置き換える（元のファイルは " +
                                 backup +
                                 " に残します）\n"
                                 "いいえ: 計画ファイルはそのままにして、勤務表だけを保存する\n"
                                 "キャンセル: 保存しない";
    switch (VktMessageBox(sjis::FromUtf8(question), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        break;
    case IDNO:
        m_strKeptPlan = planPath;
        return true;
    default:
        return false;
    }
    int code = 0;
    if (CDiskFile::KeepCopy(planPath, backup, code))
        return true;
    ShowFileError(backup + " に保存できません。\n" + SaveFailureReason(code));
    return false;
}

// Another version's program may read more into the file than this one shows: the first save
// over it is the user's decision. The record keeps its version either way.
bool CZelDoc::MayReplaceOtherVersion(const std::string& path) {
    if (path != m_strOtherVersionPath)
        return true;
    char question[512];
    std::snprintf(question, sizeof question,
                  "%s はファイル版数 ver.%u の勤務表です（現在は ver.%d で動作します）。\n"
                  "上書き保存しますか?（ファイル版数は ver.%u のまま保存します）",
                  path.c_str(), static_cast<unsigned>(m_record.version), kRecordVersion,
                  static_cast<unsigned>(m_record.version));
    if (VktMessageBox(sjis::FromUtf8(question), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    m_strOtherVersionPath.clear();
    return true;
}

// A roster that never had a plan gets no plan file while its plan is the default one.
std::vector<CDocument::CompanionFile> CZelDoc::CompanionFiles(const std::string& rosterPath) const {
    const std::string planPath = PlanPathFor(rosterPath);
    if (planPath == m_strKeptPlan || (m_plan == RosterPlan{} && !Exists(planPath)))
        return {};
    return {{planPath, PlanToJson(m_plan), FileKind::Plan}};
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
    m_strKeptPlan.clear();
    m_strOtherVersionPath.clear();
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
    const std::string named = file.GetFilePath().empty() ? "" : file.GetFilePath() + "\n";
    if (file.GetLength() != sizeof(RosterRecord)) {
        ShowFileError(
            named +
            "read file size err\n勤務表ファイルでない。または、ファイル版数が異なっています。");
        return false;
    }
    auto loaded = std::make_unique<RosterRecord>();
    if (file.Read(loaded.get(), sizeof(RosterRecord)) != sizeof(RosterRecord)) {
        ShowFileError(named + "read file read err\nファイル読み込みに失敗しました。");
        return false;
    }
    m_record = *loaded;
    ClearSpaceOnlyDayCodes(m_record);
    if (m_record.version != kRecordVersion) {
        char text[256];
        std::snprintf(
            text, sizeof text,
            "ファイル版数が異なります（このファイルは「ver.%u」、現在は ver.%d で動作します）。\n"
            "内容はそのまま読み出しましたが、正しく表示されない場合があります。",
            static_cast<unsigned>(m_record.version), kRecordVersion);
        ShowFileError(named + text);
    }
    return true;
}
