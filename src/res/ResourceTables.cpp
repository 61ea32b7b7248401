/*
 * Keeps the program's texts, menus, accelerators, tool bar and status bar panes as constant tables
 * keyed by the UINT ids of Resource.h, together with the lookups over them. Each lookup scans its
 * table in order and takes the first match, so a repeated id leaves the later row unused. An
 * unknown id gives an empty string, except in CommandName. A command's text holds a status bar
 * prompt and a tool tip separated by a newline, which PromptOf and ToolTipOf split apart.
 * AppendMenuItems turns item rows into QActions named by CommandName that carry their id as data.
 */
#include "res/ResourceTables.h"

#include "res/Resource.h"

#include <QMenu>
#include <array>
#include <utility>

namespace {

// Texts by id, stored as UTF-8 and converted on lookup; command texts are a prompt, a newline and
// a tool tip, and the ones with %1 to %4 are the messages whose placeholders Resource.h lists.
constexpr std::pair<UINT, const char*> kStrings[] = {
    {IDR_MAINFRAME, "Varomel\n\nvkt\nVaromel ﾌｧｲﾙ (*.vkt)\n.vkt\nvkt.Document\nVaromel ﾌｧｲﾙ"},
    {AFX_IDS_APP_TITLE, "Vkt"},
    {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},
    {ID_DUTY_NAME_DEFINITION, "勤務名称を定義します。\n勤務名称を定義します。"},
    {ID_DUTY_ATTRIBUTES, "勤務ごとの時間、休日、夜勤を設定します。\n勤務の属性"},
    {ID_RULE_SETTINGS,
     "必要人数、勤務の並び、勤務条件、前月末の勤務を設定します。\n勤務ルール設定"},
    {ID_MONTHLY_PRINT, "月間印刷\n月間印刷\n"},
    {ID_DAY_PRINT, "指定日印刷\n指定日印刷"},
    {ID_PERSON_COLUMN_SETTING,
     "担当者フィールドの設定を許可します。\n担当者フィールドの設定を許可します。"},
    {ID_FILE_NEW, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
    {ID_FILE_OPEN, "既存のﾌｧｲﾙを開く\n開く"},
    {ID_FILE_SAVE, "作業中のﾌｧｲﾙを保存\n保存"},
    {ID_FILE_SAVE_AS, "作業中のﾌｧｲﾙに名前を付けて保存\n名前をつけて保存"},
    {ID_FILE_NEXT_MONTH, "同じ担当者、勤務、ルールで翌月の勤務表を作成\n翌月の勤務表"},
    {ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀ/印刷設定の変更\nﾌﾟﾘﾝﾀの設定"},
    {ID_FILE_IMPORT_CSV, "CSV/TSVファイルの担当者と勤務を勤務表に読み込む\nCSVから読み込み"},
    {ID_FILE_EXPORT_CSV, "勤務表をCSV形式で書き出す\nCSV形式で書き出し"},
    {ID_FILE_EXPORT_XLSX, "勤務表をExcel形式(.xlsx)で書き出す\nExcel形式で書き出し"},
    {ID_FILE_EXPORT_ICS,
     "担当者ごとの勤務をカレンダー(ICS)ファイルに書き出す\nカレンダーに書き出し"},
    {ID_FILE_EXPORT_MONTHLY_PDF, "月間印刷をPDFファイルに書き出す\n月間印刷をPDFに"},
    {ID_FILE_EXPORT_DAY_PDF, "指定日印刷をPDFファイルに書き出す\n指定日印刷をPDFに"},
    {ID_EDIT_UNDO, "直前の操作を元に戻す\n元に戻す"},
    {ID_EDIT_REDO, "元に戻した操作をやり直す\nやり直し"},
    {ID_FILE_PRINT, "作業中のﾌｧｲﾙを印刷\n印刷"},
    {ID_FILE_PRINT_PREVIEW, "ﾌﾙｽｸﾘｰﾝで表示\n印刷ﾌﾟﾚﾋﾞｭｰ"},
    {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
    {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰの表示/非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示"},
    {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示/非表示"},
    {ID_VIEW_VIOLATIONS, "守られていない勤務ルールの一覧の表示/非表示\n違反一覧"},
    {IDS_UNDERLINE_NO_ROW, "設定する行を選択してください。"},
    {IDS_UNDERLINE_PAGE_ROW, "No.40には下線は設定できません。"},
    {IDS_UNDERLINE_ADD, "No.%1に下線をつけます。よろしいですか？"},
    {IDS_UNDERLINE_REMOVE, "No.%1の下線を削除します。よろしいですか？"},
    {IDS_DELETE_ROW_NO_ROW, "削除する行を選択してください。"},
    {IDS_DELETE_ROW_QUESTION, "No.%1行を削除します。よろしいですか？"},
    {IDS_INSERT_ROW_NO_ROW, "挿入する行を選択してください。"},
    {IDS_INSERT_ROW_QUESTION, "No.%1に行を挿入します。最終行は削除されます。\nよろしいですか？"},
    {ID_AUTO_FILL, "勤務ルールと希望に沿って勤務表を自動で作成します。\n自動作成"},
    {IDS_AUTO_FILL_NO_CELLS, "自動作成で埋めるセルがありません。"},
    {IDS_AUTO_FILL_HARD_LEFT, "必須のルールが %1 件守られていません。違反一覧で確認してください。"},
    {IDS_EXPORT_FAILED, "%1 に書き出せません。\n%2"},
    {IDS_IMPORT_READ_FAILED, "%1 を読み込めません。\n%2"},
    {IDS_IMPORT_PROBLEMS,
     "%1 には次の問題があります。\n\n%2\n\n問題のない項目だけを読み込みますか？\n"
     "[いいえ] を選ぶと勤務表は変わりません。"},
    {IDS_IMPORT_MORE_PROBLEMS, "...ほか %1 件"},
    {IDS_FILTER_CSV_UTF8, "CSV UTF-8 (*.csv)"},
    {IDS_FILTER_CSV_CP932, "CSV Shift-JIS (*.csv)"},
    {IDS_FILTER_XLSX, "Excel ブック (*.xlsx)"},
    {IDS_FILTER_PDF, "PDF (*.pdf)"},
    {IDS_FILTER_IMPORT, "CSV/TSV (*.csv *.tsv *.txt);;すべてのファイル (*)"},
    {IDS_CSV_UTF16, "UTF-16 のファイル（または NUL 文字を含むファイル）です。UTF-8 か Shift-JIS で"
                    "保存し直してください。"},
    {IDS_CSV_MIXED_ENCODING, "%1行目は UTF-8 ではありませんが、%2行目は UTF-8 です。文字コードが"
                             "混在しています。UTF-8 か Shift-JIS のどちらかに揃えて保存し直して"
                             "ください。"},
    {IDS_CSV_BROKEN_QUOTING, "%1行目: 引用符(\")の対応が取れていません。"},
    {IDS_CSV_TOO_MANY_ROWS, "担当者が%1行あります。%2行までです。"},
    {IDS_CSV_LONG_NAME, "%1行目: 担当者名「%2」は%3バイトです。%4バイトまでです。"},
    {IDS_CSV_TOO_MANY_DAYS, "%1行目: %2日分あります。この月は%3日までです。"},
    {IDS_CSV_UNKNOWN_CODE, "%1行目: 勤務「%2」は勤務名称にありません。"},
    {IDS_CSV_LONG_CODE, "%1行目: 勤務「%2」は%3バイトです。%4バイトまでです。"},
    {IDS_CSV_TOO_MANY_CODES, "%1行目: 勤務の種類が%2を超えます。"},
    {IDS_CSV_HEADING_MISMATCH, "%1行目: 見出しの%2日目の欄が「%3」です。この月(%4日まで)の表では"
                               "ありません。"},
    {IDS_PASTE_PROBLEMS, "貼り付ける内容には次の問題があります。\n\n%1\n\n貼り付けられるセルだけを"
                         "貼り付けますか？\n[いいえ] を選ぶと勤務表は変わりません。"},
    {IDS_PASTE_UNKNOWN_CODE, "%1行目 %2日: 勤務名称にない記号「%3」は貼り付けません。"},
    {IDS_PASTE_LONG_NAME, "%1行目: 担当者名「%2」は%3バイトです。「%4」に切り詰めます。"},
    {IDS_PASTE_OUTSIDE, "%1個のセルは表の外にはみ出すため貼り付けません。"},
    {IDS_IMPORT_REFUSED, "%1 は読み込めません。\n\n%2\n\n勤務表は変わりません。"},
    {IDS_FILE_CHANGED_ON_DISK, "%1 は、このウィンドウで開いた後に、ほかのプログラムか別のウィンドウで"
                               "変更されています。\n\n上書きしますか?\n"
                               "[はい] 上書きする（その変更は失われます）\n"
                               "[いいえ] 別の名前で保存する\n[キャンセル] 保存しない"},
    {IDS_ROSTER_IN_USE, "%1 は %2 さんが %3 で %4 から開いています。\n\n読み取り専用で開きますか?\n"
                        "[はい] 読み取り専用で開く（保存は別の名前で）\n[いいえ] 開かない"},
    {IDS_ROSTER_LOCK_LEFT, "%1 は %2 さんが %3 で %4 から開いていましたが、そのプログラムは"
                           "終了しています。\n\nこのウィンドウで開いて使いますか?"},
    {IDS_SAVE_OVER_HELD_ROSTER, "%1 は %2 さんが %3 で %4 から開いています。\n\n上書きすると、"
                                "どちらかの作業が失われます（後から保存した方が残ります）。\n"
                                "上書きしますか?"},
    {IDS_TITLE_READ_ONLY, "%1 (読み取り専用)"},
};

// What the undo and redo prompts call each step.
constexpr std::pair<UINT, const char*> kStepNames[] = {
    {IDS_STEP_CELL_INPUT, "入力"},
    {IDS_STEP_DATE, "日付"},
    {IDS_STEP_COMMENT, "ｺﾒﾝﾄ"},
    {ID_PASTE_CELLS, "貼り付け"},
    {ID_CUT_CELLS, "切り取り"},
    {ID_DELETE_CELLS, "削除"},
    {ID_UNDERLINE, "下線"},
    {ID_DELETE_ROW, "行削除"},
    {ID_INSERT_ROW, "行挿入"},
    {ID_DUTY_NAME_DEFINITION, "勤務名称定義"},
    {ID_DUTY_ATTRIBUTES, "勤務の属性"},
    {ID_RULE_SETTINGS, "勤務ルール設定"},
    {ID_REQUEST_DAY_OFF, "希望休"},
    {ID_REQUEST_WANTED, "希望勤務"},
    {ID_REQUEST_UNWANTED, "避けたい勤務"},
    {ID_REQUEST_REMOVE, "希望の削除"},
    {ID_AUTO_FILL, "自動作成"},
    {IDS_STEP_CSV_IMPORT, "CSVから読み込み"},
};

// The status prompt of each recent-file entry, which LoadQString returns for the ids from
// ID_FILE_MRU_FILE1 (57616) to kRecentFilePromptLast: sixteen ids, more than the kRecentFileCount
// entries that CommandName names.
constexpr const char* kRecentFilePrompt = "指定のﾌｧｲﾙを開く";
constexpr UINT kRecentFilePromptLast = 57631;

// In menu rows, ID_SEPARATOR with null text becomes a separator, and the true flag adds the
// recent-files row disabled. The text after a tab, such as Ctrl+N, is only label text here;
// kAccelerators lists the key combinations.
constexpr MenuItemResource kFileMenu[] = {
    {ID_FILE_NEW, "新規作成(&N)\tCtrl+N"},
    {ID_FILE_OPEN, "開く(&O)...\tCtrl+O"},
    {ID_FILE_SAVE, "上書き保存(&S)\tCtrl+S"},
    {ID_FILE_SAVE_AS, "名前を付けて保存(&A)..."},
    {ID_FILE_NEXT_MONTH, "翌月の勤務表を作成..."},
    {ID_SEPARATOR, nullptr},
    {ID_FILE_IMPORT_CSV, "CSVから読み込み..."},
    {ID_FILE_EXPORT_CSV, "CSV形式で書き出し..."},
    {ID_FILE_EXPORT_XLSX, "Excel形式で書き出し..."},
    {ID_FILE_EXPORT_ICS, "カレンダー(ICS)に書き出し..."},
    {ID_SEPARATOR, nullptr},
    {ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)..."},
    {ID_MONTHLY_PRINT, "月間印刷(&M)"},
    {ID_DAY_PRINT, "指定日印刷(&D)"},
    {ID_FILE_EXPORT_MONTHLY_PDF, "月間印刷をPDFに..."},
    {ID_FILE_EXPORT_DAY_PDF, "指定日印刷をPDFに..."},
    {ID_SEPARATOR, nullptr},
    {ID_FILE_MRU_FILE1, "最新のﾌｧｲﾙ", true},
    {ID_SEPARATOR, nullptr},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
};
// Ctrl+Z and Ctrl+Y here match the first undo and redo keys of kAccelerators.
constexpr MenuItemResource kEditMenu[] = {
    {ID_EDIT_UNDO, "元に戻す(&U)\tCtrl+Z"},
    {ID_EDIT_REDO, "やり直し(&R)\tCtrl+Y"},
};
constexpr MenuItemResource kSettingsMenu[] = {
    {ID_PERSON_COLUMN_SETTING, "担当者設定"},
    {ID_DUTY_NAME_DEFINITION, "勤務名称定義"},
    {ID_DUTY_ATTRIBUTES, "勤務の属性"},
    {ID_RULE_SETTINGS, "勤務ルール設定"},
    {ID_SEPARATOR, nullptr},
    {ID_AUTO_FILL, "自動作成..."},
};
constexpr MenuItemResource kViewMenu[] = {
    {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰ(&T)"},
    {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"},
    {ID_VIEW_VIOLATIONS, "違反一覧(&C)"},
};
constexpr MenuItemResource kHelpMenu[] = {
    {ID_APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(&A)..."},
};
// The menu bar's popups in order, each a title with a mnemonic and a span over its item table.
constexpr PopupResource kMainMenu[] = {
    {"ﾌｧｲﾙ(&F)", kFileMenu},
    {"編集(&E)", kEditMenu},
    {"設定(&S)", kSettingsMenu},
    {"表示(&V)", kViewMenu},
    {"ﾍﾙﾌﾟ(&H)", kHelpMenu},
};

// The cell menu; every id here except ID_COPY_CELLS also names an undo step in kStepNames.
constexpr MenuItemResource kCellMenu[] = {
    {ID_COPY_CELLS, "ｺﾋﾟｰ"},
    {ID_PASTE_CELLS, "貼り付け"},
    {ID_CUT_CELLS, "切り取り"},
    {ID_DELETE_CELLS, "削除"},
    {ID_SEPARATOR, nullptr},
    {ID_UNDERLINE, "下線"},
    {ID_SEPARATOR, nullptr},
    {ID_DELETE_ROW, "行削除"},
    {ID_INSERT_ROW, "行挿入"},
};

// The roster grid's cell menu goes on with the staff's requests.
constexpr MenuItemResource kRequestMenu[] = {
    {ID_SEPARATOR, nullptr},
    {ID_REQUEST_DAY_OFF, "希望休\tCtrl+K"},
    {ID_REQUEST_WANTED, "希望勤務..."},
    {ID_REQUEST_UNWANTED, "避けたい勤務..."},
    {ID_REQUEST_REMOVE, "希望の削除"},
};

// Undo, redo, cut, copy and paste each have two combinations, so several rows share an id. Plain
// F6 is wrapped in QKeyCombination because only the rows with modifiers get one from operator|.
const AcceleratorResource kAccelerators[] = {
    {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
    {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
    {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
    {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
    {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
    {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
    {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
    {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
    {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
    {Qt::CTRL | Qt::Key_Y, ID_EDIT_REDO},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ID_EDIT_REDO},
    {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
    {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
    {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
    {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
    {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
};

// Tool bar buttons in order, with ID_SEPARATOR gaps; every other id here has a tile in
// CAppIcons::ToolBar.
constexpr UINT kToolBar[] = {
    ID_FILE_NEW,  ID_FILE_OPEN,     ID_FILE_SAVE, ID_SEPARATOR,            ID_EDIT_UNDO,
    ID_EDIT_REDO, ID_SEPARATOR,     ID_MONTHLY_PRINT, ID_DAY_PRINT,        ID_SEPARATOR,
    ID_DUTY_NAME_DEFINITION, ID_SEPARATOR, ID_APP_ABOUT,
};

// Status bar panes: IndicatorText gives the four indicators their texts and gives the first pane,
// ID_SEPARATOR, none.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS,
                                ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Object names of the actions, spelt as the constants so that an action can be found by the
// constant's name. Of the recent-file ids only the first is listed; CommandName builds the rest.
constexpr std::pair<UINT, const char*> kCommandNames[] = {
    {ID_DUTY_NAME_DEFINITION, "ID_DUTY_NAME_DEFINITION"},
    {ID_DUTY_ATTRIBUTES, "ID_DUTY_ATTRIBUTES"},
    {ID_RULE_SETTINGS, "ID_RULE_SETTINGS"},
    {ID_MONTHLY_PRINT, "ID_MONTHLY_PRINT"},
    {ID_DAY_PRINT, "ID_DAY_PRINT"},
    {ID_PERSON_COLUMN_SETTING, "ID_PERSON_COLUMN_SETTING"},
    {ID_UNDERLINE, "ID_UNDERLINE"},
    {ID_DELETE_ROW, "ID_DELETE_ROW"},
    {ID_INSERT_ROW, "ID_INSERT_ROW"},
    {ID_COPY_CELLS, "ID_COPY_CELLS"},
    {ID_PASTE_CELLS, "ID_PASTE_CELLS"},
    {ID_DELETE_CELLS, "ID_DELETE_CELLS"},
    {ID_CUT_CELLS, "ID_CUT_CELLS"},
    {ID_FILE_NEW, "ID_FILE_NEW"},
    {ID_FILE_OPEN, "ID_FILE_OPEN"},
    {ID_FILE_SAVE, "ID_FILE_SAVE"},
    {ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS"},
    {ID_FILE_NEXT_MONTH, "ID_FILE_NEXT_MONTH"},
    {ID_FILE_IMPORT_CSV, "ID_FILE_IMPORT_CSV"},
    {ID_FILE_EXPORT_CSV, "ID_FILE_EXPORT_CSV"},
    {ID_FILE_EXPORT_XLSX, "ID_FILE_EXPORT_XLSX"},
    {ID_FILE_EXPORT_ICS, "ID_FILE_EXPORT_ICS"},
    {ID_FILE_EXPORT_MONTHLY_PDF, "ID_FILE_EXPORT_MONTHLY_PDF"},
    {ID_FILE_EXPORT_DAY_PDF, "ID_FILE_EXPORT_DAY_PDF"},
    {ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP"},
    {ID_FILE_PRINT, "ID_FILE_PRINT"},
    {ID_FILE_PRINT_DIRECT, "ID_FILE_PRINT_DIRECT"},
    {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW"},
    {ID_FILE_MRU_FILE1, "ID_FILE_MRU_FILE1"},
    {ID_EDIT_COPY, "ID_EDIT_COPY"},
    {ID_EDIT_CUT, "ID_EDIT_CUT"},
    {ID_EDIT_PASTE, "ID_EDIT_PASTE"},
    {ID_EDIT_UNDO, "ID_EDIT_UNDO"},
    {ID_EDIT_REDO, "ID_EDIT_REDO"},
    {ID_APP_ABOUT, "ID_APP_ABOUT"},
    {ID_APP_EXIT, "ID_APP_EXIT"},
    {ID_NEXT_PANE, "ID_NEXT_PANE"},
    {ID_PREV_PANE, "ID_PREV_PANE"},
    {ID_VIEW_TOOLBAR, "ID_VIEW_TOOLBAR"},
    {ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR"},
    {ID_VIEW_VIOLATIONS, "ID_VIEW_VIOLATIONS"},
    {ID_REQUEST_DAY_OFF, "ID_REQUEST_DAY_OFF"},
    {ID_REQUEST_WANTED, "ID_REQUEST_WANTED"},
    {ID_REQUEST_UNWANTED, "ID_REQUEST_UNWANTED"},
    {ID_REQUEST_REMOVE, "ID_REQUEST_REMOVE"},
    {ID_AUTO_FILL, "ID_AUTO_FILL"},
    {ID_INDICATOR_KANA, "ID_INDICATOR_KANA"},
    {ID_INDICATOR_CAPS, "ID_INDICATOR_CAPS"},
    {ID_INDICATOR_NUM, "ID_INDICATOR_NUM"},
    {ID_INDICATOR_SCRL, "ID_INDICATOR_SCRL"},
};

} // namespace

QString CommandName(UINT id) {
    // Listed ids come first, so ID_FILE_MRU_FILE1 takes its name from the table.
    for (const auto& [commandId, name] : kCommandNames) {
        if (commandId == id)
            return QString::fromLatin1(name);
    }
    // E.g. 57618 gives "ID_FILE_MRU_FILE3"; the strict bounds cover 57617 to 57619, the second to
    // fourth entries.
    if (id > ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount)
        return QStringLiteral("ID_FILE_MRU_FILE%1").arg(id - ID_FILE_MRU_FILE1 + 1);
    // Any other id is named by its decimal number, so every id still gets some object name.
    return QString::number(id);
}

QMenu* LoadPopupMenu(const PopupResource& popup, QWidget* parent) {
    // With a parent, Qt deletes the menu along with that parent; without one, the caller owns it.
    auto* menu = new QMenu(QString::fromUtf8(popup.text), parent);
    AppendMenuItems(*menu, popup.items);
    return menu;
}

void AppendMenuItems(QMenu& menu, std::span<const MenuItemResource> items) {
    for (const MenuItemResource& item : items) {
        // Checked before the text is read, because separator rows have nullptr text.
        if (item.id == ID_SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromUtf8(item.text));
        // The object name lets callers find the action, and the data keeps its command id.
        action->setObjectName(CommandName(item.id));
        action->setData(item.id);
        // Only rows marked grayed, the recent-files row here, start disabled.
        action->setEnabled(!item.grayed);
    }
}

QString LoadQString(UINT id) {
    for (const auto& [stringId, text] : kStrings) {
        if (stringId == id)
            return QString::fromUtf8(text);
    }
    // Recent-file ids have no row of their own, and all of them share one prompt.
    if (id >= ID_FILE_MRU_FILE1 && id <= kRecentFilePromptLast)
        return QString::fromUtf8(kRecentFilePrompt);
    // Unknown ids give an empty string, which PromptOf and ToolTipOf pass on.
    return {};
}

QString StepName(UINT id) {
    // Only ids in kStepNames have a step name; all others get an empty one.
    for (const auto& [stepId, name] : kStepNames) {
        if (stepId == id)
            return QString::fromUtf8(name);
    }
    return {};
}

QString PromptOf(UINT id) {
    // The text before the first newline: ID_FILE_OPEN gives "既存のﾌｧｲﾙを開く", and a text with no
    // newline is returned whole.
    return LoadQString(id).section(QLatin1Char('\n'), 0, 0);
}

QString ToolTipOf(UINT id) {
    // The text between the first and second newline: ID_FILE_OPEN gives "開く" and ID_MONTHLY_PRINT
    // gives "月間印刷" despite its trailing newline; a text with no newline gives an empty tip.
    return LoadQString(id).section(QLatin1Char('\n'), 1, 1);
}

std::span<const PopupResource> MainMenuResource() {
    return kMainMenu;
}

PopupResource CellMenuResource() {
    // The items span the static kCellMenu, so the returned value stays valid after the call.
    return {"dummy", kCellMenu};
}

std::span<const MenuItemResource> RequestMenuResource() {
    // Starts with a separator, so that the requests form their own group when appended after the
    // cell menu.
    return kRequestMenu;
}

std::span<const AcceleratorResource> AcceleratorResources() {
    return kAccelerators;
}

std::span<const UINT> ToolBarResource() {
    return kToolBar;
}

std::span<const UINT> IndicatorResource() {
    return kIndicators;
}

QString IndicatorText(UINT id) {
    // Any other id, such as the ID_SEPARATOR pane, has no text.
    switch (id) {
    case ID_INDICATOR_KANA:
        return QStringLiteral("ｶﾅ");
    case ID_INDICATOR_CAPS:
        return QStringLiteral("CAP");
    case ID_INDICATOR_NUM:
        return QStringLiteral("NUM");
    case ID_INDICATOR_SCRL:
        return QStringLiteral("SCRL");
    default:
        return {};
    }
}
