/*
 * Maps one day's state keys to places by linear probing. A slot counts as live only while its
 * stamp equals the current one, so NewDay empties the table in one step.
 */
#include "solve/CStateIndex.h"

#include <algorithm>

namespace {

constexpr std::size_t kFirstSlots = 1024;

std::size_t Mix(std::uint64_t key) {
    key *= 0x9E3779B97F4A7C15u;
    return static_cast<std::size_t>(key ^ key >> 29);
}

} // namespace

void CStateIndex::NewDay() {
    // If the stamp wraps to 0, old slots could come alive again, so every slot is reset and
    // counting restarts at 1.
    if (++m_stamp == 0) {
        std::ranges::fill(m_slots, Slot{});
        m_stamp = 1;
    }
}

int& CStateIndex::Find(std::uint64_t key, std::size_t held) {
    if (2 * (held + 1) > m_slots.size())
        Grow();
    return Claim(key);
}

int& CStateIndex::Claim(std::uint64_t key) {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = Mix(key) & mask;; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot.stamp != m_stamp) {
            slot = {key, -1, m_stamp};
            return slot.place;
        }
        if (slot.key == key)
            return slot.place;
    }
}

void CStateIndex::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    // Sizes stay powers of two, 1024 and then doubling, as Claim's mask needs.
    m_slots.assign(std::max(kFirstSlots, 2 * old.size()), Slot{});
    for (const Slot& slot : old)
        if (slot.stamp == m_stamp)
            Claim(slot.key) = slot.place;
}
