#pragma once
// One run of a program on this machine, told apart from a later process that gets its pid:
// host, boot, pid and the process's start time since boot (from /proc).
#include <string>

class CProcessIdentity {
public:
    static CProcessIdentity Current();
    // The identity of the process pid runs now; one with no start time when it runs none.
    static CProcessIdentity OfProcess(long pid);

    // "HOST_BOOT_PID_START", fit for a file name; FromName reads it back (false on another form).
    std::string Name() const;
    static bool FromName(const std::string& name, CProcessIdentity& identity);

    // False only when the run has certainly ended: a run on another host counts as running.
    bool MayBeRunning() const;

    friend bool operator==(const CProcessIdentity&, const CProcessIdentity&) = default;

    std::string m_strHost;
    std::string m_strBootId;
    long m_nPid = 0;
    unsigned long long m_nStartTicks = 0;
};
