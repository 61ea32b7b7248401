/*
 * Drives the whole application through TestApp and MessageRecorder. TestApp's open and save
 * dialogs return what a test has set. MessageRecorder keeps each message box's text and type and
 * answers it with the reply queued by Answer. CZelAppTest clears the settings profile and starts
 * the app with an empty command line; its tests trigger commands, call document methods or send Qt
 * events, then read the menus, the bars, the window title, files on disk and the document's
 * record. CommandLineStart leaves the start to each test, which gives InitInstance parsed
 * arguments, and the last test checks CCommandLineInfo::Parse on its own.
 */
#include "app/CAboutDlg.h"
#include "app/CCommandLineInfo.h"
#include "app/CRosterLock.h"
#include "app/CZelApp.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "grid/CCellGrid.h"
#include "platform/CProcessIdentity.h"
#include "platform/qt/QtText.h"
#include "view/CViolationPanel.h"
#include "view/CZelView.h"

#include "PdfReadBack.h"
#include "ProgramRun.h"
#include "RecordFixture.h"
#include "TestFiles.h"
#include "WindowTitle.h"

#include <QApplication>
#include <QDate>
#include <QDockWidget>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The save question asked whenever the roster in the window has never been saved to a file, so it
// carries the untitled name.
const char kSaveQuestionNew[] = "無題 への変更を保存しますか?";

// A whole roster file image: sizeof(RosterRecord) bytes of fill, then the version byte 2 and a
// zero byte, then nine bytes of date text ending in NUL. The date uses the hex form built in the
// new-roster test: year 0x07D6, month 0x07, day 0x15. TitlesFollowTheDocument checks that opening
// and saving this image gives back the same bytes.
std::string RosterBytes(char fill) {
    std::string bytes(sizeof(RosterRecord), fill);
    bytes[0] = 2;
    bytes[1] = 0;
    // A real date: the view writes the date it shows back into the record.
    bytes.replace(2, 9, std::string("07D60715\0", 9));
    return bytes;
}

// The application with its file dialogs answered by the test.
class TestApp : public CZelApp {
public:
    // Returned by the open prompt; an empty string stands for a cancelled dialog, as
    // OpenAsksAboutChangesOnlyOnceAFileIsChosen uses it.
    QString openAnswer;
    // Returned by the save prompt, including when Yes to a save question needs a name; cleared, it
    // cancels the dialog, as in the next-month test.
    QString saveAnswer;
    // Set on each save prompt to the name the dialog was given, even when the answer cancels it.
    QString suggestedSaveName;

protected:
    QString PromptForOpenFileName() override { return openAnswer; }
    QString PromptForSaveFileName(const QString& suggestedName) override {
        suggestedSaveName = suggestedName;
        return saveAnswer;
    }
};

class CZelAppTest : public testing::Test {
protected:
    // Clearing the profile first keeps the recent files of an earlier test from showing up;
    // InitInstance with an empty command line leaves a new untitled roster in the window.
    void SetUp() override {
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Varomel", "vkt").clear();
        ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    }

    // Full path of name inside the test's temporary folder.
    QString File(const char* name) const { return QString::fromStdString(dir.File(name)); }
    // Writes RosterBytes(fill) and returns the path; each file's fill byte later tells which file
    // was loaded, as with the 'd' checked after a drop.
    QString WriteRoster(const char* name, char fill = 'r') const {
        WriteBytes(dir.File(name), RosterBytes(fill));
        return File(name);
    }
    // Object names of the items in the popup-th menu, with a dash for each separator.
    QStringList MenuNames(int popup) const {
        QStringList names;
        const QList<QAction*> popups = app.MainFrame()->menuBar()->actions();
        for (QAction* action : popups[popup]->menu()->actions())
            names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return names;
    }
    // The title as ShownTitle reads it from the frame; an asterisk after the name marks a modified
    // roster.
    QString Title() const { return ShownTitle(*app.MainFrame()); }
    // Runs a command by id through the frame's RouteCommand, as a menu item, a button or a key
    // would.
    void Trigger(UINT id) { app.MainFrame()->RouteCommand(id); }
    // A drag from a file manager: the file's URL, and its path as text too.
    static void DropFile(QWidget* target, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        data.setText(path);
        Drop(target, data);
    }
    // Sends a drag enter and then a drop at the target's centre, each with the copy action, and
    // requires both to be accepted; in a real drag, a widget that refuses the enter does not get
    // the drop.
    static void Drop(QWidget* target, const QMimeData& data) {
        const QPoint centre = target->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
    // Turns the person column setting on, selects row 3 of column 1, the name column, and presses
    // F2 so the grid opens its editor. Returns that editor's line edit, or null when none opened.
    QLineEdit* OpenNameEditor() {
        CCellGrid* grid = app.View()->Grid();
        app.View()->OnPersonColumnSetting();
        grid->SelectRange(3, 1, 3, 1);
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(grid, &f2);
        EXPECT_TRUE(grid->IsEditing());
        return grid->findChild<QLineEdit*>();
    }

    // Members are destroyed in reverse order, so app goes first, then the recorder, and the
    // temporary folder last.
    TempDir dir;
    MessageRecorder messages;
    TestApp app;
};

struct MenuItem {
    UINT id; // 0 for a separator
    const char* text;
};

struct Popup {
    const char* title;
    std::vector<MenuItem> items;
};

// Turns the expected items into id-and-text strings, with a dash for a separator, so a mismatch
// prints every item of both lists side by side.
QStringList Described(const std::vector<MenuItem>& items) {
    QStringList described;
    for (const MenuItem& item : items)
        described << (item.id == 0 ? QStringLiteral("-")
                                   : QStringLiteral("%1 %2").arg(item.id).arg(item.text));
    return described;
}

// The same form read from a live menu; the command id comes from the action's data, which the
// accelerator test also reads.
QStringList Described(const QMenu* menu) {
    QStringList described;
    for (const QAction* action : menu->actions())
        described
            << (action->isSeparator()
                    ? QStringLiteral("-")
                    : QStringLiteral("%1 %2").arg(action->data().toUInt()).arg(action->text()));
    return described;
}

// Each popup is compared by its title and by the full id-and-text list of its items, tab-separated
// shortcut text included, so an added, missing, moved or renamed item fails.
TEST_F(CZelAppTest, MainMenuHasEveryItemWithItsTextAndCommand) {
    const Popup expected[] = {
        {"ﾌｧｲﾙ(&F)",
         {{57600, "新規作成(&N)\tCtrl+N"},
          {57601, "開く(&O)...\tCtrl+O"},
          {57603, "上書き保存(&S)\tCtrl+S"},
          {57604, "名前を付けて保存(&A)..."},
          {32866, "翌月の勤務表を作成..."},
          {0, ""},
          {32890, "CSVから読み込み..."},
          {32891, "CSV形式で書き出し..."},
          {32892, "Excel形式で書き出し..."},
          {32893, "カレンダー(ICS)に書き出し..."},
          {0, ""},
          {57606, "ﾌﾟﾘﾝﾀの設定(&R)..."},
          {32774, "月間印刷(&M)"},
          {32775, "指定日印刷(&D)"},
          {32894, "月間印刷をPDFに..."},
          {32895, "指定日印刷をPDFに..."},
          {0, ""},
          {57616, "最新のﾌｧｲﾙ"},
          {0, ""},
          {57665, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}},
        {"編集(&E)", {{57643, "元に戻す(&U)\tCtrl+Z"}, {57644, "やり直し(&R)\tCtrl+Y"}}},
        {"設定(&S)",
         {{32776, "担当者設定"},
          {32772, "勤務名称定義"},
          {32860, "勤務の属性"},
          {32870, "勤務ルール設定"},
          {0, ""},
          {32880, "自動作成..."}}},
        {"表示(&V)", {{59392, "ﾂｰﾙ ﾊﾞｰ(&T)"}, {59393, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"}, {32861, "違反一覧(&C)"}}},
        {"ﾍﾙﾌﾟ(&H)", {{57664, "ﾊﾞｰｼﾞｮﾝ情報(&A)..."}}},
    };
    const QList<QAction*> popups = app.MainFrame()->menuBar()->actions();
    // The count is asserted first so that indexing popups below cannot run past the end.
    ASSERT_EQ(popups.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(popups[i]->text(), expected[i].title);
        EXPECT_EQ(Described(popups[i]->menu()), Described(expected[i].items)) << expected[i].title;
    }

    // The recent-file list's place, grayed until a file was opened.
    const QAction* placeholder = app.MainFrame()->findChild<QAction*>("ID_FILE_MRU_PLACEHOLDER");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isEnabled());
}

struct StringResource {
    UINT id;
    const char* text;
};

// Each id's string must load exactly, every newline included.
TEST_F(CZelAppTest, StringTableGivesEveryPromptAndToolTip) {
    const StringResource strings[] = {
        {128, "Varomel\n\nvkt\nVaromel ﾌｧｲﾙ (*.vkt)\n.vkt\nvkt.Document\nVaromel ﾌｧｲﾙ"},
        {57344, "Vkt"},
        {57345, "ﾚﾃﾞｨ"},
        {32772, "勤務名称を定義します。\n勤務名称を定義します。"},
        {32860, "勤務ごとの時間、休日、夜勤を設定します。\n勤務の属性"},
        {32870, "必要人数、勤務の並び、勤務条件、前月末の勤務を設定します。\n勤務ルール設定"},
        {32774, "月間印刷\n月間印刷\n"},
        {32775, "指定日印刷\n指定日印刷"},
        {32776, "担当者フィールドの設定を許可します。\n担当者フィールドの設定を許可します。"},
        {57600, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
        {57601, "既存のﾌｧｲﾙを開く\n開く"},
        {57603, "作業中のﾌｧｲﾙを保存\n保存"},
        {57604, "作業中のﾌｧｲﾙに名前を付けて保存\n名前をつけて保存"},
        {32866, "同じ担当者、勤務、ルールで翌月の勤務表を作成\n翌月の勤務表"},
        {57606, "ﾌﾟﾘﾝﾀ/印刷設定の変更\nﾌﾟﾘﾝﾀの設定"},
        {57643, "直前の操作を元に戻す\n元に戻す"},
        {57644, "元に戻した操作をやり直す\nやり直し"},
        {57607, "作業中のﾌｧｲﾙを印刷\n印刷"},
        {57609, "ﾌﾙｽｸﾘｰﾝで表示\n印刷ﾌﾟﾚﾋﾞｭｰ"},
        {57664, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
        {57665, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
        {59392, "ﾂｰﾙ ﾊﾞｰの表示/非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示"},
        {59393, "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示/非表示"},
        {32861, "守られていない勤務ルールの一覧の表示/非表示\n違反一覧"},
        {32880, "勤務ルールと希望に沿って勤務表を自動で作成します。\n自動作成"},
        {32890, "CSV/TSVファイルの担当者と勤務を勤務表に読み込む\nCSVから読み込み"},
        {32891, "勤務表をCSV形式で書き出す\nCSV形式で書き出し"},
        {32892, "勤務表をExcel形式(.xlsx)で書き出す\nExcel形式で書き出し"},
        {32893, "担当者ごとの勤務をカレンダー(ICS)ファイルに書き出す\nカレンダーに書き出し"},
        {32894, "月間印刷をPDFファイルに書き出す\n月間印刷をPDFに"},
        {32895, "指定日印刷をPDFファイルに書き出す\n指定日印刷をPDFに"},
    };
    for (const StringResource& string : strings) {
        const QString text = QString::fromUtf8(string.text);
        EXPECT_EQ(LoadQString(string.id), text) << string.id;
        // What the status bar and the tool tip of the command's menu item or button show.
        if (const QAction* action = app.MainFrame()->Action(string.id)) {
            // section(0, 0) takes the text before the first newline and section(1, 1) the part
            // after it; for 32774's trailing newline the empty third part is ignored.
            EXPECT_EQ(action->statusTip(), text.section('\n', 0, 0)) << string.id;
            EXPECT_EQ(action->toolTip(), text.section('\n', 1, 1)) << string.id;
        }
    }
    // Ids 57616 to 57631, sixteen in all, share one prompt; 57632, just past them, has none.
    for (UINT id = 57616; id <= 57631; ++id)
        EXPECT_EQ(LoadQString(id), "指定のﾌｧｲﾙを開く") << id;
    EXPECT_EQ(LoadQString(57632), "");
    // These ids load as empty strings: no prompt and no tool tip.
    for (UINT id : {32845u, 32846u, 32847u, 32848u, 32778u, 32779u, 32780u})
        EXPECT_EQ(LoadQString(id), "") << id << " has no prompt";
}

struct Accelerator {
    const char* keys;
    UINT id;
};

// Keys are compared in the form QKeySequence::toString gives, so the table and the bound shortcuts
// meet in one spelling. Some commands have two keys, such as 57643 on Ctrl+Z and Alt+Backspace.
TEST_F(CZelAppTest, EveryAcceleratorIsBoundToItsCommandAndNoOtherKeyIsBound) {
    const Accelerator table[] = {
        {"Ctrl+N", 57600},    {"Ctrl+O", 57601},   {"Ctrl+S", 57603},
        {"Ctrl+P", 57607},    {"Ctrl+Z", 57643},   {"Ctrl+X", 57635},
        {"Ctrl+C", 57634},    {"Ctrl+V", 57637},   {"Alt+Backspace", 57643},
        {"Shift+Del", 57635}, {"Ctrl+Ins", 57634}, {"Shift+Ins", 57637},
        {"F6", 57680},        {"Shift+F6", 57681}, {"Ctrl+Y", 57644},
        {"Ctrl+Shift+Z", 57644},
    };
    QMap<QString, UINT> expected;
    for (const Accelerator& accelerator : table)
        expected.insert(QKeySequence(accelerator.keys).toString(), accelerator.id);
    QMap<QString, UINT> bound;
    // Walks every action owned by the frame and every key of each. A key bound in two places fails
    // at once, and the map comparison then shows any key that is bound but not listed, or listed
    // but not bound.
    for (const QAction* action : app.MainFrame()->findChildren<QAction*>()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            EXPECT_FALSE(bound.contains(keys.toString()))
                << keys.toString().toStdString() << " twice";
            bound.insert(keys.toString(), action->data().toUInt());
        }
    }
    EXPECT_EQ(bound, expected);

    // Nothing handles the edit commands: their keys must stay free for the grid.
    for (UINT id : {57634u, 57635u, 57637u, 57643u, 57680u, 57681u})
        EXPECT_FALSE(app.MainFrame()->Action(id)->isEnabled()) << id;
}

// Compared by object name in order, with dashes for separators, so a moved button fails as well as
// a missing one.
TEST_F(CZelAppTest, ToolBarButtonsInOrderWithToolTipsAndPrompts) {
    QStringList names;
    for (QAction* action : app.MainFrame()->ToolBar()->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(names, QStringList({"ID_FILE_NEW", "ID_FILE_OPEN", "ID_FILE_SAVE", "-",
                                  "ID_EDIT_UNDO", "ID_EDIT_REDO", "-", "ID_MONTHLY_PRINT",
                                  "ID_DAY_PRINT", "-",
                                  "ID_DUTY_NAME_DEFINITION", "-", "ID_APP_ABOUT"}));
    CMainFrame* frame = app.MainFrame();
    EXPECT_EQ(frame->Action(ID_FILE_NEW)->toolTip(), "新規ﾌｧｲﾙ");
    EXPECT_EQ(frame->Action(ID_FILE_NEW)->statusTip(), "新規にﾌｧｲﾙを作成");
    EXPECT_EQ(frame->Action(ID_MONTHLY_PRINT)->toolTip(), "月間印刷");
    EXPECT_EQ(frame->Action(ID_APP_ABOUT)->toolTip(), "ﾊﾞｰｼﾞｮﾝ情報");
    // An icon is required at least on the New button.
    EXPECT_FALSE(frame->Action(ID_FILE_NEW)->icon().isNull());
}

// createPopupMenu is the menu Qt builds for the bars: dock widgets first, then a separator, then
// tool bars, so the separator's empty text sits between the violation list and the tool bar. The
// caller owns the menu, hence the unique_ptr.
TEST_F(CZelAppTest, ToolBarIsNamedInTheMenuBarsOwnMenu) {
    EXPECT_EQ(app.MainFrame()->ToolBar()->windowTitle(), "ﾂｰﾙ ﾊﾞｰ");
    const std::unique_ptr<QMenu> menu(app.MainFrame()->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, QStringList({"違反一覧", "", "ﾂｰﾙ ﾊﾞｰ"}));
}

TEST_F(CZelAppTest, StatusBarShowsIdleTextIndicatorsAndPrompts) {
    QStatusBar* bar = app.MainFrame()->statusBar();
    // With no message shown, the bar falls back to its idle text.
    EXPECT_EQ(bar->currentMessage(), "ﾚﾃﾞｨ");
    QStringList indicators;
    // The indicators are found by object name, so the order of this list, not their place on the
    // bar, sets the expected texts.
    for (const char* name : {"ID_INDICATOR_KANA", "ID_INDICATOR_CAPS", "ID_INDICATOR_NUM", "ID_INDICATOR_SCRL"}) {
        const auto* label = bar->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        indicators << label->text();
    }
    EXPECT_EQ(indicators, QStringList({"ｶﾅ", "CAP", "NUM", "SCRL"}));

    // What a menu or tool bar does for the item under the mouse.
    app.MainFrame()->Action(ID_FILE_OPEN)->showStatusText(app.MainFrame());
    EXPECT_EQ(bar->currentMessage(), "既存のﾌｧｲﾙを開く");
    // Clearing the tip brings the idle text back rather than leaving the bar blank.
    bar->clearMessage();
    EXPECT_EQ(bar->currentMessage(), "ﾚﾃﾞｨ");
}

TEST_F(CZelAppTest, ToolBarAndStatusBarTogglesFollowTheirCheckMarks) {
    // Shown first, because a widget whose window is hidden never reports itself visible, whatever
    // its own state.
    app.MainFrame()->show();
    QAction* toolBarItem = app.MainFrame()->Action(ID_VIEW_TOOLBAR);
    QAction* statusBarItem = app.MainFrame()->Action(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(toolBarItem->isChecked());
    EXPECT_TRUE(statusBarItem->isChecked());

    // Each toggle runs twice, so both directions are checked against the check mark.
    Trigger(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(app.MainFrame()->ToolBar()->isVisible());
    EXPECT_FALSE(toolBarItem->isChecked());
    Trigger(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(app.MainFrame()->ToolBar()->isVisible());
    EXPECT_TRUE(toolBarItem->isChecked());

    Trigger(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(app.MainFrame()->statusBar()->isVisible());
    EXPECT_FALSE(statusBarItem->isChecked());
    Trigger(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(statusBarItem->isChecked());
}

// As menus show a setting: a mark when on, no box at all when off.
TEST_F(CZelAppTest, SettingsShowAMarkOnlyWhenOn) {
    QAction* names = app.MainFrame()->Action(ID_PERSON_COLUMN_SETTING);
    // The check state is set when the command UI is updated, not by the command itself, so
    // UpdateCommandUI runs before every look at the action.
    app.MainFrame()->UpdateCommandUI();
    EXPECT_FALSE(names->isCheckable());
    Trigger(ID_PERSON_COLUMN_SETTING);
    app.MainFrame()->UpdateCommandUI();
    // When on, the item becomes checkable and checked; when off, it stops being checkable, so no
    // empty box is drawn.
    EXPECT_TRUE(names->isCheckable());
    EXPECT_TRUE(names->isChecked());
    Trigger(ID_PERSON_COLUMN_SETTING);
    app.MainFrame()->UpdateCommandUI();
    EXPECT_FALSE(names->isCheckable());
    EXPECT_FALSE(names->isChecked());
}

TEST_F(CZelAppTest, TitlesFollowTheDocument) {
    EXPECT_EQ(Title(), "無題 - Varomel");
    // Opening names the window after the file; Save As proposes the file's own path and retitles
    // the window; New goes back to the untitled name.
    ASSERT_TRUE(app.OpenDocumentFile(WriteRoster("勤務.vkt")));
    EXPECT_EQ(Title(), "勤務.vkt - Varomel");

    app.saveAnswer = File("saved.vkt");
    ASSERT_TRUE(app.OnFileSaveAs());
    EXPECT_EQ(app.suggestedSaveName, File("勤務.vkt"));
    EXPECT_EQ(Title(), "saved.vkt - Varomel");
    // The saved bytes equal RosterBytes('r'), so opening and saving changed nothing in the record.
    EXPECT_EQ(ReadBytes(dir.File("saved.vkt")), RosterBytes('r'));

    Trigger(ID_FILE_NEW);
    EXPECT_EQ(Title(), "無題 - Varomel");
}

TEST_F(CZelAppTest, NewRosterSavedAtOnceIsVersionTwoTheDateShownAndZeros) {
    // The view writes the date it shows into the record once its posted message is handled.
    QCoreApplication::sendPostedEvents();
    const QDate today = QDate::currentDate();
    // Starts from all zeros and sets byte 0 to version 2. replace writes eight characters at
    // offset 2: four hex digits of the year, then two each of the month and the day. Byte 10 stays
    // zero and ends the text.
    std::string expected(sizeof(RosterRecord), '\0');
    expected[0] = 2;
    expected.replace(
        2, 8,
        QString::asprintf("%04X%02X%02X", today.year(), today.month(), today.day()).toStdString());

    app.saveAnswer = File("new.vkt");
    Trigger(ID_FILE_SAVE);
    // The untitled name plus the extension, with no folder, since the roster has none yet.
    EXPECT_EQ(app.suggestedSaveName, "無題.vkt");
    EXPECT_EQ(ReadBytes(dir.File("new.vkt")), expected);
    EXPECT_FALSE(app.Document().IsModified());
    EXPECT_EQ(Title(), "new.vkt - Varomel");
}

struct TypedName {
    const char* typed;
    const char* chosen;
    bool asks; // whether a file of that name is there to be replaced
};

// roster gains .vkt and hits the existing file, so a question is asked. roster.vkt is taken as
// typed and is the same file. fresh becomes fresh.vkt, which does not exist, and is accepted
// without a question.
TEST_F(CZelAppTest, SaveDialogAddsTheExtensionAndAsksBeforeReplacingAFile) {
    WriteRoster("roster.vkt");
    const TypedName cases[] = {
        {"roster", "roster.vkt", true},
        {"roster.vkt", "roster.vkt", true},
        {"fresh", "fresh.vkt", false},
    };
    for (const TypedName& c : cases) {
        QFileDialog dialog;
        // SetUpSaveDialog is applied to a plain QFileDialog; finding the name field as the child
        // fileNameEdit depends on the dialog being Qt's own widget dialog, not a native one.
        CZelApp::SetUpSaveDialog(dialog, File("無題.vkt"));
        EXPECT_EQ(dialog.nameFilters(), QStringList({"Varomel ﾌｧｲﾙ (*.vkt)"}));
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "無題.vkt");

        name->setText(c.typed);
        // selectedFiles is read before accept, so it shows the file the dialog would choose from
        // the typed text, extension added.
        EXPECT_EQ(dialog.selectedFiles(), QStringList({File(c.chosen)})) << c.typed;
        // Qt's own question; No keeps the dialog open.
        QString question;
        // Fires once the question's own event loop runs inside accept; answering No leaves the
        // dialog open. The dialog is the timer's context, so when no question comes, the unfired
        // timer is dropped with the dialog instead of firing in a later case.
        QTimer::singleShot(0, &dialog, [&question] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                question = box->text();
                box->done(QMessageBox::No);
            }
        });
        QMetaObject::invokeMethod(&dialog, "accept"); // what the Save button does
        // The question must name the chosen file exactly when that file exists, and only then does
        // the dialog stay unaccepted.
        EXPECT_EQ(question.contains(c.chosen), c.asks) << c.typed << ": " << question.toStdString();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, !c.asks) << c.typed;
    }
}

// Each case starts a fresh untitled roster with a changed comment and then opens other.vkt: Cancel
// keeps the changed roster and its flag, while No drops it and opens the file.
TEST_F(CZelAppTest, SaveQuestionBeforeNewOpenAndClose) {
    const QString other = WriteRoster("other.vkt", 'o');
    struct Case {
        const char* name;
        int answer;
        bool keepsRoster;
    };
    for (const Case& c : {Case{"cancel", IDCANCEL, true}, Case{"no", IDNO, false}}) {
        app.Document().OnNewDocument();
        app.Document().m_record.comment[0] = 'X';
        app.Document().SetModifiedFlag(TRUE);

        messages.Clear();
        messages.Answer(c.answer);
        // OpenDocumentFile returns true only when the open went ahead.
        const bool opened = app.OpenDocumentFile(other);
        ASSERT_EQ(messages.Messages().size(), 1u) << c.name;
        EXPECT_EQ(messages.Messages()[0].text, kSaveQuestionNew);
        EXPECT_EQ(messages.Messages()[0].type, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        EXPECT_EQ(opened, !c.keepsRoster) << c.name;
        EXPECT_EQ(app.Document().m_record.comment[0] == 'X', c.keepsRoster) << c.name;
        EXPECT_EQ(app.Document().IsModified() == TRUE, c.keepsRoster) << c.name;
    }

    // Closing the window asks as well; Cancel keeps it open.
    app.MainFrame()->show();
    app.Document().SetModifiedFlag(TRUE);
    messages.Clear();
    messages.Answer(IDCANCEL);
    // close returns false when the close event is refused, here by Cancel.
    EXPECT_FALSE(app.MainFrame()->close());
    EXPECT_EQ(messages.Messages().size(), 1u);
    // The No case above opened other.vkt, so the question now names that file.
    EXPECT_EQ(messages.Messages()[0].text, "other.vkt への変更を保存しますか?");
    EXPECT_TRUE(app.MainFrame()->isVisible());

    // Yes saves first, then goes on.
    app.Document().m_record.comment[0] = 'Y';
    // Yes saves to other.vkt before New runs; the comment byte read back from the file shows that
    // the save came first.
    messages.Answer(IDYES);
    Trigger(ID_FILE_NEW);
    EXPECT_EQ(ReadBytes(dir.File("other.vkt"))[offsetof(RosterRecord, comment)], 'Y');
    EXPECT_EQ(Title(), "無題 - Varomel");
}

// A roster that was opened and left unchanged is replaced by New with no question at all.
TEST_F(CZelAppTest, UnmodifiedRosterAsksNothing) {
    ASSERT_TRUE(app.OpenDocumentFile(WriteRoster("a.vkt")));
    Trigger(ID_FILE_NEW);
    EXPECT_TRUE(messages.Messages().empty());
}

// Types a code the way the grid reports it.
void TypeCode(CZelView& view, long row, long column, const char* text) {
    BOOL cancel = FALSE;
    emit view.Grid()->EditStarting(row, column, &cancel);
    view.Grid()->SetCellText(row, column, text);
    emit view.Grid()->EditCommitted(row, column);
    emit view.Grid()->EditFinished();
}

TEST_F(CZelAppTest, UndoFollowsTheDocumentThroughSaveAndOpen) {
    QAction* undo = app.MainFrame()->Action(ID_EDIT_UNDO);
    QAction* redo = app.MainFrame()->Action(ID_EDIT_REDO);
    ASSERT_TRUE(app.OpenDocumentFile(WriteRoster("a.vkt")));
    EXPECT_FALSE(undo->isEnabled());
    TypeCode(*app.View(), 2, 3, "X");
    EXPECT_TRUE(undo->isEnabled()) << "enabled as soon as the step is made";
    // The undo action's status tip carries the label of the step that undo would reverse.
    EXPECT_EQ(undo->statusTip(), "元に戻す: 入力");
    EXPECT_EQ(Title(), "a.vkt* - Varomel");

    // Save keeps the history; undoing past the save makes the roster modified again.
    Trigger(ID_FILE_SAVE);
    EXPECT_FALSE(app.Document().IsModified());
    EXPECT_EQ(Title(), "a.vkt - Varomel");
    Trigger(ID_EDIT_UNDO);
    EXPECT_TRUE(app.Document().IsModified());
    EXPECT_EQ(Title(), "a.vkt* - Varomel");
    EXPECT_EQ(app.MainFrame()->statusBar()->currentMessage(), "元に戻す: 入力")
        << "the step taken, not the idle text";
    EXPECT_TRUE(redo->isEnabled());
    // Redo returns to the state that was saved, so the flag clears again and the following New has
    // nothing to ask about.
    Trigger(ID_EDIT_REDO);
    EXPECT_FALSE(app.Document().IsModified()) << "back at the state saved";
    Trigger(ID_FILE_NEW);
    EXPECT_TRUE(messages.Messages().empty()) << "closing it asks nothing";

    // Open starts an empty history.
    TypeCode(*app.View(), 2, 3, "Y");
    // The untitled roster now holds a typed step; No discards it so that the open can go on.
    messages.Answer(IDNO);
    ASSERT_TRUE(app.OpenDocumentFile(File("a.vkt")));
    // A freshly opened roster has nothing to undo or redo, even though its file was edited earlier
    // in this test.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_FALSE(app.Document().History().CanUndo());
}

TEST_F(CZelAppTest, BrokenRulesAreListedMarkedAndCounted) {
    CZelDoc& doc = app.Document();
    CCellGrid& grid = *app.View()->Grid();
    // Duty 1 is A and duty 2 is B, staff row 3 is named n3, and one succession from A to B is
    // added to the plan.
    SetDuty(doc.m_record, 1, {"A", "a", "", "", ""});
    SetDuty(doc.m_record, 2, {"B", "b", "", "", ""});
    SetStaffName(doc.m_record, 3, "n3");
    Succession noBAfterA;
    noBAfterA.first = "A";
    noBAfterA.next = "B";
    doc.m_plan.successions.push_back(noBAfterA); // hard
    // OnInitialUpdate rebuilds the view from the record and plan changed directly above, so the
    // summary starts at zero.
    app.View()->OnInitialUpdate();
    QLabel* summary = app.MainFrame()->findChild<QLabel*>("CHECK_SUMMARY");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text(), "必須違反 0件  ペナルティ 0");

    TypeCode(*app.View(), 3, 5, "A"); // day 4
    TypeCode(*app.View(), 3, 6, "B"); // day 5
    // A followed by B in row 3 breaks the succession once: one hard violation and no penalty.
    EXPECT_EQ(summary->text(), "必須違反 1件  ペナルティ 0");
    auto* panel = app.MainFrame()->findChild<CViolationPanel*>("VIOLATIONS");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->count(), 1);
    // The list entry names the person, the day and both codes; each cell of the pair gets a
    // top-right mark, and the next day's cell gets none.
    EXPECT_EQ(panel->item(0)->text(), "[必須] n3: 4日 A の翌日に B");
    for (long column : {5L, 6L})
        EXPECT_TRUE(grid.GetCellMark(3, column, CCellGrid::Corner::kTopRight).has_value());
    EXPECT_FALSE(grid.GetCellMark(3, 7, CCellGrid::Corner::kTopRight).has_value());

    grid.SelectRange(1, 1, 1, 1);
    // Clicking the entry moves the cursor from (1,1) to the broken pair: current cell row 3,
    // column 5, with the selection ending at column 6.
    emit panel->itemClicked(panel->item(0));
    EXPECT_EQ(grid.GetCurrentRow(), 3);
    EXPECT_EQ(grid.GetCurrentColumn(), 5);
    EXPECT_EQ(grid.GetSelectionEndColumn(), 6);

    // isVisibleTo is used because the frame itself is not shown in this test.
    Trigger(ID_VIEW_VIOLATIONS);
    EXPECT_TRUE(app.MainFrame()->ViolationDock()->isVisibleTo(app.MainFrame()));
    // Undoing the B removes the violation: the list empties, the summary returns to zero and the
    // first cell loses its mark.
    Trigger(ID_EDIT_UNDO);
    EXPECT_EQ(panel->count(), 0);
    EXPECT_EQ(summary->text(), "必須違反 0件  ペナルティ 0");
    EXPECT_FALSE(grid.GetCellMark(3, 5, CCellGrid::Corner::kTopRight).has_value());
}

TEST_F(CZelAppTest, NextMonthIsAnUntitledRosterWhoseSaveAsProposesItsName) {
    struct Case {
        const char* file;
        const char* date;
        const char* proposed;
        const char* nextDate;
    };
    // Dates are hex year, month and day. 07EB0111 is January 2027, so the next month is 07EB0201
    // and 2027-01 in the name becomes 2027-02. 07EB0C05 is December, so the year rolls to 07EC and
    // 202712 becomes 202801. The third name holds no year or month, so the proposal is built from
    // the next date, 0x07EB and 0x0A: 2027-10.vkt.
    const Case cases[] = {
        {"2027-01.vkt", "07EB0111", "2027-02.vkt", "07EB0201"},
        {"勤務202712.vkt", "07EB0C05", "勤務202801.vkt", "07EC0101"},
        {"病棟.vkt", "07EB0905", "2027-10.vkt", "07EB0A01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto record = std::make_unique<RosterRecord>();
        record->version = kRecordVersion;
        StoreFieldText(record->dateText, c.date);
        SetStaffName(*record, 1, "n1");
        // SetStaffName and SetDayCode count rows from 1, so this is staff[0], day 31, read back
        // below as dayCode[30].
        SetDayCode(*record, 1, 31, "X");
        record->staff[0].underline = 1;
        WriteBytes(dir.File(c.file), std::string(reinterpret_cast<const char*>(record.get()), sizeof *record));
        if (app.Document().IsModified())
            messages.Answer(IDNO); // the last case's next month, not saved
        ASSERT_TRUE(app.OpenDocumentFile(File(c.file)));
        // Adds one request, for day 2, to the first staff's plan, which the next month must not
        // carry over.
        app.Document().m_plan.staff[0].requests.emplace_back().day = 2;
        app.Document().AcceptLoadedChanges(); // as if the plan file had held it

        Trigger(ID_FILE_NEXT_MONTH);
        CZelDoc& doc = app.Document();
        // The new month has no path yet and counts as modified, so the title shows the untitled
        // name with an asterisk.
        EXPECT_EQ(doc.GetPathName(), "");
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(FieldText(doc.m_record.dateText), c.nextDate);
        EXPECT_EQ(FieldText(doc.m_record.staff[0].name), "n1");
        EXPECT_EQ(doc.m_record.staff[0].underline, 1);
        EXPECT_EQ(FieldText(doc.m_record.staff[0].dayCode[30]), "");
        EXPECT_TRUE(doc.m_plan.staff[0].requests.empty()) << "requests are this month's";
        EXPECT_EQ(Title(), "無題* - Varomel");

        app.saveAnswer.clear(); // cancel the dialog, keep what it proposed
        Trigger(ID_FILE_SAVE_AS);
        // The proposal is a full path in the folder the month came from.
        EXPECT_EQ(app.suggestedSaveName, File(c.proposed));
    }
}

// Yes to the save question leads to the save dialog, whose answer lies in a folder that does not
// exist. The save fails with a second message, New is abandoned and the roster stays modified.
TEST_F(CZelAppTest, FailedSaveInTheQuestionCancelsTheCommand) {
    app.Document().SetModifiedFlag(TRUE);
    messages.Answer(IDYES);
    app.saveAnswer = File("missing/folder/x.vkt");
    Trigger(ID_FILE_NEW);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_NE(messages.Messages()[1].text.find("に保存できません。"), std::string::npos);
    EXPECT_TRUE(app.Document().IsModified()) << "the unsaved roster must survive";
}

TEST_F(CZelAppTest, RecentFilesKeepTheLatestFourNewestFirst) {
    QStringList paths;
    for (const char* name : {"1.vkt", "2.vkt", "3.vkt", "4.vkt", "5.vkt"})
        paths << WriteRoster(name);
    for (const QString& path : paths)
        ASSERT_TRUE(app.OpenDocumentFile(path));
    // Five files opened in order leave four, newest first: 5, 4, 3, 2. 1.vkt, the oldest, drops
    // off.
    EXPECT_EQ(app.RecentFiles().Files(), QStringList({paths[4], paths[3], paths[2], paths[1]}));

    CMainFrame* frame = app.MainFrame();
    EXPECT_TRUE(frame->Action(ID_FILE_MRU_FILE1)->text().endsWith("5.vkt"));
    // Entries are numbered &1 to &4, so each number is its mnemonic, and the placeholder is hidden
    // once there is an entry.
    EXPECT_TRUE(frame->Action(ID_FILE_MRU_FILE1 + 3)->text().startsWith("&4 "));
    EXPECT_FALSE(frame->findChild<QAction*>("ID_FILE_MRU_PLACEHOLDER")->isVisible());

    // Reopening an entry moves it up without a duplicate; the list is kept in the profile.
    ASSERT_TRUE(app.OpenDocumentFile(paths[2]));
    // Reopening 3.vkt moves it to the front without a duplicate: 3, 5, 4, 2, stored in the profile
    // as File1 to File4, with no File5.
    QSettings profile(QSettings::IniFormat, QSettings::UserScope, "Varomel", "vkt");
    EXPECT_EQ(profile.value("Recent File List/File1").toString(), paths[2]);
    EXPECT_EQ(profile.value("Recent File List/File2").toString(), paths[4]);
    EXPECT_EQ(profile.value("Recent File List/File4").toString(), paths[1]);
    EXPECT_FALSE(profile.contains("Recent File List/File5"));

    // A recent file that no longer opens is reported and dropped.
    QFile::remove(paths[4]);
    // The second entry is now 5.vkt, just deleted; triggering it reports the failure in one
    // message and drops the entry, leaving 3, 4, 2.
    Trigger(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(app.RecentFiles().Files(), QStringList({paths[2], paths[3], paths[1]}));
    EXPECT_EQ(messages.Messages().size(), 1u);
}

// Menu text treats & as a mnemonic marker, so the ampersand in the file name is doubled to show as
// itself, while the number prefix keeps its single &.
TEST_F(CZelAppTest, RecentFileEntriesShowAnAmpersandAsItself) {
    ASSERT_TRUE(app.OpenDocumentFile(WriteRoster("R&D.vkt")));
    const QAction* entry = app.MainFrame()->Action(ID_FILE_MRU_FILE1);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->text().startsWith("&1 "));
    EXPECT_TRUE(entry->text().endsWith("/R&&D.vkt")) << entry->text().toStdString();
    EXPECT_EQ(entry->statusTip(), "指定のﾌｧｲﾙを開く");
}

TEST_F(CZelAppTest, RecentFilesComeBackAtTheNextStart) {
    const QString path = WriteRoster("kept.vkt");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    // A second TestApp reads the profile that the first one wrote when it opened the file; SetUp
    // cleared the profile only before the first app started.
    TestApp next;
    ASSERT_TRUE(next.InitInstance(CCommandLineInfo()));
    EXPECT_EQ(next.RecentFiles().Files(), QStringList({path}));
    EXPECT_TRUE(next.MainFrame()->Action(ID_FILE_MRU_FILE1)->text().endsWith("kept.vkt"));
}

struct DropTarget {
    const char* name;
    std::function<QWidget*()> widget;
};

TEST_F(CZelAppTest, FileDroppedAnywhereInTheWindowOpensOnceTheDropIsOver) {
    const QString path = WriteRoster("dropped.vkt", 'd');
    // The targets are a function each, so the cell editor is opened only when its turn comes,
    // after the New for that round.
    const DropTarget targets[] = {
        {"frame", [this] { return static_cast<QWidget*>(app.MainFrame()); }},
        {"comment box", [this] { return static_cast<QWidget*>(&app.View()->CommentBox()); }},
        {"cell editor", [this] { return static_cast<QWidget*>(OpenNameEditor()); }},
    };
    for (const DropTarget& target : targets) {
        Trigger(ID_FILE_NEW);
        // Each round starts from a modified untitled roster; the drop must be accepted without
        // asking anything, and the question, answered No, comes only when the posted events run.
        app.Document().SetModifiedFlag(TRUE);
        messages.Clear();
        messages.Answer(IDNO);
        QWidget* widget = target.widget();
        ASSERT_NE(widget, nullptr) << target.name;
        auto* line = qobject_cast<QLineEdit*>(widget);

        DropFile(widget, path);
        EXPECT_TRUE(messages.Messages().empty()) << target.name << ": asked inside the drop";
        // Still untitled and modified after the drop: the open has been posted, not run.
        EXPECT_EQ(Title(), "無題* - Varomel") << target.name;
        if (line != nullptr) {
            EXPECT_EQ(line->text(), "") << target.name << " took the file as text";
        }

        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(messages.Messages().size(), 1u) << target.name;
        EXPECT_EQ(messages.Messages()[0].text, kSaveQuestionNew);
        EXPECT_EQ(Title(), "dropped.vkt - Varomel") << target.name;
        // name[0] holds dropped.vkt's fill byte, so 'd' shows which file was loaded.
        EXPECT_EQ(app.Document().m_record.staff[0].name[0], 'd') << target.name;
    }
}

TEST_F(CZelAppTest, FileDraggedWithShiftIsStillACopy) {
    const QString path = WriteRoster("moved.vkt", 'm');
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint centre = app.MainFrame()->rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(centre, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QDragMoveEvent move(centre, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QDropEvent drop(centre, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    // Shift proposes a move, yet enter, move and drop must all be accepted with the copy action
    // set instead, so the source keeps its file, which is still there afterwards.
    ASSERT_EQ(drop.proposedAction(), Qt::MoveAction) << "Shift proposes a move";
    for (QDropEvent* event :
         {static_cast<QDropEvent*>(&enter), static_cast<QDropEvent*>(&move), &drop}) {
        QApplication::sendEvent(app.MainFrame(), event);
        EXPECT_TRUE(event->isAccepted()) << event->type();
        EXPECT_EQ(event->dropAction(), Qt::CopyAction) << event->type();
    }
    // The open runs from the posted event, as in the drop test above.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Title(), "moved.vkt - Varomel");
    EXPECT_TRUE(QFile::exists(path));
}

// Text without URLs is left to the comment box: it goes in, nothing is opened, no question is
// asked and the title stays untitled without an asterisk.
TEST_F(CZelAppTest, TextDraggedOntoTheCommentBoxStillGoesIn) {
    QMimeData text;
    text.setText("abc");
    Drop(&app.View()->CommentBox(), text);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(app.View()->CommentBox().text(), "abc");
    EXPECT_EQ(Title(), "無題 - Varomel");
    EXPECT_TRUE(messages.Messages().empty());
}

struct CancelledCommand {
    const char* name;
    std::function<void()> run;
};

// A roster written by another program, or by another window, after it was opened here is not
// replaced unasked: overwrite, save under another name, or save nothing.
TEST_F(CZelAppTest, SaveAsksWhenTheFileChangedOnDisk) {
    const QString ward = WriteRoster("ward.vkt", 'w');
    ASSERT_TRUE(app.OpenDocumentFile(ward));
    // A second app in this process opens the same file and saves its own change, so the file on
    // disk no longer matches what the first app opened.
    TestApp second;
    ASSERT_TRUE(second.InitInstance(CCommandLineInfo()));
    ASSERT_TRUE(second.OpenDocumentFile(ward));
    second.Document().m_record.staff[0].name[0] = 'S';
    second.Document().SetModifiedFlag(TRUE);
    ASSERT_TRUE(second.OnFileSave());
    const std::string secondsWork = ReadBytes(dir.File("ward.vkt"));
    app.Document().m_record.staff[0].name[0] = 'F';
    app.Document().SetModifiedFlag(TRUE);

    messages.Clear();
    messages.Answer(IDCANCEL);
    // Cancel saves nothing: OnFileSave returns false, the file keeps the second app's bytes and
    // the first roster stays modified.
    EXPECT_FALSE(app.OnFileSave());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].type, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    // rfind from position 0 is a starts-with test: the question begins with the file's path.
    EXPECT_EQ(messages.Messages()[0].text.rfind(
                  dir.File("ward.vkt") + " は、このウィンドウで開いた後", 0),
              0u)
        << messages.Messages()[0].text;
    EXPECT_EQ(ReadBytes(dir.File("ward.vkt")), secondsWork);
    EXPECT_TRUE(app.Document().IsModified());

    messages.Answer(IDNO);
    app.saveAnswer = File("first.vkt");
    // No means save elsewhere: first.vkt from the save dialog gets the first app's roster, the
    // shared file is left alone and the window takes the new name.
    ASSERT_TRUE(app.OnFileSave());
    EXPECT_EQ(ReadBytes(dir.File("ward.vkt")), secondsWork);
    // The byte at the staff rows' offset, which the test reads as staff[0].name[0].
    EXPECT_EQ(ReadBytes(dir.File("first.vkt"))[offsetof(RosterRecord, staff)], 'F');
    EXPECT_EQ(Title(), "first.vkt - Varomel");

    // Yes replaces; a file only touched, its bytes the same, asks nothing.
    WriteBytes(dir.File("first.vkt"), secondsWork);
    // first.vkt now holds bytes other than those saved, so the question is asked, and Yes
    // overwrites the file with the roster holding 'F'.
    messages.Answer(IDYES);
    ASSERT_TRUE(app.OnFileSave());
    EXPECT_EQ(ReadBytes(dir.File("first.vkt"))[offsetof(RosterRecord, staff)], 'F');
    messages.Clear();
    // Writing the same bytes back changes only the file's time; with the contents equal, the save
    // goes ahead without a question.
    WriteBytes(dir.File("first.vkt"), ReadBytes(dir.File("first.vkt")));
    ASSERT_TRUE(app.OnFileSave());
    EXPECT_TRUE(messages.Messages().empty());
}

// An editor in another process holds the roster: this one says who, and opens it only to read;
// once that editor has ended without removing its lock, the lock is taken over when the user
// agrees, and New lets it go.
TEST_F(CZelAppTest, ARosterAnotherEditorHoldsOpensOnlyToRead) {
    const QString ward = WriteRoster("ward.vkt", 'w');
    const QString lock = CRosterLock::LockPath(ward);
    // The lock file sits beside the roster, and its name is made from the roster's file name.
    EXPECT_EQ(lock, File(".~lock.ward.vkt#"));
    const IsolatedHome home;
    QProcessEnvironment environment = home.Environment();
    // The other editor runs as a real child process with an isolated home and Qt's offscreen
    // platform, so it needs no display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess other;
    other.setProcessEnvironment(environment);
    other.start(ProgramPath(), {ward});
    ASSERT_TRUE(other.waitForStarted());
    // qWaitFor keeps processing events and polls for up to 30 seconds until the other editor has
    // written its lock.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, 30000));

    messages.Answer(IDYES);
    // Yes to the question opens the roster read-only. The question starts with the path and names
    // the holder; since the other editor runs on this machine, the question includes this host's
    // name.
    ASSERT_TRUE(app.OpenDocumentFile(ward));
    ASSERT_EQ(messages.Messages().size(), 1u);
    const std::string& question = messages.Messages()[0].text;
    EXPECT_EQ(question.rfind(dir.File("ward.vkt") + " は ", 0), 0u) << question;
    EXPECT_NE(question.find("から開いています。"), std::string::npos) << question;
    EXPECT_NE(question.find(" で "), std::string::npos) << question;
    EXPECT_NE(question.find(CProcessIdentity::Current().m_strHost), std::string::npos);
    EXPECT_TRUE(app.IsReadOnly());
    EXPECT_EQ(Title(), "ward.vkt (読み取り専用) - Varomel");

    // Save goes elsewhere; the file the other editor holds stays as it is.
    app.Document().m_record.staff[0].name[0] = 'R';
    app.Document().SetModifiedFlag(TRUE);
    app.saveAnswer = File("copy.vkt");
    // Saving a read-only roster goes through the save dialog, which proposes the held path; the
    // copy gets its own lock and the held file keeps its bytes.
    ASSERT_TRUE(app.OnFileSave());
    EXPECT_EQ(app.suggestedSaveName, ward);
    EXPECT_EQ(ReadBytes(dir.File("ward.vkt")), RosterBytes('w'));
    EXPECT_EQ(Title(), "copy.vkt - Varomel");
    EXPECT_TRUE(QFile::exists(File(".~lock.copy.vkt#")));

    // Save As onto the roster it holds asks first, as opening it does.
    messages.Clear();
    messages.Answer(IDNO);
    app.saveAnswer = ward;
    // Save As onto the held file asks, as opening does; No refuses and the window keeps the copy.
    EXPECT_FALSE(app.OnFileSaveAs());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text.rfind(dir.File("ward.vkt") + " は ", 0), 0u);
    EXPECT_NE(messages.Messages()[0].text.find("上書きしますか?"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("ward.vkt")), RosterBytes('w'));
    EXPECT_EQ(Title(), "copy.vkt - Varomel");

    messages.Answer(IDNO);
    // No to opening the held roster again refuses the open and leaves the copy in the window.
    EXPECT_FALSE(app.OpenDocumentFile(ward));
    EXPECT_EQ(Title(), "copy.vkt - Varomel");

    other.kill();
    other.waitForFinished();
    // A killed editor cannot remove its lock, so the next open finds a lock whose process has
    // ended.
    ASSERT_TRUE(QFile::exists(lock)) << "a killed editor leaves its lock";
    messages.Clear();
    messages.Answer(IDYES);
    // Yes takes the lock over: the roster opens writable, the copy's lock is released and the lock
    // file now holds this process's name.
    ASSERT_TRUE(app.OpenDocumentFile(ward));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("終了しています"), std::string::npos);
    EXPECT_FALSE(app.IsReadOnly());
    EXPECT_FALSE(QFile::exists(File(".~lock.copy.vkt#")));
    EXPECT_TRUE(QString::fromStdString(ReadBytes(LocalPath(lock)))
                    .contains(QString::fromStdString(CProcessIdentity::Current().Name())));
    // New releases the lock of the roster it replaces.
    Trigger(ID_FILE_NEW);
    EXPECT_FALSE(QFile::exists(lock));
}

TEST_F(CZelAppTest, CancelOnTheSaveQuestionKeepsTheRosterWhateverAsked) {
    const QString other = WriteRoster("other.vkt", 'o');
    const QString mine = WriteRoster("mine.vkt", 'm');
    ASSERT_TRUE(app.OpenDocumentFile(other));
    // mine.vkt is now open and modified. Each command below would replace it or close the window
    // and is answered Cancel; after each, the roster, its flag, its file and the recent list must
    // be as before.
    ASSERT_TRUE(app.OpenDocumentFile(mine)); // recent files: mine, other
    app.Document().m_record.staff[0].name[0] = 'X';
    app.Document().SetModifiedFlag(TRUE);
    // The open dialog would pick other.vkt, so the Open command reaches the save question.
    app.openAnswer = other;
    app.MainFrame()->show();
    // The recent-file command uses the second entry, other.vkt, and the drop runs its posted open
    // before the checks.
    const CancelledCommand commands[] = {
        {"new", [this] { Trigger(ID_FILE_NEW); }},
        {"open", [this] { Trigger(ID_FILE_OPEN); }},
        {"drop",
         [this, &other] {
             DropFile(app.MainFrame(), other);
             QCoreApplication::sendPostedEvents();
         }},
        {"recent file", [this] { Trigger(ID_FILE_MRU_FILE1 + 1); }},
        {"close", [this] { app.MainFrame()->close(); }},
    };
    for (const CancelledCommand& command : commands) {
        messages.Clear();
        messages.Answer(IDCANCEL);
        command.run();
        ASSERT_EQ(messages.Messages().size(), 1u) << command.name;
        EXPECT_EQ(messages.Messages()[0].text, "mine.vkt への変更を保存しますか?");
        EXPECT_EQ(messages.Messages()[0].type, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        EXPECT_EQ(Title(), "mine.vkt* - Varomel") << command.name;
        EXPECT_EQ(app.Document().m_record.staff[0].name[0], 'X') << command.name;
        EXPECT_TRUE(app.Document().IsModified()) << command.name;
        EXPECT_EQ(ReadBytes(dir.File("mine.vkt")), RosterBytes('m')) << command.name;
    }
    // A cancelled open does not move other.vkt to the front of the list.
    EXPECT_EQ(app.RecentFiles().Files(), QStringList({mine, other}));
}

TEST_F(CZelAppTest, OpenAsksAboutChangesOnlyOnceAFileIsChosen) {
    const QString other = WriteRoster("other.vkt", 'o');
    app.Document().SetModifiedFlag(TRUE);
    app.openAnswer = "";
    // With no file chosen there is nothing to replace the roster with, so no question is asked;
    // once a file is chosen the question comes, No discards the changes and the file opens.
    Trigger(ID_FILE_OPEN);
    EXPECT_TRUE(messages.Messages().empty()) << "a cancelled file dialog asks nothing";
    EXPECT_TRUE(app.Document().IsModified());

    app.openAnswer = other;
    messages.Answer(IDNO);
    Trigger(ID_FILE_OPEN);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, kSaveQuestionNew);
    EXPECT_EQ(Title(), "other.vkt - Varomel");
}

TEST_F(CZelAppTest, WrongSizedFileKeepsThePreviousRosterItsNameAndItsChanges) {
    ASSERT_TRUE(app.OpenDocumentFile(WriteRoster("good.vkt", 'g')));
    app.Document().m_record.staff[0].name[1] = 'G';
    app.Document().SetModifiedFlag(TRUE);
    WriteBytes(dir.File("bad.vkt"), "short");
    messages.Answer(IDNO);
    // The save question, answered No, comes first and the size error second. The failed open
    // leaves the old roster with its name, its changed byte and its flag, and adds nothing to the
    // recent files.
    EXPECT_FALSE(app.OpenDocumentFile(File("bad.vkt")));
    ASSERT_EQ(messages.Messages().size(), 2u);
    // The message starts with the path, a newline and the size error text.
    EXPECT_EQ(messages.Messages()[1].text.rfind(dir.File("bad.vkt") + "\nread file size err\n", 0),
              0u);
    EXPECT_EQ(messages.Messages()[1].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(Title(), "good.vkt* - Varomel");
    EXPECT_EQ(app.Document().m_record.staff[0].name[0], 'g');
    EXPECT_EQ(app.Document().m_record.staff[0].name[1], 'G');
    EXPECT_TRUE(app.Document().IsModified());
    EXPECT_EQ(app.RecentFiles().Files(), QStringList({File("good.vkt")}));
}

TEST_F(CZelAppTest, PrinterSetupConfirmsWithOkNotPrint) {
    QStringList texts;
    QString acceptText;
    // Fires inside the printer dialog's modal loop. It collects every button box's texts, takes
    // the accept button from a box directly under the dialog, and then rejects so nothing changes.
    QTimer::singleShot(0, app.MainFrame(), [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        for (const QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
            for (QAbstractButton* button : box->buttons()) {
                texts << button->text();
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole &&
                    box->parentWidget() == dialog)
                    acceptText = button->text();
            }
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    Trigger(ID_FILE_PRINT_SETUP);
    // The accept button must read OK, and no button in any box may mention printing.
    EXPECT_EQ(acceptText, "OK") << texts.join(" | ").toStdString();
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains("印刷") || text.contains("Print", Qt::CaseInsensitive))
            << text.toStdString();
    }
}

TEST_F(CZelAppTest, AboutBoxTexts) {
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), "ﾊﾞｰｼﾞｮﾝ情報");
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    EXPECT_EQ(texts, QStringList({"Varomel ver.2.00", "Document file ver.2"}));
    // The dialog must be more than twice as wide as it is tall.
    EXPECT_GT(about.width(), about.height() * 2) << "243 x 77 dialog units";
}

// Unlike CZelAppTest, InitInstance is left to each test, which passes the arguments it needs.
class CommandLineStart : public testing::Test {
protected:
    void SetUp() override {
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Varomel", "vkt").clear();
    }
    TempDir dir;
    MessageRecorder messages;
    TestApp app;
};

TEST_F(CommandLineStart, FileArgumentOpensIt) {
    WriteBytes(dir.File("start.vkt"), RosterBytes('s'));
    // A file argument opens the roster at start, shows the window and leaves the roster
    // unmodified.
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo::Parse({QString::fromStdString(dir.File("start.vkt"))})));
    EXPECT_EQ(ShownTitle(*app.MainFrame()), "start.vkt - Varomel");
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_FALSE(app.Document().IsModified());
}

TEST_F(CommandLineStart, EditorRegistersTheFileTypeAndRemembersTheFile) {
    const QString entry = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          "/applications/varomel.desktop";
    // The entry is removed first, so finding it afterwards shows that this start wrote it.
    QFile::remove(entry);
    WriteBytes(dir.File("start.vkt"), RosterBytes('s'));
    const QString path = QString::fromStdString(dir.File("start.vkt"));
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo::Parse({path})));
    EXPECT_TRUE(QFile::exists(entry));
    QSettings profile(QSettings::IniFormat, QSettings::UserScope, "Varomel", "vkt");
    EXPECT_EQ(profile.value("Recent File List/File1").toString(), path);
}

struct UnopenableStart {
    const char* file;
    const char* message;
};

TEST_F(CommandLineStart, UnopenableFileSaysWhyAndShowsANewRoster) {
    // long.vkt is one byte over the record size and short.vkt holds only the first 100 bytes, so
    // both fail the size check; a folder and a missing file each fail with their own reason.
    WriteBytes(dir.File("long.vkt"), RosterBytes('l') + "x");
    WriteBytes(dir.File("short.vkt"), RosterBytes('s').substr(0, 100));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(dir.File("folder.vkt"))));
    const UnopenableStart cases[] = {
        {"long.vkt", "long.vkt\nread file size err\n"},
        {"short.vkt", "short.vkt\nread file size err\n"},
        {"folder.vkt", "folder.vkt を開けません。\nフォルダーは開けません。"},
        {"missing.vkt", "missing.vkt を開けません。\nファイルが見つかりません。"},
    };
    for (const UnopenableStart& c : cases) {
        messages.Clear();
        // A new TestApp for each case, so nothing from an earlier failed start carries over.
        TestApp starting;
        EXPECT_TRUE(starting.InitInstance(
            CCommandLineInfo::Parse({QString::fromStdString(dir.File(c.file))})))
            << c.file;
        // Whatever the failure, the start still succeeds with an untitled, unmodified roster in a
        // shown window and no recent file.
        EXPECT_TRUE(starting.MainFrame()->isVisible()) << c.file;
        EXPECT_EQ(ShownTitle(*starting.MainFrame()), "無題 - Varomel") << c.file;
        EXPECT_FALSE(starting.Document().IsModified()) << c.file;
        EXPECT_TRUE(starting.RecentFiles().Files().isEmpty()) << c.file;
        ASSERT_EQ(messages.Messages().size(), 1u) << c.file;
        EXPECT_NE(messages.Messages()[0].text.find(c.message), std::string::npos)
            << messages.Messages()[0].text;
    }
}

TEST_F(CommandLineStart, FileOfAnotherVersionSaysSoAndOpens) {
    std::string bytes = RosterBytes('v');
    // With version byte 1 the roster still opens, but first a message says that the file's version
    // differs.
    bytes[0] = 1;
    WriteBytes(dir.File("old.vkt"), bytes);
    ASSERT_TRUE(
        app.InitInstance(CCommandLineInfo::Parse({QString::fromStdString(dir.File("old.vkt"))})));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text.rfind(
                  dir.File("old.vkt") + "\nファイル版数が異なります（このファイルは「ver.1」", 0),
              0u);
    EXPECT_EQ(ShownTitle(*app.MainFrame()), "old.vkt - Varomel");
    EXPECT_TRUE(app.MainFrame()->isVisible());
}

TEST_F(CommandLineStart, PrintingWithoutItsPrinterSaysSoAndFails) {
    // The tests run without a CUPS server: there is no printer at all.
    WriteBytes(dir.File("print.vkt"), RosterBytes('p'));
    // /p prints to the default printer and /pt to the named one; both must fail with a line on
    // standard error, exit code 1 and no window shown.
    const QString file = QString::fromStdString(dir.File("print.vkt"));
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"/p", file}, "vkt: no default printer is available\n"},
        {{"/pt", file, "NoSuchPrinter"}, "vkt: there is no printer named NoSuchPrinter\n"},
    };
    for (const auto& c : cases) {
        TestApp printing;
        testing::internal::CaptureStderr();
        // InitInstance returns false when the program is to end rather than run its window;
        // ExitCode then holds the status.
        EXPECT_FALSE(printing.InitInstance(CCommandLineInfo::Parse(c.arguments)));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(printing.ExitCode(), 1);
        EXPECT_FALSE(printing.MainFrame()->isVisible());
    }
}

// A filled roster of July 2006 saved with its own day, the 10th (a Monday).
QString WriteFilledRoster(const TempDir& dir) {
    RosterRecord record = FilledRoster();
    record.version = 2;
    StoreFieldText(record.dateText, "07D6070A");
    WriteBytes(dir.File("filled.vkt"), std::string(reinterpret_cast<const char*>(&record), sizeof record));
    return QString::fromStdString(dir.File("filled.vkt"));
}

// Each export ends the program with exit code 0 after writing one landscape page whose text holds
// the chosen print's title, names and duty legend. The day print uses the roster's own day, the
// 10th, unless --day names another.
TEST_F(CommandLineStart, PdfExportWritesTheChosenPrintAndEnds) {
    const QString roster = WriteFilledRoster(dir);
    const QString pdf = QString::fromStdString(dir.File("out.pdf"));
    const struct {
        QStringList arguments;
        std::vector<const char*> texts;
    } cases[] = {
        {{"--pdf", pdf, roster},
         {"Varomel（2006年 7月）", "第二病棟　看護師勤務表", "1 山田太郎1 明 休 日",
          "日(日勤 8:30-17:00 休憩60分) 夜(夜勤 16:30-9:00 仮眠あり)"}},
        {{"--pdf-day", pdf, roster}, {"Varomel（2006年 7月 10日 月曜日）", "勤務名称"}},
        {{"--pdf-day", pdf, "--day", "21", roster},
         {"Varomel（2006年 7月 21日 金曜日）", "1 日 (日勤 8:30-17:00 休憩60分) 佐藤一郎3"}},
    };
    for (const auto& c : cases) {
        const std::string line = c.arguments.join(' ').toStdString();
        QFile::remove(pdf);
        TestApp exporting;
        EXPECT_FALSE(exporting.InitInstance(CCommandLineInfo::Parse(c.arguments))) << line;
        EXPECT_EQ(exporting.ExitCode(), 0) << line;
        EXPECT_EQ(PdfPageCount(pdf), 1) << line;
        EXPECT_TRUE(IsLandscape(pdf)) << line;
        const QString text = PageText(pdf, 1);
        for (const char* expected : c.texts)
            EXPECT_TRUE(Contains(text, expected)) << line << ": " << expected << "\n" << text.toStdString();
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// Three ways to fail: an output folder that does not exist, day 31 in a June roster, and a roster
// that is missing. Each ends with exit code 1, a line on standard error and no out.pdf.
TEST_F(CommandLineStart, PdfExportThatCannotBeDoneSaysWhyAndFails) {
    const QString roster = WriteFilledRoster(dir);
    const QString pdf = QString::fromStdString(dir.File("out.pdf"));
    const struct {
        QStringList arguments;
        std::string message;
    } cases[] = {
        {{"--pdf", dir.File("no/such/folder/out.pdf").c_str(), roster},
         "vkt: cannot write " + dir.File("no/such/folder/out.pdf") +
             ": 保存先のフォルダーが見つかりません。\n"},
        {{"--pdf-day", pdf, "--day", "31", QString::fromStdString(dir.File("june.vkt"))},
         "vkt: day 31 is not a day of the roster's month\n"},
        {{"--pdf", pdf, QString::fromStdString(dir.File("missing.vkt"))},
         "vkt: cannot open " + dir.File("missing.vkt") + "\n"},
    };
    // june.vkt is written after the cases are built, since they hold only its path, and before any
    // case runs.
    RosterRecord june = FilledRoster();
    june.version = 2;
    StoreFieldText(june.dateText, "07D60601");
    WriteBytes(dir.File("june.vkt"), std::string(reinterpret_cast<const char*>(&june), sizeof june));
    for (const auto& c : cases) {
        TestApp exporting;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(exporting.InitInstance(CCommandLineInfo::Parse(c.arguments)));
        // Qt may warn before the program's own line.
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(written.ends_with(c.message)) << written;
        EXPECT_EQ(exporting.ExitCode(), 1);
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// The defaults stand for a parse that sets no output, print mode 0, day 0 and no JSON.
struct ParseCase {
    QStringList arguments;
    CCommandLineInfo::Shell shell;
    const char* file;
    const char* printer;
    const char* output = "";
    int printMode = 0;
    int day = 0;
    bool json = false;
};

TEST(CCommandLineInfo, Parse) {
    // /P works like /p, and /pt needs a file and a printer, ignoring anything after them. --day
    // goes before or after the output name and only with --pdf-day; 7 and 31 pass while 0 and 32
    // are refused. --json may come on either side of the file. At most one file is taken, and
    // --example and --report each need one.
    const ParseCase cases[] = {
        {{}, CCommandLineInfo::FileNew, "", ""},
        {{"a.vkt"}, CCommandLineInfo::FileOpen, "a.vkt", ""},
        {{"/tmp/p.vkt"}, CCommandLineInfo::FileOpen, "/tmp/p.vkt", ""},
        {{"/p", "a.vkt"}, CCommandLineInfo::FilePrint, "a.vkt", ""},
        {{"/P", "a.vkt"}, CCommandLineInfo::FilePrint, "a.vkt", ""},
        {{"/pt", "a.vkt", "PDF"}, CCommandLineInfo::FilePrintTo, "a.vkt", "PDF"},
        {{"/pt", "a.vkt", "PDF", "drv", "port"}, CCommandLineInfo::FilePrintTo, "a.vkt", "PDF"},
        {{"--pdf", "o.pdf", "a.vkt"}, CCommandLineInfo::FileExportPdf, "a.vkt", "", "o.pdf", 0, 0},
        {{"--pdf-day", "o.pdf", "a.vkt"}, CCommandLineInfo::FileExportPdf, "a.vkt", "", "o.pdf", 1, 0},
        {{"--pdf-day", "o.pdf", "--day", "7", "a.vkt"}, CCommandLineInfo::FileExportPdf, "a.vkt", "", "o.pdf", 1, 7},
        {{"--pdf-day", "--day", "31", "o.pdf", "a.vkt"}, CCommandLineInfo::FileExportPdf, "a.vkt", "", "o.pdf", 1, 31},
        {{"--help"}, CCommandLineInfo::ShowHelp, "", ""},
        {{"--example", "x.vkt"}, CCommandLineInfo::WriteExample, "x.vkt", ""},
        {{"--example"}, CCommandLineInfo::Invalid, "", ""},
        {{"--report", "a.vkt"}, CCommandLineInfo::WriteReport, "a.vkt", ""},
        {{"--report", "--json", "a.vkt"}, CCommandLineInfo::WriteReport, "a.vkt", "", "", 0, 0, true},
        {{"--report", "a.vkt", "--json"}, CCommandLineInfo::WriteReport, "a.vkt", "", "", 0, 0, true},
        {{"--report"}, CCommandLineInfo::Invalid, "", ""},
        {{"--report", "--json"}, CCommandLineInfo::Invalid, "", ""},
        {{"--report", "a.vkt", "b.vkt"}, CCommandLineInfo::Invalid, "", ""},
        {{"--report", "--xml", "a.vkt"}, CCommandLineInfo::Invalid, "", ""},
        {{"/p"}, CCommandLineInfo::Invalid, "", ""},
        {{"/pt", "a.vkt"}, CCommandLineInfo::Invalid, "", ""},
        {{"a.vkt", "b.vkt"}, CCommandLineInfo::Invalid, "", ""},
        {{"--bogus"}, CCommandLineInfo::Invalid, "", ""},
        {{"--pdf", "o.pdf"}, CCommandLineInfo::Invalid, "", ""},
        {{"--pdf", "o.pdf", "a.vkt", "b.vkt"}, CCommandLineInfo::Invalid, "", ""},
        {{"--pdf", "o.pdf", "--day", "3", "a.vkt"}, CCommandLineInfo::Invalid, "", ""},
        {{"--pdf-day", "o.pdf", "--day", "a.vkt"}, CCommandLineInfo::Invalid, "", ""},
        {{"--pdf-day", "o.pdf", "--day", "0", "a.vkt"}, CCommandLineInfo::Invalid, "", ""},
        {{"--pdf-day", "o.pdf", "--day", "32", "a.vkt"}, CCommandLineInfo::Invalid, "", ""},
    };
    for (const ParseCase& c : cases) {
        const CCommandLineInfo info = CCommandLineInfo::Parse(c.arguments);
        EXPECT_EQ(info.m_nShellCommand, c.shell) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_strPrinterName, c.printer);
        EXPECT_EQ(info.m_strOutputName, c.output);
        EXPECT_EQ(info.m_nPrintMode, c.printMode);
        EXPECT_EQ(info.m_nDay, c.day);
        EXPECT_EQ(info.m_bJson, c.json);
        // An error text is set exactly when the parse is Invalid.
        EXPECT_EQ(info.m_strError.isEmpty(), c.shell != CCommandLineInfo::Invalid);
    }
}

} // namespace
