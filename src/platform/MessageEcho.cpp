/*
 * Shortens user text to a fixed number of UTF-8 characters so it can be echoed inside a message.
 */
#include "platform/MessageEcho.h"

namespace {

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string EchoText(std::string_view utf8) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (IsContinuationByte(utf8[at]))
            continue;
        // Characters are counted at their lead bytes, and the cut falls at the lead byte of the
        // first character past the limit, so a text of exactly kEchoCharacters characters is
        // returned whole.
        if (characters == kEchoCharacters)
            return std::string(utf8.substr(0, at)) + "…";
        ++characters;
    }
    return std::string(utf8);
}
