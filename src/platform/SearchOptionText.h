#pragma once
// The auto-fill search's --seconds, --seed, --threads and --iterations, read alike by every program
// that searches. Each gives the value, or nothing and the reason in `why`.
#include <optional>
#include <string>
#include <string_view>

inline constexpr double kMaxSearchSeconds = 86400; // a typo of hours for seconds: not weeks
inline constexpr int kMaxSearchThreads = 64;

std::optional<double> ParseSearchSeconds(std::string_view text, std::string& why);
std::optional<unsigned long long> ParseSearchSeed(std::string_view text, std::string& why);
std::optional<int> ParseSearchThreads(std::string_view text, std::string& why);
std::optional<long long> ParseSearchIterations(std::string_view text, std::string& why);
