#pragma once
// A text the user gave, shown inside a message: cut so that a megabyte field neither floods the
// terminal nor freezes a dialog laying it out (UTF-8 in, UTF-8 out).
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kEchoCharacters = 40;

// At most kEchoCharacters characters, cut on a character boundary and ended with "…" when cut.
std::string EchoText(std::string_view utf8);
