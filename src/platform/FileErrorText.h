#pragma once
// Why a file could not be opened or saved, from its errno code, as the user is told (UTF-8).
#include <string>

// Refusals the system has no errno code for; beyond errno's range.
enum FileRefusal : int {
    kUntrustedLink = 100001, // a link in a shared folder, planted by another user
    kDanglingLink,           // a link to a file that does not exist
    kOtherKind,              // a roster or plan file that another kind of file would replace
    kNotAFolder,             // a file where a folder to write into should be
};

std::string OpenFailureReason(int error);
std::string SaveFailureReason(int error);
