/*
 * Turns the search options' text into numbers with std::from_chars, accepting only when the whole
 * text is the number, and checks each value against its range. On refusal it writes a message into
 * why that quotes a shortened echo of the text it was given.
 */
#include "platform/SearchOptionText.h"

#include "platform/MessageEcho.h"

#include <charconv>

namespace {

// The whole text as a number: no sign where none belongs, nothing left over, no wrap.
template <typename Number> std::optional<Number> WholeNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    // from_chars rejects leading whitespace and a '+', and for unsigned types a '-'; a value out
    // of range gives result_out_of_range, so nothing wraps.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::string Refusal(const char* rule, std::string_view text) {
    // EchoText limits the quoted text to kEchoCharacters characters, so a huge argument cannot
    // bloat the message.
    return std::string(rule) + ", not \"" + EchoText(text) + '"';
}

} // namespace

std::optional<double> ParseSearchSeconds(std::string_view text, std::string& why) {
    const std::optional<double> seconds = WholeNumber<double>(text);
    // from_chars can yield NaN or infinity; NaN fails both comparisons and infinity exceeds the
    // cap, so neither passes.
    if (seconds && *seconds > 0 && *seconds <= kMaxSearchSeconds)
        return seconds;
    why = Refusal("--seconds needs a time above 0, at most 86400", text);
    return std::nullopt;
}

std::optional<unsigned long long> ParseSearchSeed(std::string_view text, std::string& why) {
    const std::optional<unsigned long long> seed = WholeNumber<unsigned long long>(text);
    // Any value an unsigned long long can hold is accepted, zero included.
    if (!seed)
        why = Refusal("--seed needs a whole number from 0", text);
    return seed;
}

std::optional<int> ParseSearchThreads(std::string_view text, std::string& why) {
    const std::optional<int> threads = WholeNumber<int>(text);
    if (threads && *threads >= 1 && *threads <= kMaxSearchThreads)
        return threads;
    why = Refusal("--threads needs a number from 1 to 64", text);
    return std::nullopt;
}

std::optional<long long> ParseSearchIterations(std::string_view text, std::string& why) {
    const std::optional<long long> iterations = WholeNumber<long long>(text);
    // The only upper limit is the range of long long.
    if (iterations && *iterations >= 1)
        return iterations;
    why = Refusal("--iterations needs a whole number from 1", text);
    return std::nullopt;
}
