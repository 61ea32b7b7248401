/*
 * Checks the recovery copy's file format. Encode must produce bytes that start with VKTRECOV, and
 * Decode must turn them back into an equal copy, keeping sections it has no use for. Damaged bytes
 * of every kind listed must be refused without altering the target. Write and Read must round-trip
 * through a file and tell a missing file from a damaged one.
 */
#include "doc/CRecoveryCopy.h"
#include "doc/RosterRecord.h"

#include "TestFiles.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Every field is filled, with the path and title in a non-UTF-8 encoding, so a round trip would
// show any field that was lost or re-encoded.
CRecoveryCopy SampleCopy() {
    CRecoveryCopy copy;
    copy.m_record = std::string(sizeof(RosterRecord), 'r');
    copy.m_record[0] = 2;
    copy.m_strPathName = "/home/nurse/\x8B\xCE\x96\xB1.vkt"; // 勤務 in Shift-JIS
    copy.m_strTitle = "\x8B\xCE\x96\xB1.vkt";
    copy.m_strOwner = "host_boot_42_1234";
    copy.m_nWrittenAt = 1'800'000'000;
    return copy;
}

TEST(RecoveryCopy, EveryPartComesBackAndLaterPartsAreKept) {
    CRecoveryCopy untitled = SampleCopy();
    untitled.m_strPathName.clear();
    untitled.m_strTitle.clear();
    CRecoveryCopy planned = SampleCopy();
    planned.m_strPlan = R"({"format": "varomel-plan", "version": 1})";
    CRecoveryCopy later = planned;
    later.m_otherSections.push_back({"NOTE", "from a later version"});
    for (const CRecoveryCopy& written : {SampleCopy(), untitled, planned, later}) {
        const std::string bytes = written.Encode();
        EXPECT_EQ(bytes.compare(0, 8, "VKTRECOV"), 0);
        CRecoveryCopy read;
        ASSERT_TRUE(CRecoveryCopy::Decode(bytes, read)) << written.m_strPathName;
        EXPECT_EQ(read, written);
        // Re-encoding must give identical bytes, so decoding loses nothing, not even the section
        // added as if by a later version.
        EXPECT_EQ(read.Encode(), bytes);
    }
}

struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
};

TEST(RecoveryCopy, DamagedCopiesAreRefusedAndLeaveTheCopyAsItWas) {
    const std::string good = SampleCopy().Encode();
    CRecoveryCopy shortRecord = SampleCopy();
    shortRecord.m_record.pop_back();
    // The offsets follow the layout the labels describe: the header is 24 bytes long, byte 8 holds
    // the format, byte 12 the section count and byte 20 lies in the checksum.
    const Damage damages[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"header only", [](std::string& b) { b.resize(24); }},
        {"cut short", [](std::string& b) { b.pop_back(); }},
        {"a byte more", [](std::string& b) { b += 'x'; }},
        {"wrong magic", [](std::string& b) { b[0] = 'X'; }},
        {"later format", [](std::string& b) { b[8] = 2; }},
        {"a changed record byte", [](std::string& b) { b[200] ^= 1; }},
        {"a changed checksum", [](std::string& b) { b[20] ^= 1; }},
        {"more sections than there are", [](std::string& b) { b[12] = 9; }},
        {"record one byte short", [&](std::string& b) { b = shortRecord.Encode(); }},
    };
    for (const Damage& damage : damages) {
        std::string bytes = good;
        damage.apply(bytes);
        CRecoveryCopy copy;
        // Setting a title first shows that a failed Decode leaves the copy as it was, not half
        // filled.
        copy.m_strTitle = "before";
        EXPECT_FALSE(CRecoveryCopy::Decode(bytes, copy)) << damage.what;
        EXPECT_EQ(copy.m_strTitle, "before") << damage.what;
    }
}

TEST(RecoveryCopy, WrittenFileReadsBackAndAMissingOneIsToldApart) {
    TempDir dir;
    const CRecoveryCopy written = SampleCopy();
    ASSERT_TRUE(written.Write(dir.File("copy.vkr")));
    CRecoveryCopy read;
    EXPECT_EQ(CRecoveryCopy::Read(dir.File("copy.vkr"), read), CRecoveryCopy::ReadResult::Read);
    EXPECT_EQ(read, written);

    EXPECT_EQ(CRecoveryCopy::Read(dir.File("none.vkr"), read), CRecoveryCopy::ReadResult::Missing);
    WriteBytes(dir.File("short.vkr"), written.Encode().substr(0, 100));
    EXPECT_EQ(CRecoveryCopy::Read(dir.File("short.vkr"), read), CRecoveryCopy::ReadResult::Damaged);
    // Write reports failure for a folder that does not exist.
    EXPECT_FALSE(written.Write(dir.File("no/such/folder/copy.vkr")));
}

} // namespace
