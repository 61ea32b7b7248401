#pragma once
// vkt --report [--json] FILE and vkt --check [--json] FILE: the month of a roster, or the rules
// it breaks, as a table or as JSON on stdout, without a window and without any trace in the
// profile.
#include <QString>

// The exit status: 0 when written; 2 when the roster or its plan cannot be read as written or
// the roster names no month; 1 when stdout does not take the report. The reason on stderr.
int WriteRosterReport(const QString& path, bool json);
// As the report, but 1 also when a hard rule is broken; the JSON is the report's.
int WriteRosterCheck(const QString& path, bool json);
