#pragma once
// The plan file NAME.vkp beside the roster NAME.vkt. Error texts are Japanese, UTF-8, and name
// the file; the caller shows them.
#include "plan/RosterPlan.h"

#include <string>

// "NAME.vkt" gives "NAME.vkp"; any other name gets ".vkp" appended.
std::string PlanPathFor(const std::string& rosterPath);

enum class PlanFileState {
    Missing, // no plan file: the default plan
    Read,
    Refused, // unreadable, damaged, another format or a newer version: error says which
};

// Only a file that is read whole and sound replaces plan.
PlanFileState ReadPlanFile(const std::string& path, RosterPlan& plan, std::string& error);

// Written to a temporary file beside it and renamed over it once every byte is on disk; on
// failure the old file is left as it was.
bool WritePlanFile(const std::string& path, const RosterPlan& plan, std::string& error);
