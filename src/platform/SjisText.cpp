/*
 * Converts between code page 932 and UTF-8 through iconv, with one converter per direction per
 * thread, and offers byte-class helpers for double-byte text. Decoding replaces each undecodable
 * byte or pair with U+FFFD. Encoding first folds some JIS character forms into the forms CP932
 * has, then replaces each character it cannot convert with '?' and reports whether any was
 * replaced. Run resets the converter's state each time, so no text depends on the one before it.
 */
#include "platform/SjisText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace sjis {
namespace {

// One converter per direction, kept open: opening one loads a gconv module.
class Converter {
public:
    // iconv_open returns (iconv_t)-1 when either encoding is unknown; throwing then means no
    // Converter ever holds an invalid descriptor.
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv: code page 932 is not available");
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false and leaves in/out at the failing input.
    bool Run(const char*& in, std::size_t& inLeft, std::string& out, int& error) {
        // Calling iconv with null input resets its shift state, so each run starts fresh.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            // Output goes through a 256-byte buffer; E2BIG only means the buffer filled, so the
            // loop appends the buffer and continues.
            std::array<char, 256> buffer;
            char* dst = buffer.data();
            std::size_t dstLeft = buffer.size();
            char* src = const_cast<char*>(in);
            const std::size_t rc = iconv(m_cd, &src, &inLeft, &dst, &dstLeft);
            // errno is read right after iconv, before any other call can change it.
            error = rc == static_cast<std::size_t>(-1) ? errno : 0;
            in = src;
            out.append(buffer.data(), buffer.size() - dstLeft);
            // Any other error, such as an illegal sequence or one cut off at the end, stops the
            // loop with in at the offending byte so the caller can skip it.
            if (error != 0 && error != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

Converter& Decoder() {
    // thread_local gives each thread its own descriptor, since an iconv descriptor keeps state
    // between calls.
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

Converter& Encoder() {
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

// Gives the length of a UTF-8 sequence from its lead byte, used to skip one character that cannot
// be converted; stray continuation bytes and bytes from 0xF8 up count as 1.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// JIS forms produced by Linux input methods and programs, and the Microsoft forms CP932 has.
struct Fold {
    std::string_view from;
    std::string_view to;
};
constexpr std::array<Fold, 7> kFolds{{
    {"\u301C", "\uFF5E"}, // wave dash -> fullwidth tilde
    {"\u2212", "\uFF0D"}, // minus -> fullwidth hyphen-minus
    {"\u2016", "\u2225"}, // double vertical line -> parallel to
    {"\u2014", "\u2015"}, // em dash -> horizontal bar
    {"\u00A2", "\uFFE0"}, // cent
    {"\u00A3", "\uFFE1"}, // pound
    {"\u00AC", "\uFFE2"}, // not sign
}};

std::string FoldJisForms(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (const Fold& fold : kFolds) {
            // substr clips at the end of the text, so a fold longer than the remaining text simply
            // does not match.
            if (text.substr(i, fold.from.size()) == fold.from) {
                folded += fold.to;
                i += fold.from.size();
                replaced = true;
                break;
            }
        }
        // Bytes that match no fold are copied one at a time, so other multi-byte characters pass
        // through unchanged.
        if (!replaced)
            folded += text[i++];
    }
    return folded;
}

// Appends the text in code page 932; false when some character has none ("?" stands in its
// place).
bool EncodeCp932(std::string_view utf8Text, std::string& out) {
    const std::string folded = FoldJisForms(utf8Text);
    out.reserve(out.size() + folded.size());
    const char* in = folded.data();
    std::size_t left = folded.size();
    int error = 0;
    bool exact = true;
    // Each failed Run has already appended what it converted; the loop then writes '?' for the one
    // bad character and resumes after it.
    while (!Encoder().Run(in, left, out, error)) {
        // min keeps a sequence truncated at the end of the text from skipping past the input.
        const std::size_t skip = std::min(Utf8Length(static_cast<unsigned char>(in[0])), left);
        out += '?';
        in += skip;
        left -= skip;
        exact = false;
    }
    return exact;
}

} // namespace

bool IsLeadByte(unsigned char byte) {
    // CP932 lead bytes are 0x81 to 0x9F and 0xE0 to 0xFC; the single-byte half-width katakana 0xA1
    // to 0xDF lie between these ranges.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrailByte(unsigned char byte) {
    // Trail bytes run from 0x40 to 0xFC, except 0x7F.
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

std::string_view FitPrefix(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        // A lead byte counts as a pair only when some byte follows it; that byte is not checked as
        // a trail. Example: "A" followed by a two-byte character, with maxBytes 2: "A" fits (end
        // 1), the pair would need end 3, so the prefix is "A".
        const bool pair = IsLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size();
        const std::size_t step = pair ? 2 : 1;
        if (end + step > maxBytes)
            break;
        end += step;
    }
    return text.substr(0, end);
}

std::string ToUtf8(std::string_view sjisText) {
    std::string out;
    out.reserve(sjisText.size() * 2);
    const char* in = sjisText.data();
    std::size_t left = sjisText.size();
    int error = 0;
    // After a failed decode, a valid lead and trail pair is replaced by one U+FFFD, and anything
    // else by one U+FFFD for a single byte; then decoding resumes.
    while (!Decoder().Run(in, left, out, error)) {
        const auto lead = static_cast<unsigned char>(in[0]);
        const bool pair = left > 1 && IsLeadByte(lead) && IsTrailByte(static_cast<unsigned char>(in[1]));
        const std::size_t skip = pair ? 2 : 1;
        out += "\uFFFD";
        in += skip;
        left -= skip;
    }
    return out;
}

std::string FromUtf8(std::string_view utf8Text) {
    std::string out;
    // The exactness result is dropped here; '?' stands in for any character with no CP932 form.
    EncodeCp932(utf8Text, out);
    return out;
}

std::optional<std::string> FromUtf8Exactly(std::string_view utf8Text) {
    std::string out;
    if (!EncodeCp932(utf8Text, out))
        return std::nullopt;
    return out;
}

} // namespace sjis
