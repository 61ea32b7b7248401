/*
 * Checks CProcessIdentity, which records a process's host, boot id, pid and start ticks. Its Name
 * must read back through FromName, while malformed names are refused and leave nothing accepted.
 * MayBeRunning must tell a live process from one that ended, one whose pid was reused, or one from
 * another boot.
 */
#include "platform/CProcessIdentity.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(CProcessIdentity, NameReadsBackAndOtherFormsAreRefused) {
    const CProcessIdentity current = CProcessIdentity::Current();
    EXPECT_EQ(current.m_nPid, static_cast<long>(::getpid()));
    EXPECT_NE(current.m_nStartTicks, 0u);
    CProcessIdentity read;
    ASSERT_TRUE(CProcessIdentity::FromName(current.Name(), read));
    EXPECT_EQ(read, current);

    // A host that itself contains an underscore must still parse back to the same fields.
    const CProcessIdentity oddHost{"my_host", "boot-id", 7, 99};
    ASSERT_TRUE(CProcessIdentity::FromName(oddHost.Name(), read));
    EXPECT_EQ(read, oddHost);
    // Empty names, names with too few parts, and names with non-numeric or empty number parts must
    // all be refused.
    for (const char* name : {"", "plain", "a_b_c", "h_b_x_1", "h_b_1_", "h_b_1_2x", "_b_1_2x"})
        EXPECT_FALSE(CProcessIdentity::FromName(name, read)) << name;
}

TEST(CProcessIdentity, EndedRunsAndReusedPidsAreTold) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child only waits in pause, so it stays alive until the test kills it.
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    const CProcessIdentity running = CProcessIdentity::OfProcess(child);
    EXPECT_TRUE(running.MayBeRunning());
    CProcessIdentity reused = running;
    reused.m_nStartTicks += 1; // the same pid, started at another time
    EXPECT_FALSE(reused.MayBeRunning());
    CProcessIdentity otherBoot = running;
    otherBoot.m_strBootId = "another-boot";
    EXPECT_FALSE(otherBoot.MayBeRunning());
    CProcessIdentity otherHost = running;
    otherHost.m_strHost += "-elsewhere";

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(running.MayBeRunning());
    EXPECT_TRUE(otherHost.MayBeRunning()) << "another machine's runs cannot be seen from here";
    // The test's own process must always count as possibly running.
    EXPECT_TRUE(CProcessIdentity::Current().MayBeRunning());
}

} // namespace
