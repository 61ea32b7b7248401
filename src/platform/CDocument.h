#pragma once
// The document half of the document/view framework: path, title, modified flag, and the
// open and save drivers around the derived class's Serialize.
#include "platform/CArchive.h"
#include "platform/CDiskFile.h"
#include "platform/WinTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDocument {
public:
    virtual ~CDocument() = default;

    virtual BOOL OnNewDocument();
    // Opens path through Serialize; on any failure the document is left as it was.
    virtual BOOL OnOpenDocument(const std::string& path);
    // Writes atomically, with the companion files as one: all are written whole before any
    // replaces its old file. On failure reports it and leaves the document and every file as
    // they were.
    virtual BOOL OnSaveDocument(const std::string& path);

    // Returns false when a load must not complete the open (the derived class has said why).
    virtual bool Serialize(CArchive& ar) = 0;

    virtual BOOL IsModified() { return m_bModified; }
    // Every change of the content sets the flag (TRUE); New, Open and Save clear it.
    void SetModifiedFlag(BOOL bModified = TRUE);
    // Told after every SetModifiedFlag: the shell keeps its recovery copy with it.
    void SetChangeHandler(std::function<void()> handler) { m_changeHandler = std::move(handler); }

    const std::string& GetPathName() const { return m_strPathName; }
    // Names the document without reading its file: a recovered roster keeps where it belongs.
    void SetPathName(const std::string& path) {
        m_strPathName = path;
        m_fileContent.reset();
    }
    // Whether the file at the path holds other bytes than when this document last opened or
    // saved it: another program, or another window, wrote it since.
    bool FileChangedOnDisk() const;
    // The file name without its folder; empty for a document never saved or opened.
    std::string GetTitle() const;

protected:
    // A file saved with the document's own, beside it.
    struct CompanionFile {
        std::string path;
        std::string bytes;
        FileKind kind;
    };
    virtual std::vector<CompanionFile> CompanionFiles(const std::string& /*path*/) const {
        return {};
    }

private:
    // A digest of the file's bytes, as this document last read or wrote them.
    struct FileContent {
        std::size_t size;
        std::size_t hash;
        friend bool operator==(const FileContent&, const FileContent&) = default;
    };
    static std::optional<FileContent> ContentOf(const std::string& path);

    std::string m_strPathName;
    std::optional<FileContent> m_fileContent;
    BOOL m_bModified = FALSE;
    std::function<void()> m_changeHandler;
};
