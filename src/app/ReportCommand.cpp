/*
 * Writes the --report and --check output. WithReport opens the roster cleanly and builds its
 * RosterReport, then calls the function it is given, which returns the text and the exit status.
 * Each of the two public entries supplies a lambda that picks JSON or plain text. Plain text
 * passes through TerminalText before it reaches stdout.
 */
#include "app/ReportCommand.h"

#include "app/RosterFileCommands.h"

#include "doc/CZelDoc.h"
#include "plan/RosterReport.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace {

void ReportFailure(const QString& what) {
    std::fprintf(stderr, "vkt: %s\n", what.toLocal8Bit().constData());
}

bool WriteToStdout(const std::string& text) {
    // The write counts only when every byte is taken and the flush succeeds, so a closed pipe or a
    // full disk gives status 1.
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

// Opens the roster, builds its report and writes what write makes of it; 0 when written, unless
// write's status says otherwise.
int WithReport(const QString& path,
               const std::function<std::pair<std::string, int>(const RosterReport&)>& write) {
    const std::unique_ptr<CZelDoc> doc = OpenRosterCleanly(path);
    if (!doc)
        return 2;
    const std::optional<RosterReport> report = RosterReport::Of(doc->m_record, doc->m_plan);
    if (!report) {
        ReportFailure(QStringLiteral("%1 names no month (a new roster's date is empty): choose "
                                     "its month in the editor and save it")
                          .arg(path));
        return 2;
    }
    // The status from write is used only when the text reached stdout. A failed write always gives
    // 1.
    const auto [text, status] = write(*report);
    if (WriteToStdout(text))
        return status;
    ReportFailure(QStringLiteral("cannot write the report"));
    return 1;
}

bool IsC1Control(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // C1 controls (U+0080 to U+009F) are two bytes in UTF-8, 0xC2 then 0x80 to 0x9F. The bound
    // check keeps a trailing 0xC2 from being read past the end.
    return lead == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0;
}

// Names and codes are whatever bytes the user typed: a terminal must not take them for its
// commands (colours, cursor moves, a cleared screen), so controls but the line break are shown.
std::string TerminalText(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool c1 = IsC1Control(text, at);
        // Tab is below 0x20 and is escaped too. Only the line break passes through unchanged.
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x",
                          c1 ? static_cast<unsigned char>(text[++at]) : byte);
            safe += escaped;
        } else {
            safe += text[at];
        }
    }
    return safe;
}

std::string JsonText(const RosterReport& report) {
    // The JSON skips TerminalText and ends with a line break.
    return report.ToJson().dump() + "\n";
}

} // namespace

int WriteRosterReport(const QString& path, bool json) {
    return WithReport(path, [json](const RosterReport& report) {
        return std::pair(json ? JsonText(report) : TerminalText(report.ToText()), 0);
    });
}

int WriteRosterCheck(const QString& path, bool json) {
    return WithReport(path, [json](const RosterReport& report) {
        // The check's status is 1 when any hard rule is broken, in both JSON and text mode.
        return std::pair(json ? JsonText(report) : TerminalText(report.CheckText()),
                         report.Check().hardViolations > 0 ? 1 : 0);
    });
}
