#pragma once
// Files on disk: a reader that never blocks on special files, and an atomic writer that
// replaces the target only once every byte is safely written.
#include "platform/CFile.h"

#include <optional>
#include <string>
#include <string_view>

class CDiskFile : public CFile {
public:
    CDiskFile() = default;
    ~CDiskFile() override;
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    // Opens a regular file for reading; on failure returns false and errno-style code in Error().
    bool OpenForReading(const std::string& path);
    // Starts writing a temporary file beside the file path names (through its symbolic links);
    // Commit() renames it over that file. Refuses an existing file the user may not write.
    bool OpenForWriting(const std::string& path);
    bool Commit();

    std::uint64_t GetLength() const override;
    std::size_t Read(void* buffer, std::size_t count) override;
    bool Write(const void* buffer, std::size_t count) override;

    int Error() const { return m_error; }

    // A whole file at once, written atomically; false with the errno-style code in error.
    static bool WriteWhole(const std::string& path, std::string_view bytes, int& error);
    // A whole regular file; nothing with the errno-style code in error (EFBIG past maxBytes).
    static std::optional<std::string> ReadWhole(const std::string& path, std::uint64_t maxBytes,
                                                int& error);

private:
    void Discard();
    bool Fail(int error);

    int m_fd = -1;
    int m_error = 0;
    std::uint64_t m_written = 0;
    std::string m_targetPath;
    std::string m_tempPath;
};
