/*
 * Builds an identity for a process from the host name, the kernel boot id, the pid and the
 * process's start time read from /proc, writes it as text and reads it back, and judges whether
 * that run can still be alive. Name joins the four parts with underscores. FromName splits at the
 * last three underscores, so only the host may contain more of them. MayBeRunning compares the
 * host, then the boot id, then the start time now found for the pid.
 */
#include "platform/CProcessIdentity.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// Returns an empty string when the file cannot be opened.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string HostName() {
    // One byte is held back so the name stays terminated even when gethostname truncates it.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

std::string BootId() {
    // A trailing newline and spaces are stripped so the id compares equal to one parsed back from
    // a name.
    std::string id = FileText("/proc/sys/kernel/random/boot_id");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return id;
}

// Field 22 of /proc/PID/stat, counted after the command name, which may hold spaces and ")".
unsigned long long StartTicks(long pid) {
    const std::string stat = FileText("/proc/" + std::to_string(pid) + "/stat");
    // The last ')' ends the command name; from there the loop steps over 20 spaces to reach field
    // 22. The function returns 0 when the stat file is missing or too short.
    std::size_t at = stat.rfind(')');
    if (at == std::string::npos)
        return 0;
    for (int field = 2; field < 22 && at != std::string::npos; ++field)
        at = stat.find(' ', at + 1);
    unsigned long long ticks = 0;
    if (at != std::string::npos)
        std::from_chars(stat.data() + at + 1, stat.data() + stat.size(), ticks);
    return ticks;
}

template <typename Number> bool ParseNumber(const std::string& text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Rejects empty text and any characters left over after the number.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

CProcessIdentity CProcessIdentity::Current() {
    return OfProcess(static_cast<long>(::getpid()));
}

CProcessIdentity CProcessIdentity::OfProcess(long pid) {
    return CProcessIdentity{HostName(), BootId(), pid, StartTicks(pid)};
}

std::string CProcessIdentity::Name() const {
    return m_strHost + "_" + m_strBootId + "_" + std::to_string(m_nPid) + "_" +
           std::to_string(m_nStartTicks);
}

bool CProcessIdentity::FromName(const std::string& name, CProcessIdentity& identity) {
    // From the right: a host name might hold the separator.
    const std::size_t start = name.rfind('_');
    // start, pid and boot are the last three underscores, found from right to left; a separator at
    // position 0 stops the search, so start - 1 and pid - 1 never wrap. Example: "h_b_12_345"
    // gives boot 1, pid 3 and start 6, and from them host "h", boot id "b", pid 12 and ticks 345.
    const std::size_t pid =
        start == std::string::npos || start == 0 ? std::string::npos : name.rfind('_', start - 1);
    const std::size_t boot =
        pid == std::string::npos || pid == 0 ? std::string::npos : name.rfind('_', pid - 1);
    if (boot == std::string::npos)
        return false;
    CProcessIdentity read;
    read.m_strHost = name.substr(0, boot);
    read.m_strBootId = name.substr(boot + 1, pid - boot - 1);
    if (!ParseNumber(name.substr(pid + 1, start - pid - 1), read.m_nPid) ||
        !ParseNumber(name.substr(start + 1), read.m_nStartTicks))
        return false;
    // identity is assigned only after every part parses, so a failed read leaves it unchanged.
    identity = read;
    return true;
}

bool CProcessIdentity::MayBeRunning() const {
    // Another machine's processes cannot be seen from here (a home shared over the network).
    if (m_strHost != HostName())
        return true;
    // On the same host, a different boot id means the machine has restarted, so the run has ended.
    if (m_strBootId != BootId())
        return false;
    // The pid must still run with the same start time; a start time of 0, which StartTicks returns
    // when it could not read one, never counts as running.
    return StartTicks(m_nPid) == m_nStartTicks && m_nStartTicks != 0;
}
