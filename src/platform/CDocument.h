#pragma once
// The document half of the document/view framework: path, title, modified flag, and the
// open and save drivers around the derived class's Serialize.
#include "platform/CArchive.h"
#include "platform/WinTypes.h"

#include <functional>
#include <string>

class CDocument {
public:
    virtual ~CDocument() = default;

    virtual BOOL OnNewDocument();
    // Opens path through Serialize; on any failure the document is left as it was.
    virtual BOOL OnOpenDocument(const std::string& path);
    // Writes atomically; on failure reports it and leaves the document modified.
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
    void SetPathName(const std::string& path) { m_strPathName = path; }
    // The file name without its folder; empty for a document never saved or opened.
    std::string GetTitle() const;

private:
    std::string m_strPathName;
    BOOL m_bModified = FALSE;
    std::function<void()> m_changeHandler;
};
