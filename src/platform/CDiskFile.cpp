#include "platform/CDiskFile.h"

#include "platform/FileErrorText.h"

#include <cctype>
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

// Whether the kernel, under fs.protected_symlinks, would follow this link for this user: in a
// sticky, world-writable folder such as /tmp only a link of the user's own or of the folder's
// owner. Checked here because the program resolves links itself and so escapes the kernel's check.
bool MayFollow(const std::string& linkPath, const struct stat& link) {
    struct stat folder {};
    if (::stat(FolderOf(linkPath).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The folders on the way to path, where they are links, as the kernel would follow them.
bool FoldersMayBeFollowed(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        struct stat info {};
        if (::lstat(folder.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
            !MayFollow(folder, info))
            return false;
    }
    return true;
}

// The file a chain of symbolic links ends at: a save replaces that file and keeps the links.
// Nothing, with the reason in error, for a loop, a link the kernel would not follow, or a chain
// that ends at no file (a link planted ahead of a file someone else will write).
std::optional<std::string> LinkTarget(std::string path, int& error) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        if (!FoldersMayBeFollowed(path)) {
            error = kUntrustedLink;
            return std::nullopt;
        }
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (hop == 0)
                return path;
            error = kDanglingLink;
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode))
            return path;
        if (!MayFollow(path, info)) {
            error = kUntrustedLink;
            return std::nullopt;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof target)
            break;
        const std::string next(target, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    error = ELOOP;
    return std::nullopt;
}

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) !=
            suffix[i])
            return false;
    return true;
}

FileKind KindByName(const std::string& path) {
    if (EndsWithNoCase(path, ".vkt"))
        return FileKind::Roster;
    if (EndsWithNoCase(path, ".vkp"))
        return FileKind::Plan;
    return FileKind::Other;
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
    m_targetPath = path;
    return true;
}

bool CDiskFile::OpenForWriting(const std::string& path, FileKind kind) {
    if (!TakeTarget(path, kind))
        return false;
    // The mode of the file being replaced, read without following a link swapped in since the
    // chain was followed: that one is replaced by the rename, never written through.
    mode_t mode = 0;
    const int existing = ::open(m_targetPath.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (existing >= 0) {
        struct stat info {};
        const bool isLink = ::fstat(existing, &info) != 0 || S_ISLNK(info.st_mode);
        ::close(existing);
        if (isLink)
            return Fail(ELOOP);
        mode = info.st_mode & 07777;
        // The rename would replace a read-only file that the user could not write in place.
        if (::faccessat(AT_FDCWD, m_targetPath.c_str(), W_OK, AT_EACCESS) != 0)
            return Fail(errno);
    } else if (errno != ENOENT) {
        return Fail(errno);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    m_tempPath = m_targetPath + ".XXXXXX";
    m_fd = ::mkostemp(m_tempPath.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_tempPath.clear();
        return Fail(errno);
    }
    ::fchmod(m_fd, mode);
    return true;
}

bool CDiskFile::TakeTarget(const std::string& path, FileKind kind) {
    int error = 0;
    const std::optional<std::string> target = LinkTarget(path, error);
    if (!target)
        return Fail(error);
    struct stat info {};
    const FileKind replaced = KindByName(*target);
    if (replaced != FileKind::Other && replaced != kind && ::lstat(target->c_str(), &info) == 0)
        return Fail(kOtherKind);
    m_targetPath = *target;
    return true;
}

bool CDiskFile::Finish() {
    if (m_fd < 0 || m_tempPath.empty())
        return false;
    if (::fsync(m_fd) != 0)
        return Fail(errno);
    // Whatever the file system kept must be every byte written before it replaces the old file.
    if (GetLength() != m_written)
        return Fail(EIO);
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0)
        return Fail(errno);
    m_finished = true;
    return true;
}

bool CDiskFile::Replace() {
    if (!m_finished)
        return false;
    if (::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0)
        return Fail(errno);
    m_tempPath.clear();
    m_finished = false;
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
    const bool written = file.OpenForWriting(path, FileKind::Other) &&
                         file.Write(bytes.data(), bytes.size()) && file.Commit();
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

bool CDiskFile::SameFile(const std::string& first, const std::string& second) {
    struct stat one {};
    struct stat other {};
    return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// A hard link where the file system has them (the copy then needs no read permission and no
// room), else the bytes; either way made beside the copy and renamed over it.
bool CDiskFile::KeepCopy(const std::string& path, const std::string& copyPath, int& error) {
    const std::string linked = copyPath + ".link";
    ::unlink(linked.c_str());
    if (::link(path.c_str(), linked.c_str()) == 0) {
        if (::rename(linked.c_str(), copyPath.c_str()) == 0)
            return true;
        error = errno;
        ::unlink(linked.c_str());
        return false;
    }
    const std::optional<std::string> bytes = ReadWhole(path, UINT64_MAX, error);
    return bytes && WriteWhole(copyPath, *bytes, error);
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
    m_finished = false;
}
