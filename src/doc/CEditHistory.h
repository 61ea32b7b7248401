#pragma once
// The undo and redo history over a document's whole state. A step keeps only the bytes it
// changed, so a step of one cell costs a few bytes, not two copies of the record.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// A document's state as byte parts: the record first, then whatever else the document keeps
// beside it. The number of parts stays the same; a part's size may change from step to step.
using DocumentState = std::vector<std::string>;

class CEditHistory {
public:
    using Clock = std::chrono::steady_clock;
    // Changes within this time of each other merge into one step when they ask to.
    static constexpr std::chrono::milliseconds kBurstGap{2000};

    // Bytes [begin, end) of one part, as the state holds them after an undo or a redo.
    struct ChangedRange {
        std::size_t part;
        std::size_t begin;
        std::size_t end;
    };

    explicit CEditHistory(std::size_t maxSteps = 1000) : m_nMaxSteps(maxSteps) {}

    // Starts anew at state with no steps; saved says whether state is what the file holds.
    void Reset(const DocumentState& state, bool saved = true);

    // Records the change from the last known state to state as one step with the label (a
    // command's id); false when nothing changed. A burst step merges into the step before it
    // when that one has the same label, is a burst too, is the newest, is not what was saved,
    // and came less than kBurstGap before.
    bool Commit(const DocumentState& state, unsigned label, bool burst = false,
                Clock::time_point now = Clock::now());

    // Takes state as the current one without a step: a change that is no edit (the day the day
    // print shows) is kept by later steps and undone by none.
    void Absorb(const DocumentState& state) { m_state = state; }

    bool CanUndo() const { return m_nApplied > 0; }
    bool CanRedo() const { return m_nApplied < m_steps.size(); }
    // The label of the step that Undo or Redo would take; 0 when there is none.
    unsigned UndoLabel() const;
    unsigned RedoLabel() const;

    // Takes state one step back or forward and returns where it changed; nothing happens, and
    // the result is empty, when there is no such step.
    std::vector<ChangedRange> Undo(DocumentState& state);
    std::vector<ChangedRange> Redo(DocumentState& state);

    void MarkSaved() { m_nSaved = m_nApplied; }
    bool IsAtSaved() const { return m_nSaved == m_nApplied; }

    std::size_t StepCount() const { return m_steps.size(); }
    // The bytes the steps keep, for measuring what the history costs.
    std::size_t MemoryBytes() const;

private:
    // At offset of one part, the bytes before the step and those after it.
    struct Run {
        std::size_t part;
        std::size_t offset;
        std::string before;
        std::string after;
    };
    struct Step {
        std::vector<Run> runs;
        unsigned label;
        bool burst;
        Clock::time_point time;
    };
    static constexpr std::size_t kNoSavedStep = static_cast<std::size_t>(-1);

    static std::vector<Run> Diff(const DocumentState& from, const DocumentState& to);
    static void DiffPart(std::size_t part, const std::string& from, const std::string& to,
                         std::vector<Run>& runs);
    static std::vector<ChangedRange> Apply(const std::vector<Run>& runs, DocumentState& state,
                                           bool forward);
    bool MergesInto(const Step& last, unsigned label, bool burst, Clock::time_point now) const;
    void DropOldestBeyondLimit();

    std::vector<Step> m_steps;
    std::size_t m_nApplied = 0; // steps [0, m_nApplied) are in the state
    std::size_t m_nSaved = 0;   // m_nApplied when the state was saved; kNoSavedStep when gone
    std::size_t m_nMaxSteps;
    DocumentState m_state; // the state after the applied steps
};
