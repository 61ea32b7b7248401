#pragma once
// The plan as the text of its file: UTF-8 JSON, "format": "varomel-plan", "version": 1. Duty
// codes are Unicode there and Shift-JIS in the plan. Members this version does not know, at the
// top and inside every object the plan models, are kept in the plan and written back.
#include "plan/RosterPlan.h"

#include <string>
#include <string_view>

inline constexpr int kPlanVersion = 1;

// The ranges a plan file holds: a larger value is a damaged file.
inline constexpr int kPlanMaxWeight = 1000000;
inline constexpr int kPlanMaxLimit = kDays * 24 * 60; // a month's minutes bound every count
inline constexpr int kPlanMaxDutyMinutes = 2 * 24 * 60;

std::string PlanToJson(const RosterPlan& plan);

// Damaged text, another format, a newer version or a value out of its range: returns false with
// the reason in error (Japanese, UTF-8) and leaves plan as it was.
bool PlanFromJson(std::string_view text, RosterPlan& plan, std::string& error);
