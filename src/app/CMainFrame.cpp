/*
 * Builds the main window's menus, accelerator keys, tool bar and status bar from resource tables,
 * with one QAction per command id, found by its object name and carrying the id as its data. A
 * triggered action goes to RouteCommand, which offers the id to the command targets in order until
 * one claims it. UpdateCommandUI then asks the targets for each action's enabled, checked and
 * prompt state, and it does the same before any menu opens. Until targets are set, nothing claims
 * an id and the refresh disables the bound actions. Closing asks the Host first, and a dropped
 * local file goes to the Host after the drop.
 */
#include "app/CMainFrame.h"

#include "plan/RosterChecker.h"
#include "res/CAppIcons.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Gives the path as the recent file menu shows it, with the home folder as ~. With home /home/u,
// /home/u/r/a.zel becomes ~/r/a.zel, but /home/u2/b.zel stays whole because the slash after home
// must match.
QString ShownPath(const QString& path) {
    const QString home = QDir::homePath();
    QString shown = QDir::toNativeSeparators(path);
    if (shown.startsWith(home + QLatin1Char('/')))
        shown = QLatin1Char('~') + shown.mid(home.size());
    return shown;
}

// A file name as a menu item's text, where a single & would mark an access key.
QString MenuText(const QString& text) {
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

bool IsDragEvent(const QEvent* event) {
    return event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
           event->type() == QEvent::Drop;
}

// Returns the first URL that names a local file and skips web URLs. No data or no local file gives
// an empty string, and then the filter declines the drag.
QString FirstLocalFile(const QMimeData* data) {
    if (data == nullptr)
        return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

// The order matters: the menus make the actions first, so the accelerators and tool bar buttons
// find and reuse them, and the tool bar's pass that hides menu icons covers the actions made so
// far.
CMainFrame::CMainFrame(Host& host) : m_host(host) {
    setWindowIcon(CAppIcons::Application());
    // Files dropped anywhere in the window open, also on the comment box or a cell editor,
    // which would take them as text: the application-wide filter sees the drop first.
    setAcceptDrops(true);
    qApp->installEventFilter(this);
    CreateMenus();
    CreateAccelerators();
    CreateToolBar();
    CreateStatusBar();
    resize(1024, 720);
}

void CMainFrame::CreateMenus() {
    for (const PopupResource& popup : MainMenuResource()) {
        QMenu* menu = LoadPopupMenu(popup, this);
        menuBar()->addMenu(menu);
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                BindAction(action, action->data().toUInt());
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        if (m_pFileMenu == nullptr)
            m_pFileMenu = menu;
    }
    // The menu's recent file item becomes a placeholder, shown only while the list is empty. Once
    // renamed, Action(ID_FILE_MRU_FILE1) no longer finds it and finds the first real entry
    // instead.
    m_pRecentPlaceholder = Action(ID_FILE_MRU_FILE1);
    m_pRecentPlaceholder->setObjectName(QStringLiteral("ID_FILE_MRU_PLACEHOLDER"));
    Action(ID_VIEW_TOOLBAR)->setCheckable(true);
    Action(ID_VIEW_STATUS_BAR)->setCheckable(true);
}

void CMainFrame::CreateAccelerators() {
    // Keys are added to the action's existing shortcuts, so several accelerator entries for one id
    // all work. An id with no menu item gets a hidden action of its own.
    for (const AcceleratorResource& accelerator : AcceleratorResources()) {
        QAction* action = EnsureAction(accelerator.id);
        QList<QKeySequence> keys = action->shortcuts();
        keys << QKeySequence(accelerator.keys);
        action->setShortcuts(keys);
    }
}

void CMainFrame::CreateToolBar() {
    m_pToolBar = addToolBar(QStringLiteral("ﾂｰﾙ ﾊﾞｰ"));
    m_pToolBar->setObjectName(QStringLiteral("AFX_IDW_TOOLBAR"));
    m_pToolBar->setIconSize(QSize(16, 16));
    for (UINT id : ToolBarResource()) {
        if (id == ID_SEPARATOR) {
            m_pToolBar->addSeparator();
            continue;
        }
        // A button reuses the menu's action where there is one, so the button and the item share
        // one enabled and checked state.
        QAction* action = EnsureAction(id);
        action->setIcon(CAppIcons::ToolBar(id));
        m_pToolBar->addAction(action);
    }
    // The menu shows the shortcut in its text already; icons belong to the tool bar only.
    for (QAction* action : findChildren<QAction*>())
        action->setIconVisibleInMenu(false);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("AFX_IDW_STATUS_BAR"));
    m_pCheckSummary = new QLabel(bar);
    m_pCheckSummary->setObjectName(QStringLiteral("CHECK_SUMMARY"));
    bar->addPermanentWidget(m_pCheckSummary);
    for (UINT id : IndicatorResource()) {
        if (id == ID_SEPARATOR)
            continue;
        auto* indicator = new QLabel(IndicatorText(id), bar);
        indicator->setObjectName(CommandName(id));
        indicator->setFrameShape(QFrame::Panel);
        indicator->setFrameShadow(QFrame::Sunken);
        indicator->setAlignment(Qt::AlignCenter);
        // Every pane is at least as wide as the text SCRL plus 12 pixels, whatever its own text.
        indicator->setMinimumWidth(indicator->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
        // Linux gives programs no reading of the lock keys: the panes keep their "off" look.
        indicator->setEnabled(false);
        bar->addPermanentWidget(indicator);
    }
    // When a status tip ends, the message becomes empty and the idle text comes back. The call
    // below shows the idle text at the start.
    connect(bar, &QStatusBar::messageChanged, this, &CMainFrame::ShowIdleMessage);
    ShowIdleMessage(QString());
}

void CMainFrame::AddViolationPanel(QWidget* panel) {
    m_pViolationDock = new QDockWidget(QStringLiteral("違反一覧"), this);
    m_pViolationDock->setObjectName(QStringLiteral("VIOLATION_DOCK"));
    m_pViolationDock->setWidget(panel);
    addDockWidget(Qt::BottomDockWidgetArea, m_pViolationDock);
    // Before this call OnUpdateCommand disables ID_VIEW_VIOLATIONS, so the menu never toggles a
    // dock that does not exist.
    m_pViolationDock->hide();
}

void CMainFrame::ShowCheckSummary(const CheckResult& result) {
    m_pCheckSummary->setText(QStringLiteral("必須違反 %1件  ペナルティ %2")
                                 .arg(result.hardViolations)
                                 .arg(result.penalty));
    QPalette look = m_pCheckSummary->palette();
    // The text is dark red while any hard rule is broken and the frame's own text colour
    // otherwise, so a count that is back at zero loses the red.
    look.setColor(QPalette::WindowText, result.hardViolations > 0 ? QColor(0xB0, 0, 0)
                                                                  : palette().color(QPalette::WindowText));
    m_pCheckSummary->setPalette(look);
}

QString CMainFrame::CheckSummary() const {
    return m_pCheckSummary->text();
}

void CMainFrame::ShowIdleMessage(const QString& message) {
    if (message.isEmpty())
        statusBar()->showMessage(LoadQString(AFX_IDS_IDLEMESSAGE));
}

QAction* CMainFrame::Action(UINT id) const {
    return findChild<QAction*>(CommandName(id));
}

QAction* CMainFrame::EnsureAction(UINT id) {
    if (QAction* existing = Action(id))
        return existing;
    auto* action = new QAction(this);
    action->setObjectName(CommandName(id));
    action->setData(id);
    addAction(action); // so that its shortcut works without a menu item
    BindAction(action, id);
    return action;
}

void CMainFrame::BindAction(QAction* action, UINT id) {
    action->setStatusTip(PromptOf(id));
    action->setToolTip(ToolTipOf(id));
    connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
}

void CMainFrame::SetCommandTargets(std::vector<CCmdTarget*> targets) {
    m_targets = std::move(targets);
    UpdateCommandUI();
}

// The first target that returns true ends the search, and an id that no target claims does
// nothing. The refresh afterwards is needed because a command can change what the other commands
// may do.
void CMainFrame::RouteCommand(UINT id) {
    for (CCmdTarget* target : m_targets) {
        if (target->OnCommand(id))
            break;
    }
    UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI() {
    for (QAction* action : findChildren<QAction*>()) {
        const UINT id = action->data().toUInt();
        if (action->isSeparator() || id == 0 || action == m_pRecentPlaceholder)
            continue;
        CCmdUI ui;
        bool handled = false;
        for (CCmdTarget* target : m_targets) {
            if ((handled = target->OnUpdateCommand(id, ui)))
                break;
        }
        // An action that no target claims is disabled; a claimed one follows what the target left
        // in ui.
        action->setEnabled(handled && ui.IsEnabled());
        if (!ui.Prompt().isEmpty())
            action->setStatusTip(ui.Prompt());
        if (ui.Check() >= 0) {
            // A mark when on and nothing when off, as menus show a setting; some styles draw
            // an empty box beside a checkable item that is off.
            action->setCheckable(ui.Check() == 1);
            action->setChecked(ui.Check() == 1);
        } else if (!action->isCheckable()) {
            action->setChecked(false);
        }
    }
}

// Handles only the frame's own commands; any other id returns false, so routing goes on to the
// next target. Exit goes through close(), so closeEvent's save question still applies.
bool CMainFrame::OnCommand(UINT id) {
    switch (id) {
    case ID_VIEW_TOOLBAR:
        m_pToolBar->setVisible(!m_pToolBar->isVisible());
        return true;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        return true;
    case ID_VIEW_VIOLATIONS:
        m_pViolationDock->setVisible(!m_pViolationDock->isVisible());
        return true;
    case ID_APP_EXIT:
        close();
        return true;
    default:
        return false;
    }
}

// isVisibleTo(this) keeps the check right while the frame itself is not yet shown, where isVisible
// would report false.
bool CMainFrame::OnUpdateCommand(UINT id, CCmdUI& ui) {
    switch (id) {
    case ID_VIEW_TOOLBAR:
        ui.SetCheck(m_pToolBar->isVisibleTo(this) ? 1 : 0);
        return true;
    case ID_VIEW_STATUS_BAR:
        ui.SetCheck(statusBar()->isVisibleTo(this) ? 1 : 0);
        return true;
    case ID_VIEW_VIOLATIONS:
        ui.Enable(m_pViolationDock != nullptr);
        ui.SetCheck(m_pViolationDock != nullptr && m_pViolationDock->isVisibleTo(this) ? 1 : 0);
        return true;
    case ID_APP_EXIT:
        return true;
    default:
        return false;
    }
}

void CMainFrame::SetDocumentTitle(const QString& documentTitle) {
    // "[*]" is where Qt shows the roster's unsaved changes (setWindowModified).
    setWindowTitle(documentTitle + QStringLiteral("[*] - ") +
                   LoadQString(IDR_MAINFRAME).section(QLatin1Char('\n'), 0, 0));
}

// Rebuilds the entries on each call. Entry i gets the id ID_FILE_MRU_FILE1 + i and the access key
// i + 1, so two paths give the items &1 and &2. Both are inserted before the placeholder, in list
// order.
void CMainFrame::SetRecentFiles(const QStringList& paths) {
    for (QAction* action : m_recentActions)
        delete action;
    m_recentActions.clear();
    m_pRecentPlaceholder->setVisible(paths.isEmpty());
    for (int i = 0; i < paths.size(); ++i) {
        const UINT id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        auto* action = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(MenuText(ShownPath(paths[i]))), m_pFileMenu);
        action->setObjectName(CommandName(id));
        action->setData(id);
        action->setStatusTip(PromptOf(id));
        connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
        m_pFileMenu->insertAction(m_pRecentPlaceholder, action);
        m_recentActions.push_back(action);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The window closes only when the host's SaveModified agrees; an ignored event keeps the
    // window and its roster open.
    if (m_host.SaveModified())
        event->accept();
    else
        event->ignore();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (!IsDragEvent(event))
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only drags on this frame or its children are taken; other windows get their events as usual.
    if (widget == nullptr || (widget != this && !isAncestorOf(widget)))
        return false;
    // Drag enter, move and drop events are all drop events.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = FirstLocalFile(drop->mimeData());
    // A drag that carries no local file, or that offers no copy, is left to the widget below it.
    if (path.isEmpty() || !(drop->possibleActions() & Qt::CopyAction))
        return false;
    // Never a move, whatever the user holds: a file manager deletes the source of a move.
    drop->setDropAction(Qt::CopyAction);
    // The enter and move events must be accepted as well, or no drop would follow.
    drop->accept();
    if (event->type() == QEvent::Drop)
        OpenAfterTheDrop(path);
    // Returning true keeps the widget under the cursor from also taking the file as text.
    return true;
}

// The save question is modal, and the program the file came from waits for the drop's answer:
// open once the drop is over.
void CMainFrame::OpenAfterTheDrop(const QString& path) {
    // Being queued, the call runs from the event loop only after the drop's handling has returned.
    QMetaObject::invokeMethod(
        this, [this, path] { m_host.OpenDroppedFile(path); }, Qt::QueuedConnection);
}
