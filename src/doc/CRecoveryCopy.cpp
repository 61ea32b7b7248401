/*
 * Turns a recovery copy into a file image and back: Encode writes the tagged sections first, so
 * the header can give their count, length and CRC-32. Decode checks that header, walks the
 * sections within the bytes and hands them to TakeSections, which fills the known fields and keeps
 * other tags. Write and Read wrap these with file access that does not follow a symbolic link.
 */
#include "doc/CRecoveryCopy.h"

#include "doc/RosterRecord.h"
#include "platform/CDiskFile.h"

#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMagic[] = "VKTRECOV";
constexpr std::size_t kMagicSize = 8;
// Eight bytes of magic, then four 4-byte fields: version, count, length and CRC.
constexpr std::size_t kHeaderSize = 24;
// Four bytes of tag and four of length.
constexpr std::size_t kSectionHead = 8;
// ROST, PATH, TITL, OWNR, TIME, PLAN.
constexpr std::size_t kKnownSections = 6;
// Far above any copy with a plan; a larger file is not one of ours.
constexpr std::uint64_t kMaxCopySize = 64u << 20;

// The reflected CRC-32 as in zlib; its table is built once, on the first call.
std::uint32_t Crc32(const char* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Appends the low bytes of value, least significant first: 0x0102 with 2 bytes gives 02 01.
void PutNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The caller must ensure that at + bytes lies within in; each byte goes through unsigned char so
// that high bytes do not sign-extend.
std::uint64_t GetNumber(const std::string& in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

// tag must be 4 bytes long: Decode takes exactly four bytes as the tag.
void PutSection(std::string& out, const std::string& tag, const std::string& bytes) {
    out += tag;
    PutNumber(out, bytes.size(), 4);
    out += bytes;
}

// The known sections into copy; false when one has the wrong size or the record is missing.
bool TakeSections(const std::vector<CRecoveryCopy::Section>& sections, CRecoveryCopy& copy) {
    bool hasRecord = false;
    for (const CRecoveryCopy::Section& section : sections) {
        if (section.tag == "ROST") {
            copy.m_record = section.bytes;
            // With a repeated ROST, the last one decides both the record and hasRecord.
            hasRecord = section.bytes.size() == sizeof(RosterRecord);
        } else if (section.tag == "PLAN") {
            copy.m_strPlan = section.bytes;
        } else if (section.tag == "PATH") {
            copy.m_strPathName = section.bytes;
        } else if (section.tag == "TITL") {
            copy.m_strTitle = section.bytes;
        } else if (section.tag == "OWNR") {
            copy.m_strOwner = section.bytes;
        } else if (section.tag == "TIME") {
            // A TIME of any size other than 8 fails the whole copy, not only the time.
            if (section.bytes.size() != 8)
                return false;
            copy.m_nWrittenAt = static_cast<std::int64_t>(GetNumber(section.bytes, 0, 8));
        } else {
            // Unknown tags are kept in their order, for Encode to write back after the known ones.
            copy.m_otherSections.push_back(section);
        }
    }
    return hasRecord;
}

} // namespace

std::string CRecoveryCopy::Encode() const {
    std::string sections;
    std::string writtenAt;
    PutNumber(writtenAt, static_cast<std::uint64_t>(m_nWrittenAt), 8);
    PutSection(sections, "ROST", m_record);
    PutSection(sections, "PATH", m_strPathName);
    PutSection(sections, "TITL", m_strTitle);
    PutSection(sections, "OWNR", m_strOwner);
    PutSection(sections, "TIME", writtenAt);
    PutSection(sections, "PLAN", m_strPlan);
    for (const Section& section : m_otherSections)
        PutSection(sections, section.tag, section.bytes);

    std::string out(kMagic, kMagicSize);
    PutNumber(out, kFormatVersion, 4);
    // The count holds only because Encode writes each of the kKnownSections exactly once above.
    PutNumber(out, kKnownSections + m_otherSections.size(), 4);
    PutNumber(out, sections.size(), 4);
    PutNumber(out, Crc32(sections.data(), sections.size()), 4);
    return out + sections;
}

bool CRecoveryCopy::Decode(const std::string& bytes, CRecoveryCopy& copy) {
    // The size check comes first, so every header read below stays within bytes.
    if (bytes.size() < kHeaderSize || bytes.compare(0, kMagicSize, kMagic) != 0 ||
        GetNumber(bytes, 8, 4) != kFormatVersion)
        return false;
    const std::uint64_t count = GetNumber(bytes, 12, 4);
    const std::uint64_t length = GetNumber(bytes, 16, 4);
    // Trailing bytes after the sections, or fewer of them, fail the copy.
    if (bytes.size() - kHeaderSize != length ||
        Crc32(bytes.data() + kHeaderSize, length) != GetNumber(bytes, 20, 4))
        return false;
    std::vector<Section> sections;
    std::size_t at = kHeaderSize;
    // Each check subtracts from what is left rather than adding to at, so a huge size cannot
    // overflow. A huge count ends the loop early, since each section takes at least 8 bytes.
    for (std::uint64_t i = 0; i < count; ++i) {
        if (bytes.size() - at < kSectionHead)
            return false;
        const std::uint64_t size = GetNumber(bytes, at + 4, 4);
        if (bytes.size() - at - kSectionHead < size)
            return false;
        sections.push_back({bytes.substr(at, 4), bytes.substr(at + kSectionHead, size)});
        at += kSectionHead + size;
    }
    // Decoding into a fresh copy leaves copy untouched on failure and leaves PLAN empty when the
    // file has none.
    CRecoveryCopy read;
    if (at != bytes.size() || !TakeSections(sections, read))
        return false;
    copy = std::move(read);
    return true;
}

// A link in the copy's place is replaced, never written through, and never read.
bool CRecoveryCopy::Write(const std::string& path) const {
    const std::string bytes = Encode();
    struct stat info {};
    // Removing the link makes the write below create a new file in its place.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        ::unlink(path.c_str());
    CDiskFile file;
    return file.OpenForWriting(path, FileKind::Other) && file.Write(bytes.data(), bytes.size()) &&
           file.Commit();
}

CRecoveryCopy::ReadResult CRecoveryCopy::Read(const std::string& path, CRecoveryCopy& copy) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        return ReadResult::Damaged;
    CDiskFile file;
    if (!file.OpenForReading(path))
        return file.Error() == ENOENT ? ReadResult::Missing : ReadResult::Damaged;
    const std::uint64_t size = file.GetLength();
    // The cap is checked before the buffer is allocated.
    if (size > kMaxCopySize)
        return ReadResult::Damaged;
    std::string bytes(size, '\0');
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return ReadResult::Damaged;
    return Decode(bytes, copy) ? ReadResult::Read : ReadResult::Damaged;
}
