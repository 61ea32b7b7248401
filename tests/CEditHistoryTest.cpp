/*
 * Tests CEditHistory, which keeps undo steps between DocumentState values made of two byte-string
 * parts. Commit compares the next state with the last one and stores a step only when they differ.
 * Undo and Redo rewrite a state held by the caller and return what changed, or an empty list when
 * there is nothing to do. Labels, the saved mark, typing bursts merged by time and the step limit
 * are also checked. The last test caps memory, so steps must hold changed bytes rather than whole
 * copies.
 */
#include "doc/CEditHistory.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Labels come back through UndoLabel and RedoLabel, where 0 means no step.
constexpr unsigned kTyping = 1;
constexpr unsigned kPaste = 2;

// A record-sized part and a text part, as a roster with its plan.
DocumentState Initial() {
    // A large first part with a nonzero byte at most 7-byte strides, so a change almost anywhere
    // shows. The second part is text that can grow or shrink.
    std::string record(41660, '\0');
    for (std::size_t i = 0; i < record.size(); i += 7)
        record[i] = static_cast<char>(i % 251);
    return {record, "{\"plan\": 1}"};
}

DocumentState With(DocumentState state, std::size_t part, std::size_t offset,
                   const std::string& bytes) {
    // Overwrites bytes in a copy of the state. The part keeps its length unless the write runs
    // past its end.
    state[part].replace(offset, bytes.size(), bytes);
    return state;
}

class CEditHistoryTest : public testing::Test {
public:
    void SetUp() override { history.Reset(Initial()); }

    // Commits a step and keeps the state the document would hold.
    void Change(const DocumentState& next, unsigned label = kPaste, bool burst = false,
                CEditHistory::Clock::time_point at = CEditHistory::Clock::time_point{}) {
        // An ASSERT in a void helper stops only the helper. state moves on only after a successful
        // commit.
        ASSERT_TRUE(history.Commit(next, label, burst, at));
        state = next;
    }

    CEditHistory history;
    DocumentState state = Initial();
};

TEST_F(CEditHistoryTest, StepsGoBackAndForthByteForByte) {
    struct Case {
        const char* name;
        DocumentState after;
    };
    DocumentState grown = Initial();
    grown[1] = "{\"plan\": 1, \"requests\": [1, 2, 3]}";
    DocumentState shrunk = Initial();
    shrunk[1] = "{}";
    // Each case commits once from Initial. Undo must then restore Initial and Redo the after state
    // exactly, for changes at both ends, far-apart or close runs, and a text part that changes
    // length.
    const Case cases[] = {
        {"one byte", With(Initial(), 0, 100, "x")},
        {"first and last byte", With(With(Initial(), 0, 0, "a"), 0, 41659, "z")},
        {"two places far apart", With(With(Initial(), 0, 12, "ab"), 0, 30000, "cd")},
        {"two places close by", With(With(Initial(), 0, 12, "ab"), 0, 20, "cd")},
        {"a text that grows", grown},
        {"a text that shrinks", shrunk},
        {"both parts", With(grown, 0, 5, "q")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history.Reset(Initial());
        ASSERT_TRUE(history.Commit(c.after, kPaste));
        DocumentState shown = c.after;
        EXPECT_FALSE(history.Undo(shown).empty());
        EXPECT_EQ(shown, Initial());
        EXPECT_FALSE(history.Redo(shown).empty());
        EXPECT_EQ(shown, c.after);
    }
}

TEST_F(CEditHistoryTest, NothingChangedIsNoStep) {
    // A commit equal to the current state returns false and adds nothing to undo or redo.
    EXPECT_FALSE(history.Commit(Initial(), kPaste));
    EXPECT_FALSE(history.CanUndo());
    DocumentState shown = Initial();
    EXPECT_TRUE(history.Undo(shown).empty());
    EXPECT_TRUE(history.Redo(shown).empty());
    EXPECT_EQ(shown, Initial());
}

TEST_F(CEditHistoryTest, UndoTellsWhereTheStateChanged) {
    Change(With(With(Initial(), 0, 12, "ab"), 0, 30000, "c"));
    DocumentState shown = state;
    const std::vector<CEditHistory::ChangedRange> changed = history.Undo(shown);
    // Ranges are byte offsets in the first part, later change first and end exclusive. The write
    // at 30000 gives 30000 to 30001, and the two bytes at 12 give 12 to 14.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].begin, 30000u);
    EXPECT_EQ(changed[0].end, 30001u);
    EXPECT_EQ(changed[1].begin, 12u);
    EXPECT_EQ(changed[1].end, 14u);
}

TEST_F(CEditHistoryTest, LabelsAndTheSavedStateFollowUndoAndRedo) {
    const DocumentState first = With(Initial(), 0, 1, "a");
    const DocumentState second = With(first, 0, 2, "b");
    Change(first, kTyping);
    history.MarkSaved();
    Change(second, kPaste);
    EXPECT_FALSE(history.IsAtSaved());
    EXPECT_EQ(history.UndoLabel(), kPaste);
    EXPECT_EQ(history.RedoLabel(), 0u);

    // Undoing second returns to the state marked saved, undoing first leaves it, and Redo comes
    // back to it.
    history.Undo(state);
    EXPECT_TRUE(history.IsAtSaved());
    EXPECT_EQ(history.UndoLabel(), kTyping);
    EXPECT_EQ(history.RedoLabel(), kPaste);
    history.Undo(state);
    EXPECT_FALSE(history.IsAtSaved());
    EXPECT_EQ(state, Initial());
    history.Redo(state);
    EXPECT_TRUE(history.IsAtSaved());
    EXPECT_EQ(state, first);
}

TEST_F(CEditHistoryTest, ANewStepAfterUndoDropsTheRedoStepsAndASavedStateAmongThem) {
    const DocumentState saved = With(Initial(), 0, 1, "a");
    Change(saved);
    history.MarkSaved();
    history.Undo(state);
    // The new commit drops the redo step that led to the saved state, so one step remains and no
    // reachable state is saved.
    Change(With(Initial(), 0, 2, "b"));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.StepCount(), 1u);
    history.Undo(state);
    EXPECT_FALSE(history.IsAtSaved()) << "the saved state can no longer be reached";
    EXPECT_EQ(state, Initial());
}

TEST_F(CEditHistoryTest, ABurstOfTypingIsOneStep) {
    const CEditHistory::Clock::time_point start{};
    std::string comment;
    for (int i = 0; i < 10; ++i) {
        comment += static_cast<char>('a' + i);
        // Ten burst commits, each 500 ms after the last, stay within the burst gap and merge into
        // one step.
        Change(With(Initial(), 0, 39692, comment), kTyping, true, start + i * 500ms);
    }
    EXPECT_EQ(history.StepCount(), 1u);
    history.Undo(state);
    EXPECT_EQ(state, Initial());
}

TEST_F(CEditHistoryTest, BurstsEndAtAPauseAnotherStepOrASave) {
    const CEditHistory::Clock::time_point t{};
    struct Case {
        const char* name;
        std::function<void(CEditHistoryTest&)> between;
        CEditHistory::Clock::time_point second;
    };
    // Each case breaks the burst, so Undo removes only the b and keeps the a. A second commit
    // exactly kBurstGap later already counts as a pause.
    const Case cases[] = {
        {"a pause", [](CEditHistoryTest&) {}, t + CEditHistory::kBurstGap},
        {"another step", [](CEditHistoryTest& test) { test.Change(With(test.state, 0, 500, "p"), kPaste); },
         t + 1ms},
        {"a save", [](CEditHistoryTest& test) { test.history.MarkSaved(); }, t + 1ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history.Reset(Initial());
        state = Initial();
        Change(With(state, 0, 39692, "a"), kTyping, true, t);
        c.between(*this);
        Change(With(state, 0, 39693, "b"), kTyping, true, c.second);
        history.Undo(state);
        EXPECT_EQ(state[0].substr(39692, 2), std::string("a") + Initial()[0][39693]);
    }
}

TEST_F(CEditHistoryTest, ABurstBackToItsStartIsNoStep) {
    const CEditHistory::Clock::time_point t{};
    history.MarkSaved();
    Change(With(Initial(), 0, 39692, "a"), kTyping, true, t);
    // A burst that returns to its starting state leaves no step, so the saved mark still holds.
    Change(Initial(), kTyping, true, t + 1ms);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.IsAtSaved());
}

TEST_F(CEditHistoryTest, TheOldestStepsGoBeyondTheLimit) {
    CEditHistory small(3);
    small.Reset(Initial());
    DocumentState shown = Initial();
    small.MarkSaved();
    for (std::size_t i = 0; i < 5; ++i) {
        shown = With(shown, 0, i, "x");
        ASSERT_TRUE(small.Commit(shown, kPaste));
    }
    // With a limit of 3, five commits keep only the last three steps. Undoing them all stops after
    // the first two writes, and the mark on the initial state is lost.
    EXPECT_EQ(small.StepCount(), 3u);
    while (small.CanUndo())
        small.Undo(shown);
    EXPECT_EQ(shown, With(With(Initial(), 0, 0, "x"), 0, 1, "x"));
    EXPECT_FALSE(small.IsAtSaved()) << "the saved state went with the oldest steps";
}

TEST_F(CEditHistoryTest, FiveHundredOneCellStepsCostWhatChangedNotTheRecord) {
    for (int i = 0; i < 500; ++i) {
        // Each commit writes one short character at a varying offset, so steps touch different
        // bytes.
        const std::size_t offset = 12 + 11 + static_cast<std::size_t>(i % 80) * 422 + (i % 31) * 5;
        Change(With(state, 0, offset, i % 2 == 0 ? "日" : "夜"));
    }
    EXPECT_EQ(history.StepCount(), 500u);
    // One copy of the record per step would be 20 MB; each step keeps a few bytes and its books.
    EXPECT_LT(history.MemoryBytes(), 500u * 256u);
    // Undoing all 500 small steps must still restore Initial byte for byte.
    while (history.CanUndo())
        history.Undo(state);
    EXPECT_EQ(state, Initial());
}

} // namespace
