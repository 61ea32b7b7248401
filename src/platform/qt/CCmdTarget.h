#pragma once
// Command routing: the frame offers each command to the view, itself and the application in
// turn; a command no target knows is shown disabled.
#include "platform/WinTypes.h"

#include <QString>

class CCmdUI {
public:
    void Enable(bool enabled = true) { m_bEnabled = enabled; }
    void SetCheck(int check = 1) { m_nCheck = check; }
    // A status-bar prompt that names what the command would do now; empty keeps the fixed one.
    void SetPrompt(const QString& prompt) { m_prompt = prompt; }
    bool IsEnabled() const { return m_bEnabled; }
    int Check() const { return m_nCheck; } // -1: not a checkable item
    const QString& Prompt() const { return m_prompt; }

private:
    bool m_bEnabled = true;
    int m_nCheck = -1;
    QString m_prompt;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Returns true when this target handled the command.
    virtual bool OnCommand(UINT id) = 0;
    // Returns true when this target handles the command; may set its state.
    virtual bool OnUpdateCommand(UINT id, CCmdUI& ui) = 0;
};
