#pragma once
#include "platform/qt/CCmdTarget.h"

#include <QMainWindow>
#include <vector>

class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;
struct CheckResult;

class CMainFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    // The frame asks before it closes and hands dropped files on through these.
    struct Host {
        virtual ~Host() = default;
        virtual bool SaveModified() = 0;
        virtual void OpenDroppedFile(const QString& path) = 0;
    };

    explicit CMainFrame(Host& host);

    // The view first, then the frame itself, then the application.
    void SetCommandTargets(std::vector<CCmdTarget*> targets);
    void RouteCommand(UINT id);
    void UpdateCommandUI();

    QAction* Action(UINT id) const;
    QToolBar* ToolBar() const { return m_pToolBar; }

    // The list of broken rules, docked at the bottom, shown and hidden from the view menu.
    void AddViolationPanel(QWidget* panel);
    QDockWidget* ViolationDock() const { return m_pViolationDock; }
    // The status bar's count of hard rules broken and the penalty of the soft ones.
    void ShowCheckSummary(const CheckResult& result);
    QString CheckSummary() const;

    void SetDocumentTitle(const QString& documentTitle);
    void SetRecentFiles(const QStringList& paths);

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(UINT id, CCmdUI& ui) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Takes drags of local files on any widget of the frame; the first file opens.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenus();
    void CreateAccelerators();
    void CreateToolBar();
    void CreateStatusBar();
    QAction* EnsureAction(UINT id);
    void BindAction(QAction* action, UINT id);
    void ShowIdleMessage(const QString& message);
    void OpenAfterTheDrop(const QString& path);

    Host& m_host;
    std::vector<CCmdTarget*> m_targets;
    QMenu* m_pFileMenu = nullptr;
    QAction* m_pRecentPlaceholder = nullptr;
    std::vector<QAction*> m_recentActions;
    QToolBar* m_pToolBar = nullptr;
    QDockWidget* m_pViolationDock = nullptr;
    QLabel* m_pCheckSummary = nullptr;
};
