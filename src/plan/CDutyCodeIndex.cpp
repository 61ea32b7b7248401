/*
 * Maps each distinct duty abbreviation to its place in table order through a 256-slot
 * open-addressing table. The constructor fills m_keys, m_places, m_codes and m_entries together,
 * so one place indexes both vectors. Lookups turn a field's bytes into an integer key with KeyOf
 * and probe linearly from SlotOf until they reach the key or an empty slot, where key 0 marks
 * empty.
 */
#include "plan/CDutyCodeIndex.h"

#include <cstring>

CDutyCodeIndex::CDutyCodeIndex(const DutyTable& duty) {
    for (int entry = 1; entry <= kDutyEntries; ++entry) {
        const auto& abbrev = duty.abbrev[entry - 1];
        const std::uint64_t key = KeyOf(abbrev);
        // Blank fields are skipped, and a repeated code keeps its first entry.
        if (key == 0 || Find(key) != kNone)
            continue;
        std::size_t slot = SlotOf(key);
        while (m_keys[slot] != 0)
            slot = (slot + 1) % kSlots;
        m_keys[slot] = key;
        m_places[slot] = static_cast<std::int8_t>(m_codes.size());
        m_codes.push_back(FieldText(abbrev));
        m_entries.push_back(entry);
    }
}

int CDutyCodeIndex::Find(std::string_view code) const {
    char field[5] = {};
    // KeyOf stops at the first NUL, so without this check "A\0B" would find "A".
    if (code.size() > sizeof field || code.find('\0') != std::string_view::npos)
        return kNone;
    std::memcpy(field, code.data(), code.size());
    return Find(KeyOf(field));
}

std::uint64_t CDutyCodeIndex::KeyOf(const char (&field)[5]) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < sizeof field && field[i] != '\0'; ++i)
        key |= std::uint64_t{static_cast<unsigned char>(field[i])} << (8 * i);
    return key;
}

int CDutyCodeIndex::Find(std::uint64_t key) const {
    if (key == 0)
        return kNone;
    for (std::size_t slot = SlotOf(key); m_keys[slot] != 0; slot = (slot + 1) % kSlots)
        if (m_keys[slot] == key)
            return m_places[slot];
    return kNone;
}

std::size_t CDutyCodeIndex::SlotOf(std::uint64_t key) {
    // Fibonacci hashing: the top byte of the product mixes every byte of the code.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 56);
}
