#pragma once
// Why a file could not be opened or saved, from its errno code, as the user is told (UTF-8).
#include <string>

std::string OpenFailureReason(int error);
std::string SaveFailureReason(int error);
