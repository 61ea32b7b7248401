#include "platform/CDiskFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at, existing or not: a save replaces that file and
// keeps the links. Empty when the chain loops.
std::optional<std::string> LinkTarget(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof target)
            return std::nullopt;
        const std::string next(target, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return std::nullopt;
}

// Makes a rename in folder durable; 0, or the errno of a sync that failed. A folder that cannot
// be opened (no read permission) or synced on its file system is left as it is.
int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int error = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

CDiskFile::~CDiskFile() {
    Discard();
}

bool CDiskFile::OpenForReading(const std::string& path) {
    // O_NONBLOCK: a FIFO given as a roster must not hang the program.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        return false;
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        Discard();
        return false;
    }
    return true;
}

bool CDiskFile::OpenForWriting(const std::string& path) {
    const std::optional<std::string> target = LinkTarget(path);
    if (!target) {
        m_error = ELOOP;
        return false;
    }
    // The rename would replace a read-only file that the user could not write in place.
    if (::faccessat(AT_FDCWD, target->c_str(), F_OK, AT_EACCESS) == 0 &&
        ::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) {
        m_error = errno;
        return false;
    }
    m_targetPath = *target;
    m_tempPath = m_targetPath + ".XXXXXX";
    m_fd = ::mkostemp(m_tempPath.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errno;
        m_tempPath.clear();
        return false;
    }
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat info {};
    if (::stat(m_targetPath.c_str(), &info) == 0)
        ::fchmod(m_fd, info.st_mode & 07777);
    else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(m_fd, 0666 & ~mask);
    }
    return true;
}

bool CDiskFile::Commit() {
    if (m_fd < 0 || m_tempPath.empty())
        return false;
    if (::fsync(m_fd) != 0)
        return Fail(errno);
    // Whatever the file system kept must be every byte written before it replaces the old file.
    if (GetLength() != m_written)
        return Fail(EIO);
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0 || ::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0)
        return Fail(errno);
    m_tempPath.clear();
    // Until the folder is synced, a power cut can bring the old file back.
    if (const int error = SyncFolder(FolderOf(m_targetPath)))
        return Fail(error);
    return true;
}

std::uint64_t CDiskFile::GetLength() const {
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0)
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

std::size_t CDiskFile::Read(void* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = n < 0 ? errno : 0;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool CDiskFile::Write(const void* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A full disk or a file-size limit shows as a short write, then an error.
            m_error = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
        m_written += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool CDiskFile::WriteWhole(const std::string& path, std::string_view bytes, int& error) {
    CDiskFile file;
    const bool written =
        file.OpenForWriting(path) && file.Write(bytes.data(), bytes.size()) && file.Commit();
    error = file.Error();
    return written;
}

std::optional<std::string> CDiskFile::ReadWhole(const std::string& path, std::uint64_t maxBytes,
                                                int& error) {
    CDiskFile file;
    if (!file.OpenForReading(path)) {
        error = file.Error();
        return std::nullopt;
    }
    if (file.GetLength() > maxBytes) {
        error = EFBIG;
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        error = file.Error() != 0 ? file.Error() : EIO;
        return std::nullopt;
    }
    return bytes;
}

bool CDiskFile::Fail(int error) {
    m_error = error;
    Discard();
    return false;
}

void CDiskFile::Discard() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}
