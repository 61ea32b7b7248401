#pragma once
// vkt --report [--json] FILE: the month of a roster as a table or as JSON on stdout, without a
// window and without any trace in the profile.
#include <QString>

// The exit status: 0 when written; 2 when the roster or its plan cannot be read as written or
// the roster names no month; 1 when stdout does not take the report. The reason on stderr.
int WriteRosterReport(const QString& path, bool json);
