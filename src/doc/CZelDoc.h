#pragma once
#include "doc/CEditHistory.h"
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"
#include "platform/CDocument.h"

#include <vector>

class CZelDoc : public CDocument {
public:
    CZelDoc();

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const std::string& path) override;
    // A plan file beside path that does not read (damaged, newer, unreadable) is replaced only
    // when the user says so, and then kept as NAME.vkp.bak; otherwise only the roster is saved.
    // A roster of another record version is saved over its own file only once the user agreed.
    BOOL OnSaveDocument(const std::string& path) override;
    bool Serialize(CArchive& ar) override;

    // Read and written in place by the view, the duty dialog and the printouts.
    RosterRecord m_record;
    // The plan beside the record: read from NAME.vkp on open, written there on save.
    RosterPlan m_plan;

    // The whole state the history keeps: the record's bytes and the plan's text.
    DocumentState State() const;

    // Ends one change made in place: what changed since the last step becomes one undoable
    // step with the label (the id of the command that made it). The roster is modified exactly
    // when it differs from the state last saved or opened. False when nothing changed.
    bool CommitStep(unsigned label, bool burst = false);
    // The change since the last step is kept without a step and leaves modified as it was.
    void KeepWithoutStep() { m_history.Absorb(State()); }
    // Right after a New or an Open: what the view wrote back while showing the record (the
    // date) is part of what was opened, not a step.
    void AcceptLoadedChanges();
    // A roster no file holds yet (kept through a crash, or made from another month): the state
    // under the path of the file it belongs to (empty for untitled), modified, with an empty
    // history. A plan text that does not read gives the default plan.
    void OpenUnsaved(const DocumentState& state, const std::string& path);
    // Undo and redo restore the state; the ranges tell where it changed.
    std::vector<CEditHistory::ChangedRange> Undo();
    std::vector<CEditHistory::ChangedRange> Redo();
    const CEditHistory& History() const { return m_history; }

protected:
    std::vector<CompanionFile> CompanionFiles(const std::string& rosterPath) const override;

private:
    void ResetRecord();
    bool Load(CFile& file);
    void ReadPlanBeside(const std::string& rosterPath);
    // False when the save must not go on; the user was asked or told why.
    bool SettleUnreadablePlan(const std::string& planPath);
    bool MayReplaceOtherVersion(const std::string& path);
    void RestoreState(const DocumentState& state);
    // An undo or a redo of the history, restored into the record and the plan.
    std::vector<CEditHistory::ChangedRange> TakeStep(
        std::vector<CEditHistory::ChangedRange> (CEditHistory::*step)(DocumentState&));
    void TakePlanText(const std::string& text);
    void FollowHistory();

    CEditHistory m_history;
    // The plan file the user chose to keep as it is, although it does not read.
    std::string m_strKeptPlan;
    // The file of another record version this roster came from, until a save over it is agreed.
    std::string m_strOtherVersionPath;
};
