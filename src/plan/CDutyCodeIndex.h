#pragma once
// The duty table's codes, each once in table order, looked up from a day cell's bytes without
// building a string: tallies and checks look up every cell of the roster after each change.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class CDutyCodeIndex {
public:
    static constexpr int kNone = -1;

    explicit CDutyCodeIndex(const DutyTable& duty);

    // The code's place in Codes(), or kNone for a blank cell or a code the table lacks.
    int Find(const char (&cell)[5]) const { return Find(KeyOf(cell)); }
    int Find(std::string_view code) const;
    const std::vector<DutyCode>& Codes() const { return m_codes; }
    // The duty entry (1 to 80) that first holds each code.
    const std::vector<int>& Entries() const { return m_entries; }

private:
    // A code is at most a field's five bytes: they make the key, 0 for a blank.
    static std::uint64_t KeyOf(const char (&field)[5]);
    int Find(std::uint64_t key) const;
    static std::size_t SlotOf(std::uint64_t key);

    // Open addressing at under a third full: a probe or two per lookup.
    static constexpr std::size_t kSlots = 256;
    std::array<std::uint64_t, kSlots> m_keys{};
    std::array<std::int8_t, kSlots> m_places{};
    std::vector<DutyCode> m_codes;
    std::vector<int> m_entries;
};
