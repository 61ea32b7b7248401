#pragma once
// Where each state of one day sits in the row builder's list: open addressing over a table that
// is never cleared, only outdated by a new day's stamp, since a row asks for thousands of
// states on each of its days.
#include <cstdint>
#include <vector>

class CStateIndex {
public:
    void NewDay();
    // The place kept for key this day; -1 when the key is new, and then the caller sets it.
    // held: how many keys the day has so far, to grow the table in time.
    int& Find(std::uint64_t key, std::size_t held);

private:
    struct Slot {
        std::uint64_t key = 0;
        int place = -1;
        std::uint32_t stamp = 0;
    };

    int& Claim(std::uint64_t key);
    void Grow();

    std::vector<Slot> m_slots;
    std::uint32_t m_stamp = 1;
};
