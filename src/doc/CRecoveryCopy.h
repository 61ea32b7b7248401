#pragma once
// The copy of an unsaved roster that lets a later run recover it after a crash.
//
// File layout, little-endian:
//   0   8  magic "VKTRECOV"
//   8   4  format version (1; raised only when a reader of this version would misread a copy)
//   12  4  number of sections
//   16  4  length of the sections, in bytes
//   20  4  CRC-32 of the sections
//   24  sections, each a 4-byte tag, a 4-byte length and its bytes:
//       ROST the record (41,660 bytes)   PATH the roster's file (empty: untitled)
//       TITL its title                   OWNR the process identity of the run that wrote it
//       TIME when it was written (8 bytes, seconds since 1970)
//       PLAN the plan's text (none in a copy of an earlier version: the default plan)
//   Sections with other tags are kept as they are.
#include <cstdint>
#include <string>
#include <vector>

class CRecoveryCopy {
public:
    struct Section {
        std::string tag; // 4 bytes
        std::string bytes;
        friend bool operator==(const Section&, const Section&) = default;
    };
    enum class ReadResult { Read, Missing, Damaged };

    static constexpr std::uint32_t kFormatVersion = 1;

    std::string Encode() const;
    // False when the bytes are not a whole, undamaged copy; the copy is then left as it was.
    static bool Decode(const std::string& bytes, CRecoveryCopy& copy);

    // Atomic: a crash while writing leaves the previous copy.
    bool Write(const std::string& path) const;
    static ReadResult Read(const std::string& path, CRecoveryCopy& copy);

    friend bool operator==(const CRecoveryCopy&, const CRecoveryCopy&) = default;

    std::string m_record;
    std::string m_strPlan;
    std::string m_strPathName;
    std::string m_strTitle;
    std::string m_strOwner;
    std::int64_t m_nWrittenAt = 0;
    std::vector<Section> m_otherSections;
};
