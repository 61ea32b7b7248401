#pragma once
// Files on disk: a reader that never blocks on special files, and an atomic writer that
// replaces the target only once every byte is safely written.
#include "platform/CFile.h"

#include <optional>
#include <string>
#include <string_view>

// What a write puts in a file: a roster or a plan file is replaced only by its own kind, so a
// slip in an export's name cannot turn a month's work into a spreadsheet.
enum class FileKind { Roster, Plan, Other };

class CDiskFile : public CFile {
public:
    CDiskFile() = default;
    ~CDiskFile() override;
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    // Opens a regular file for reading; on failure returns false and errno-style code in Error().
    bool OpenForReading(const std::string& path);
    // Starts writing a temporary file beside the file path names (through its symbolic links,
    // as far as the kernel would follow them); Commit() renames it over that file. Refuses an
    // existing file the user may not write, a link that ends nowhere, and a roster or plan file
    // that kind would replace with another kind.
    bool OpenForWriting(const std::string& path, FileKind kind);
    // Finish() puts every byte on disk and keeps the temporary; Replace() then renames it over
    // the target. Files saved together are all finished before the first is replaced.
    bool Finish();
    bool Replace();
    bool Commit() { return Finish() && Replace(); }

    std::uint64_t GetLength() const override;
    std::size_t Read(void* buffer, std::size_t count) override;
    bool Write(const void* buffer, std::size_t count) override;
    std::string GetFilePath() const override { return m_targetPath; }

    int Error() const { return m_error; }
    // The file read, or the file the temporary replaces, links followed.
    const std::string& TargetPath() const { return m_targetPath; }

    // A whole file of another kind than a roster or a plan (an export), written atomically;
    // false with the errno-style code in error.
    static bool WriteWhole(const std::string& path, std::string_view bytes, int& error);
    // A whole regular file; nothing with the errno-style code in error (EFBIG past maxBytes).
    static std::optional<std::string> ReadWhole(const std::string& path, std::uint64_t maxBytes,
                                                int& error);
    // Whether both names lead to one existing file, through links and hard links alike.
    static bool SameFile(const std::string& first, const std::string& second);
    // Makes copyPath hold what path holds now (replacing an older copy); false with the
    // errno-style code in error.
    static bool KeepCopy(const std::string& path, const std::string& copyPath, int& error);

private:
    void Discard();
    bool Fail(int error);
    bool TakeTarget(const std::string& path, FileKind kind);

    int m_fd = -1;
    int m_error = 0;
    bool m_finished = false;
    std::uint64_t m_written = 0;
    std::string m_targetPath;
    std::string m_tempPath;
};
