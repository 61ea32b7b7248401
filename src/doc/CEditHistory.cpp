/*
 * Keeps undo and redo as byte differences between states. Commit diffs the kept state against the
 * new one, DiffPart cuts each part into runs of old and new bytes, and Apply replays runs forward
 * or backward onto m_state. Undo and Redo move m_nApplied across the steps, patch m_state and copy
 * it out, while m_nSaved follows the step that matches the file.
 */
#include "doc/CEditHistory.h"

#include <algorithm>
#include <cstring>

namespace {

// Changed bytes closer than this join one run: a run's own cost is larger than a few bytes.
constexpr std::size_t kJoinGap = 16;
// Equal stretches are skipped a block at a time.
constexpr std::size_t kBlock = 64;

// Returns the first index at or after from where the strings differ, or a.size() when none does; b
// must be at least as long as a.
std::size_t FirstDifference(const std::string& a, const std::string& b, std::size_t from) {
    const std::size_t size = a.size();
    while (from + kBlock <= size && std::memcmp(a.data() + from, b.data() + from, kBlock) == 0)
        from += kBlock;
    while (from < size && a[from] == b[from])
        ++from;
    return from;
}

} // namespace

void CEditHistory::Reset(const DocumentState& state, bool saved) {
    m_steps.clear();
    m_nApplied = 0;
    // kNoSavedStep means no index matches the file, so IsAtSaved stays false until MarkSaved.
    m_nSaved = saved ? 0 : kNoSavedStep;
    m_state = state;
}

bool CEditHistory::Commit(const DocumentState& state, unsigned label, bool burst,
                          Clock::time_point now) {
    // Gives m_state as many parts as state, new ones empty, so Diff can index both by one part
    // number.
    m_state.resize(state.size());
    std::vector<Run> runs = Diff(m_state, state);
    if (runs.empty())
        return false;
    // A change after undos cuts the undone steps; a saved index among them can never be reached
    // again.
    if (CanRedo()) {
        m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_nApplied), m_steps.end());
        if (m_nSaved != kNoSavedStep && m_nSaved > m_nApplied)
            m_nSaved = kNoSavedStep;
    }
    // Undoing the last step on a copy of m_state gives the state before the burst, and one diff
    // from there covers the whole burst.
    if (CanUndo() && MergesInto(m_steps.back(), label, burst, now)) {
        DocumentState burstStart = m_state;
        Apply(m_steps.back().runs, burstStart, false);
        m_steps.back().runs = Diff(burstStart, state);
        m_steps.back().time = now;
        // A burst that ends where it began is no step at all.
        if (m_steps.back().runs.empty()) {
            // m_nApplied may now equal m_nSaved again, which is right: the state is back where the
            // burst began.
            m_steps.pop_back();
            --m_nApplied;
        }
    } else {
        m_steps.push_back(Step{std::move(runs), label, burst, now});
        ++m_nApplied;
        DropOldestBeyondLimit();
    }
    m_state = state;
    return true;
}

bool CEditHistory::MergesInto(const Step& last, unsigned label, bool burst,
                              Clock::time_point now) const {
    // Requiring m_nSaved != m_nApplied keeps the saved step unchanged, so undo can still return to
    // the saved state.
    return burst && last.burst && last.label == label && m_nSaved != m_nApplied &&
           now - last.time < kBurstGap;
}

// Commit adds one step at a time, so dropping the oldest restores the limit. Saved index 0 named
// the state before that step, now unreachable; other saved indexes shift down.
void CEditHistory::DropOldestBeyondLimit() {
    if (m_steps.size() <= m_nMaxSteps)
        return;
    m_steps.erase(m_steps.begin());
    --m_nApplied;
    if (m_nSaved == 0)
        m_nSaved = kNoSavedStep;
    else if (m_nSaved != kNoSavedStep)
        --m_nSaved;
}

unsigned CEditHistory::UndoLabel() const {
    return CanUndo() ? m_steps[m_nApplied - 1].label : 0;
}

unsigned CEditHistory::RedoLabel() const {
    return CanRedo() ? m_steps[m_nApplied].label : 0;
}

std::vector<CEditHistory::ChangedRange> CEditHistory::Undo(DocumentState& state) {
    if (!CanUndo())
        return {};
    --m_nApplied;
    // Lowering m_nApplied first makes it index the step being undone.
    std::vector<ChangedRange> changed = Apply(m_steps[m_nApplied].runs, m_state, false);
    state = m_state;
    return changed;
}

std::vector<CEditHistory::ChangedRange> CEditHistory::Redo(DocumentState& state) {
    if (!CanRedo())
        return {};
    std::vector<ChangedRange> changed = Apply(m_steps[m_nApplied].runs, m_state, true);
    ++m_nApplied;
    state = m_state;
    return changed;
}

std::size_t CEditHistory::MemoryBytes() const {
    std::size_t bytes = m_steps.capacity() * sizeof(Step);
    for (const Step& step : m_steps) {
        bytes += step.runs.capacity() * sizeof(Run);
        for (const Run& run : step.runs)
            bytes += run.before.capacity() + run.after.capacity();
    }
    return bytes;
}

std::vector<CEditHistory::Run> CEditHistory::Diff(const DocumentState& from,
                                                  const DocumentState& to) {
    std::vector<Run> runs;
    for (std::size_t part = 0; part < to.size(); ++part)
        DiffPart(part, from[part], to[part], runs);
    return runs;
}

void CEditHistory::DiffPart(std::size_t part, const std::string& from, const std::string& to,
                            std::vector<Run>& runs) {
    // Example: from "abc" to "abXc": head stops at 2, tail is capped at 1 and matches "c", giving
    // offset 2, before "", after "X".
    if (from.size() != to.size()) {
        // One run between the common head and tail: a text grows or shrinks in one place.
        const std::size_t shorter = std::min(from.size(), to.size());
        std::size_t head = 0;
        while (head < shorter && from[head] == to[head])
            ++head;
        std::size_t tail = 0;
        while (tail < shorter - head && from[from.size() - 1 - tail] == to[to.size() - 1 - tail])
            ++tail;
        runs.push_back(Run{part, head, from.substr(head, from.size() - head - tail),
                           to.substr(head, to.size() - head - tail)});
        return;
    }
    std::size_t begin = FirstDifference(from, to, 0);
    while (begin < from.size()) {
        std::size_t end = begin + 1;
        // Extend over changed bytes and over equal gaps too short to be worth a run of their own.
        for (std::size_t next = end; next < from.size() && next - end < kJoinGap; ++next) {
            if (from[next] != to[next])
                end = next + 1;
        }
        runs.push_back(Run{part, begin, from.substr(begin, end - begin), to.substr(begin, end - begin)});
        begin = FirstDifference(from, to, end);
    }
}

std::vector<CEditHistory::ChangedRange> CEditHistory::Apply(const std::vector<Run>& runs,
                                                            DocumentState& state, bool forward) {
    std::vector<ChangedRange> changed;
    // Offsets need no shifting: a part that changed size has a single run, and other runs keep
    // every position. The reported end counts the inserted bytes.
    auto apply = [&](const Run& run) {
        const std::string& out = forward ? run.before : run.after;
        const std::string& in = forward ? run.after : run.before;
        state[run.part].replace(run.offset, out.size(), in);
        changed.push_back(ChangedRange{run.part, run.offset, run.offset + in.size()});
    };
    if (forward)
        std::for_each(runs.begin(), runs.end(), apply);
    else
        std::for_each(runs.rbegin(), runs.rend(), apply);
    return changed;
}
