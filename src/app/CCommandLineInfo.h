#pragma once
// What the program was asked to do on its command line.
#include <QString>
#include <QStringList>

class CCommandLineInfo {
public:
    enum Shell {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileExportPdf,
        WriteExample,
        WriteReport,
        WriteCheck,
        WriteNextMonth,
        ExportCsv,
        ImportCsv,
        ExportIcs,
        ExportXlsx,
        FillRoster,
        ShowHelp,
        Invalid
    };

    // arguments without the program name: [FILE], /p FILE, /pt FILE PRINTER [DRIVER PORT],
    // --pdf OUT FILE, --pdf-day OUT [--day N] FILE, --example FILE, --report [--json] FILE,
    // --check [--json] FILE, --next-month OUT FILE, --export-csv OUT FILE [--encoding cp932],
    // --import-csv IN OUT [--month YYYY-MM] [--base FILE], --export-ics DIR FILE,
    // --export-xlsx OUT FILE, --fill OUT FILE [--seconds N] [--seed S] [--threads T]
    // [--cells empty|all], --help. A form whose output is its input is invalid.
    static CCommandLineInfo Parse(const QStringList& arguments);
    static QString Usage();
    // Whether the line prints or exports and ends, with nobody at the screen.
    bool RunsUnattended() const;

    Shell m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strOutputName; // the file (ExportIcs: folder) a form writes
    int m_nPrintMode = 0;    // of FileExportPdf: 0 monthly, 1 specified day
    int m_nDay = 0;          // of the day export; 0: the roster's own day
    bool m_bJson = false;    // of WriteReport and WriteCheck: JSON rather than a table
    bool m_bCp932 = false;   // of ExportCsv: Shift-JIS rather than UTF-8
    int m_nYear = 0;         // of ImportCsv's --month; 0 when not given
    int m_nMonth = 0;
    QString m_strBaseName;      // of ImportCsv: the roster whose duty table and month it takes
    double m_dFillSeconds = 30; // of FillRoster: the search's time limit
    unsigned long long m_nFillSeed = 1;
    int m_nFillThreads = 2;
    bool m_bFillAll = false; // every cell without a request, not only the blank ones
    QString m_strError;      // why an Invalid line is invalid

private:
    // The form the arguments name, before its files are compared.
    static CCommandLineInfo ParseForm(const QStringList& arguments);
};
