#pragma once
// Command and resource ids. The numbers are the ones the program has always used; tests and
// the menus find each command's QAction by the name given here.
#include "platform/WinTypes.h"

inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDR_CELL_MENU = 171;
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDR_DOCUMENT_ICON = 129;

// Program commands.
inline constexpr UINT ID_DUTY_NAME_DEFINITION = 32772;
inline constexpr UINT ID_MONTHLY_PRINT = 32774;
inline constexpr UINT ID_DAY_PRINT = 32775;
inline constexpr UINT ID_PERSON_COLUMN_SETTING = 32776;
inline constexpr UINT ID_UNDERLINE = 32778;
inline constexpr UINT ID_DELETE_ROW = 32779;
inline constexpr UINT ID_INSERT_ROW = 32780;
inline constexpr UINT ID_COPY_CELLS = 32845;
inline constexpr UINT ID_PASTE_CELLS = 32846;
inline constexpr UINT ID_DELETE_CELLS = 32847;
inline constexpr UINT ID_CUT_CELLS = 32848;
inline constexpr UINT ID_DUTY_ATTRIBUTES = 32860;
inline constexpr UINT ID_VIEW_VIOLATIONS = 32861;
inline constexpr UINT ID_REQUEST_DAY_OFF = 32862;
inline constexpr UINT ID_REQUEST_WANTED = 32863;
inline constexpr UINT ID_REQUEST_UNWANTED = 32864;
inline constexpr UINT ID_REQUEST_REMOVE = 32865;
inline constexpr UINT ID_FILE_NEXT_MONTH = 32866;
inline constexpr UINT ID_RULE_SETTINGS = 32870;
inline constexpr UINT ID_AUTO_FILL = 32880;
inline constexpr UINT ID_FILE_IMPORT_CSV = 32890;
inline constexpr UINT ID_FILE_EXPORT_CSV = 32891;
inline constexpr UINT ID_FILE_EXPORT_XLSX = 32892;
inline constexpr UINT ID_FILE_EXPORT_ICS = 32893;
inline constexpr UINT ID_FILE_EXPORT_MONTHLY_PDF = 32894;
inline constexpr UINT ID_FILE_EXPORT_DAY_PDF = 32895;

// Framework commands.
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_FILE_PRINT_SETUP = 57606;
inline constexpr UINT ID_FILE_PRINT = 57607;
inline constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr UINT ID_FILE_MRU_FILE1 = 57616;
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_CUT = 57635;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_EDIT_REDO = 57644;
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_APP_EXIT = 57665;
inline constexpr UINT ID_NEXT_PANE = 57680;
inline constexpr UINT ID_PREV_PANE = 57681;
inline constexpr UINT ID_VIEW_TOOLBAR = 59392;
inline constexpr UINT ID_VIEW_STATUS_BAR = 59393;

// Names of the undoable steps that no command makes; a command's step is named by its id.
inline constexpr UINT IDS_STEP_CELL_INPUT = 2001;
inline constexpr UINT IDS_STEP_DATE = 2002;
inline constexpr UINT IDS_STEP_COMMENT = 2003;

// Questions and refusals of the row commands in either grid; "%1" is the row number.
inline constexpr UINT IDS_UNDERLINE_NO_ROW = 2101;
inline constexpr UINT IDS_UNDERLINE_PAGE_ROW = 2102;
inline constexpr UINT IDS_UNDERLINE_ADD = 2103;
inline constexpr UINT IDS_UNDERLINE_REMOVE = 2104;
inline constexpr UINT IDS_DELETE_ROW_NO_ROW = 2105;
inline constexpr UINT IDS_DELETE_ROW_QUESTION = 2106;
inline constexpr UINT IDS_INSERT_ROW_NO_ROW = 2107;
inline constexpr UINT IDS_INSERT_ROW_QUESTION = 2108;

// Auto-fill's messages; "%1" is a count.
inline constexpr UINT IDS_AUTO_FILL_NO_CELLS = 2301;
inline constexpr UINT IDS_AUTO_FILL_HARD_LEFT = 2302;
// The File menu's exports and import: messages ("%1" the file, "%2" the reason), the file
// types of their dialogs, and the problems a table to import can have.
inline constexpr UINT IDS_STEP_CSV_IMPORT = 2400;
inline constexpr UINT IDS_EXPORT_FAILED = 2401;
inline constexpr UINT IDS_IMPORT_READ_FAILED = 2402;
inline constexpr UINT IDS_IMPORT_PROBLEMS = 2403;
inline constexpr UINT IDS_IMPORT_MORE_PROBLEMS = 2404;
inline constexpr UINT IDS_FILTER_CSV_UTF8 = 2410;
inline constexpr UINT IDS_FILTER_CSV_CP932 = 2411;
inline constexpr UINT IDS_FILTER_XLSX = 2412;
inline constexpr UINT IDS_FILTER_PDF = 2413;
inline constexpr UINT IDS_FILTER_IMPORT = 2414;
inline constexpr UINT IDS_CSV_UTF16 = 2418;
inline constexpr UINT IDS_CSV_MIXED_ENCODING = 2419;
inline constexpr UINT IDS_CSV_BROKEN_QUOTING = 2420;
inline constexpr UINT IDS_CSV_TOO_MANY_ROWS = 2421;
inline constexpr UINT IDS_CSV_LONG_NAME = 2422;
inline constexpr UINT IDS_CSV_TOO_MANY_DAYS = 2423;
inline constexpr UINT IDS_CSV_UNKNOWN_CODE = 2424;
inline constexpr UINT IDS_CSV_LONG_CODE = 2425;
inline constexpr UINT IDS_CSV_TOO_MANY_CODES = 2426;
inline constexpr UINT IDS_CSV_HEADING_MISMATCH = 2427;
inline constexpr UINT IDS_IMPORT_REFUSED = 2428;
// The paste's check: the question ("%1" the problems) and its lines.
inline constexpr UINT IDS_PASTE_PROBLEMS = 2430;
inline constexpr UINT IDS_PASTE_UNKNOWN_CODE = 2431;
inline constexpr UINT IDS_PASTE_LONG_NAME = 2432;
inline constexpr UINT IDS_PASTE_OUTSIDE = 2433;
// Saving over a roster that changed on disk since it was opened ("%1" the file).
inline constexpr UINT IDS_FILE_CHANGED_ON_DISK = 2500;
// A roster another editor holds (its lock file): "%1" the file, "%2" the user, "%3" the
// machine, "%4" since when, on opening and on saving over it; and the title of a roster opened
// read-only ("%1" its name).
inline constexpr UINT IDS_ROSTER_IN_USE = 2501;
inline constexpr UINT IDS_ROSTER_LOCK_LEFT = 2502;
inline constexpr UINT IDS_SAVE_OVER_HELD_ROSTER = 2505;
inline constexpr UINT IDS_TITLE_READ_ONLY = 2503;

// Status bar indicators and texts.
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM = 59138;
inline constexpr UINT ID_INDICATOR_SCRL = 59139;
inline constexpr UINT ID_INDICATOR_KANA = 59142;
inline constexpr UINT AFX_IDS_APP_TITLE = 57344;
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;

inline constexpr int kRecentFileCount = 4;
