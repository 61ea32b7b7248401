/*
 * Implements the shared test helpers: a message recorder that installs itself as the message-box
 * handler and puts the previous handler back when destroyed, a temporary folder made by mkdtemp
 * and removed with its contents, a scoped file-size limit, and whole-file byte reading and
 * writing.
 */
#include "TestFiles.h"

#include "platform/SjisText.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

MessageRecorder::MessageRecorder() {
    // Each box is recorded as UTF-8 before it is answered; queued replies are used in order, and
    // once they run out a Yes/No box (low four bits of type) gets IDYES and any other IDOK.
    m_previous = SetMessageBoxHandler([this](const std::string& sjisText, UINT type) {
        m_shown.push_back({sjis::ToUtf8(sjisText), type});
        if (!m_replies.empty()) {
            const int reply = m_replies.front();
            m_replies.pop_front();
            return reply;
        }
        return (type & 0x0F) == MB_YESNO ? IDYES : IDOK;
    });
}

MessageRecorder::~MessageRecorder() {
    SetMessageBoxHandler(std::move(m_previous));
}

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so pattern then holds the new folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vkt-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Owner permissions are added back first so remove_all can enter folders a test left
    // unreadable or unwritable; the error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
        throw std::runtime_error("getrlimit failed");
    // SIGXFSZ is ignored before the limit drops, so a write past it fails short instead of ending
    // the process.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = m_saved;
    tight.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &tight) != 0)
        throw std::runtime_error("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_previousHandler);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
