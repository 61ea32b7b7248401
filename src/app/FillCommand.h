#pragma once
// vkt --fill OUT FILE: FILE's roster filled by auto-fill, written to OUT with its plan, before
// Qt starts and without any trace in the profile. Progress goes to stderr while it searches;
// the result's count of broken hard rules and its penalty are the last line on stdout.
#include "app/CCommandLineInfo.h"

// 0 when written and no hard rule is broken; 1 when one still is (the roster is written all
// the same), when OUT cannot be written or exists already; 2 when FILE or its plan cannot be
// read or FILE names no month. The reason on stderr.
int WriteFilledRoster(const CCommandLineInfo& commandLine);
