/*
 * Turns the program's arguments into one CCommandLineInfo. ParseForm picks the form from the first
 * argument and hands the rest to a helper for that form; each helper either fills the fields its
 * form needs or returns an Invalid line carrying the reason. Parse then refuses any form whose
 * output is one of its inputs. Options are taken out of a copy of the arguments before the
 * remaining files are counted, so they may stand anywhere after the switch. Usage holds the text
 * shown for help.
 */
#include "app/CCommandLineInfo.h"

#include "platform/CDiskFile.h"
#include "platform/SearchOptionText.h"

#include <QFile>

namespace {

// Case-insensitive and the whole argument must match: "/P", "-p" and "/p" all match "p", while
// "--p" and "/pt" do not.
bool IsSwitch(const QString& argument, const char* name) {
    const QString lower = argument.toLower();
    return lower == QLatin1Char('/') + QLatin1String(name) ||
           lower == QLatin1Char('-') + QLatin1String(name);
}

// A fresh info, so any field already filled by the caller is dropped and only the Invalid command
// and its reason remain.
CCommandLineInfo InvalidLine(const QString& why) {
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::Invalid;
    info.m_strError = why;
    return info;
}

// --pdf OUT FILE or --pdf-day OUT [--day N] FILE, the switch already taken.
CCommandLineInfo ExportLine(QStringList arguments, int printMode) {
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FileExportPdf;
    info.m_nPrintMode = printMode;
    // Only the first --day is looked at; a second one is left among the files and makes the count
    // below fail.
    const qsizetype daySwitch = arguments.indexOf(QStringLiteral("--day"));
    if (daySwitch >= 0) {
        if (printMode != 1)
            return InvalidLine(QStringLiteral("--day goes with --pdf-day"));
        bool isNumber = false;
        // A --day with no value after it leaves isNumber false, so it falls into the error below,
        // as do "--day 0" and "--day 32".
        info.m_nDay =
            daySwitch + 1 < arguments.size() ? arguments[daySwitch + 1].toInt(&isNumber) : 0;
        if (!isNumber || info.m_nDay < 1 || info.m_nDay > 31)
            return InvalidLine(QStringLiteral("--day needs a day from 1 to 31"));
        // The switch and its value go before the files are counted: ["out.pdf", "--day", "5",
        // "r.vkt"] becomes ["out.pdf", "r.vkt"].
        arguments.remove(daySwitch, 2);
    }
    if (arguments.size() != 2)
        return InvalidLine(QStringLiteral("the PDF export needs an output file and a roster file"));
    info.m_strOutputName = arguments[0];
    info.m_strFileName = arguments[1];
    return info;
}

// --report or --check, [--json] FILE, the switch already taken.
CCommandLineInfo ReportLine(QStringList arguments, CCommandLineInfo::Shell form,
                            const QString& name) {
    CCommandLineInfo info;
    info.m_nShellCommand = form;
    // Every --json is removed, so repeating it is accepted.
    info.m_bJson = arguments.removeAll(QStringLiteral("--json")) > 0;
    // Any remaining argument starting with '-' is refused, even a lone "-", unlike in TwoFileLine
    // and ParseForm.
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            return InvalidLine(QStringLiteral("unknown option %1").arg(argument));
    }
    if (arguments.size() != 1)
        return InvalidLine(QStringLiteral("%1 needs exactly one roster file").arg(name));
    info.m_strFileName = arguments[0];
    return info;
}

// Removes "option VALUE" from arguments: false when the option is there without a value.
bool TakeOption(QStringList& arguments, const QString& option, QString& value) {
    // Only the first occurrence is taken. When the option is absent, value keeps what the caller
    // put there, which is how defaults survive. The value is taken as it stands, even if it starts
    // with "--".
    const qsizetype at = arguments.indexOf(option);
    if (at < 0)
        return true;
    if (at + 1 >= arguments.size())
        return false;
    value = arguments[at + 1];
    arguments.remove(at, 2);
    return true;
}

// The two files of a roster form that writes a file, its own options already taken.
CCommandLineInfo TwoFileLine(const QStringList& arguments, CCommandLineInfo::Shell form,
                             const QString& name, const QString& what) {
    // Only "--" marks an option here, so an argument with a single dash counts as a file name. A
    // repeated option left behind by TakeOption is refused at this point.
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--")))
            return InvalidLine(QStringLiteral("unknown option %1").arg(argument));
    }
    if (arguments.size() != 2)
        return InvalidLine(QStringLiteral("%1 needs %2").arg(name, what));
    CCommandLineInfo info;
    info.m_nShellCommand = form;
    info.m_strOutputName = arguments[0];
    info.m_strFileName = arguments[1];
    return info;
}

// --export-csv OUT FILE [--encoding cp932|utf-8], the switch already taken.
CCommandLineInfo CsvExportLine(QStringList arguments) {
    // utf-8 is the default. The comparison ignores case, so "UTF-8" or "CP932" are accepted too.
    QString encoding = QStringLiteral("utf-8");
    if (!TakeOption(arguments, QStringLiteral("--encoding"), encoding) ||
        (encoding.toLower() != QLatin1String("utf-8") &&
         encoding.toLower() != QLatin1String("cp932")))
        return InvalidLine(QStringLiteral("--encoding takes utf-8 or cp932"));
    CCommandLineInfo info =
        TwoFileLine(arguments, CCommandLineInfo::ExportCsv, QStringLiteral("--export-csv"),
                    QStringLiteral("the CSV file to write and a roster file"));
    info.m_bCp932 = encoding.toLower() == QLatin1String("cp932");
    return info;
}

// --import-csv IN OUT [--month YYYY-MM] [--base FILE], the switch already taken.
CCommandLineInfo CsvImportLine(QStringList arguments) {
    QString month;
    QString base;
    if (!TakeOption(arguments, QStringLiteral("--month"), month) ||
        !TakeOption(arguments, QStringLiteral("--base"), base))
        return InvalidLine(QStringLiteral("--month and --base need a value"));
    // The file to read comes first here: the roster is what the form writes.
    const QStringList files =
        arguments.size() == 2 ? QStringList{arguments[1], arguments[0]} : arguments;
    CCommandLineInfo info =
        TwoFileLine(files, CCommandLineInfo::ImportCsv, QStringLiteral("--import-csv"),
                    QStringLiteral("the CSV file to read and the roster file to write"));
    info.m_strBaseName = base;
    // The file-count error from TwoFileLine is returned before the month is looked at.
    if (info.m_nShellCommand == CCommandLineInfo::Invalid)
        return info;
    if (!month.isEmpty()) {
        const QStringList parts = month.split(QLatin1Char('-'));
        bool yearIsNumber = false;
        bool monthIsNumber = false;
        // "2027-04" splits into ["2027", "04"], giving 2027 and 4. "2027-4-1" or "2027" has the
        // wrong part count, so isNumber stays false and the month is refused.
        info.m_nYear = parts.size() == 2 ? parts[0].toInt(&yearIsNumber) : 0;
        info.m_nMonth = parts.size() == 2 ? parts[1].toInt(&monthIsNumber) : 0;
        if (!yearIsNumber || !monthIsNumber || info.m_nYear < 1 || info.m_nYear > 0xFFFF ||
            info.m_nMonth < 1 || info.m_nMonth > 12)
            return InvalidLine(QStringLiteral("--month needs YYYY-MM, e.g. 2027-04"));
    }
    // The month must come from somewhere: an explicit --month, the base roster, or both.
    if (month.isEmpty() && base.isEmpty())
        return InvalidLine(QStringLiteral("--import-csv needs --month or --base for the month"));
    return info;
}

// --fill OUT FILE [--seconds N] [--seed S] [--threads T] [--cells empty|all], the switch
// already taken.
CCommandLineInfo FillLine(QStringList arguments) {
    // Defaults come from a default-constructed info and are written out as text, so they pass
    // through the same parsers as values given on the line.
    const CCommandLineInfo defaults;
    QString seconds = QString::number(defaults.m_dFillSeconds);
    QString seed = QString::number(defaults.m_nFillSeed);
    QString threads = QString::number(defaults.m_nFillThreads);
    QString cells = QStringLiteral("empty");
    if (!TakeOption(arguments, QStringLiteral("--seconds"), seconds) ||
        !TakeOption(arguments, QStringLiteral("--seed"), seed) ||
        !TakeOption(arguments, QStringLiteral("--threads"), threads) ||
        !TakeOption(arguments, QStringLiteral("--cells"), cells))
        return InvalidLine(QStringLiteral("--seconds, --seed, --threads and --cells need a value"));
    CCommandLineInfo info =
        TwoFileLine(arguments, CCommandLineInfo::FillRoster, QStringLiteral("--fill"),
                    QStringLiteral("the roster file to write and the roster to fill"));
    if (info.m_nShellCommand == CCommandLineInfo::Invalid)
        return info;
    std::string why;
    // Each parser runs only if the one before succeeded. So why holds the first failure's reason,
    // and searchThreads is empty whenever any of the three failed.
    const std::optional<double> searchSeconds = ParseSearchSeconds(seconds.toStdString(), why);
    const std::optional<unsigned long long> searchSeed =
        searchSeconds ? ParseSearchSeed(seed.toStdString(), why) : std::nullopt;
    const std::optional<int> searchThreads =
        searchSeed ? ParseSearchThreads(threads.toStdString(), why) : std::nullopt;
    if (!searchThreads)
        return InvalidLine(QString::fromStdString(why));
    info.m_dFillSeconds = *searchSeconds;
    info.m_nFillSeed = *searchSeed;
    info.m_nFillThreads = *searchThreads;
    // Unlike --encoding, this is case-sensitive: "All" is refused.
    if (cells != QLatin1String("empty") && cells != QLatin1String("all"))
        return InvalidLine(QStringLiteral("--cells takes empty or all"));
    info.m_bFillAll = cells == QLatin1String("all");
    return info;
}

// A form whose output is one of its inputs (by name, link or hard link) would destroy what it
// reads.
CCommandLineInfo RefusingOutputOnInput(CCommandLineInfo info) {
    // Forms that write nothing, and Invalid lines, have no output name and pass unchanged.
    if (info.m_strOutputName.isEmpty())
        return info;
    const std::string output = QFile::encodeName(info.m_strOutputName).toStdString();
    // Both the roster read and the base roster are compared; an empty base (none given) is
    // skipped. Names are encoded for the file system before the comparison.
    for (const QString& input : {info.m_strFileName, info.m_strBaseName}) {
        if (!input.isEmpty() && CDiskFile::SameFile(output, QFile::encodeName(input).toStdString()))
            return InvalidLine(QStringLiteral("%1 is the file read; nothing written").arg(input));
    }
    return info;
}

} // namespace

CCommandLineInfo CCommandLineInfo::Parse(const QStringList& arguments) {
    // The output-on-input check thus applies to every form ParseForm returns.
    return RefusingOutputOnInput(ParseForm(arguments));
}

CCommandLineInfo CCommandLineInfo::ParseForm(const QStringList& arguments) {
    CCommandLineInfo info;
    // No arguments give a default-constructed info, whatever command that default holds.
    if (arguments.isEmpty())
        return info;
    const QString& first = arguments.first();
    // The help switches are compared exactly, so "--HELP" falls through to the unknown-option
    // error.
    if (first == QLatin1String("--help") || first == QLatin1String("-h") ||
        first == QLatin1String("/?")) {
        info.m_nShellCommand = ShowHelp;
        return info;
    }
    if (IsSwitch(first, "p")) {
        if (arguments.size() != 2)
            return InvalidLine(QStringLiteral("/p needs exactly one file"));
        info.m_nShellCommand = FilePrint;
        info.m_strFileName = arguments[1];
        return info;
    }
    if (IsSwitch(first, "pt")) {
        // The driver and port of the Windows form are accepted and not needed.
        if (arguments.size() < 3 || arguments.size() > 5)
            return InvalidLine(QStringLiteral("/pt needs a file and a printer name"));
        info.m_nShellCommand = FilePrintTo;
        info.m_strFileName = arguments[1];
        info.m_strPrinterName = arguments[2];
        return info;
    }
    if (first == QLatin1String("--pdf") || first == QLatin1String("--pdf-day"))
        return ExportLine(arguments.mid(1), first == QLatin1String("--pdf") ? 0 : 1);
    if (first == QLatin1String("--report"))
        return ReportLine(arguments.mid(1), WriteReport, first);
    if (first == QLatin1String("--check"))
        return ReportLine(arguments.mid(1), WriteCheck, first);
    if (first == QLatin1String("--next-month"))
        return TwoFileLine(arguments.mid(1), WriteNextMonth, first,
                           QStringLiteral("the roster file to write and the roster it follows"));
    if (first == QLatin1String("--export-csv"))
        return CsvExportLine(arguments.mid(1));
    if (first == QLatin1String("--import-csv"))
        return CsvImportLine(arguments.mid(1));
    if (first == QLatin1String("--export-ics"))
        return TwoFileLine(arguments.mid(1), ExportIcs, first,
                           QStringLiteral("the folder to write to and a roster file"));
    if (first == QLatin1String("--export-xlsx"))
        return TwoFileLine(arguments.mid(1), ExportXlsx, first,
                           QStringLiteral("the spreadsheet to write and a roster file"));
    if (first == QLatin1String("--fill"))
        return FillLine(arguments.mid(1));
    if (first == QLatin1String("--example")) {
        if (arguments.size() != 2)
            return InvalidLine(QStringLiteral("--example needs the file to write"));
        info.m_nShellCommand = WriteExample;
        info.m_strFileName = arguments[1];
        return info;
    }
    // A lone "-" is not an option; it is opened as a file name.
    if (first.startsWith(QLatin1Char('-')) && first != QLatin1String("-"))
        return InvalidLine(QStringLiteral("unknown option %1").arg(first));
    if (arguments.size() > 1)
        return InvalidLine(QStringLiteral("only one file can be opened"));
    info.m_nShellCommand = FileOpen;
    info.m_strFileName = first;
    return info;
}

// Only printing and the PDF export count here; the report, check and file-writing forms are not
// included.
bool CCommandLineInfo::RunsUnattended() const {
    return m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo ||
           m_nShellCommand == FileExportPdf;
}

QString CCommandLineInfo::Usage() {
    return QStringLiteral(
        "usage: vkt [FILE.vkt]\n"
        "       vkt /p FILE.vkt                   print FILE's monthly print on the default "
        "printer\n"
        "       vkt /pt FILE.vkt PRINTER          print FILE's monthly print on PRINTER\n"
        "       vkt --pdf OUT.pdf FILE.vkt        write FILE's monthly print to OUT.pdf\n"
        "       vkt --pdf-day OUT.pdf [--day N] FILE.vkt\n"
        "                                         write FILE's specified-day print of day N\n"
        "                                         (default: the roster's own day) to OUT.pdf\n"
        "       vkt --example FILE.vkt            write an example roster of this month to a new FILE\n"
        "       vkt --report [--json] FILE.vkt    print FILE's month: staff on each duty each day,\n"
        "                                         each person's duties, days off and hours, the\n"
        "                                         ward's night hours; as a table or as JSON\n"
        "       vkt --check [--json] FILE.vkt     print the rules of FILE's plan that it breaks;\n"
        "                                         as JSON, the report with penalty and violations\n"
        "       vkt --next-month OUT.vkt FILE.vkt write the roster of the month after FILE's:\n"
        "                                         its staff, duties and rules, no codes, FILE's\n"
        "                                         last week as the previous month (OUT.vkp)\n"
        "       vkt --export-csv OUT.csv FILE.vkt [--encoding cp932]\n"
        "                                         write FILE's month as CSV: staff and codes,\n"
        "                                         then staff per duty and day; UTF-8 with a\n"
        "                                         byte-order mark, or Shift-JIS\n"
        "       vkt --import-csv IN.csv OUT.vkt [--month YYYY-MM] [--base FILE.vkt]\n"
        "                                         write a roster of IN's names and codes (CSV\n"
        "                                         or TSV, UTF-8 or Shift-JIS); the duty table\n"
        "                                         and month from FILE, else the codes found and\n"
        "                                         --month\n"
        "       vkt --export-ics DIR FILE.vkt     write a calendar (.ics) per staff member of\n"
        "                                         FILE into DIR: an event per working day\n"
        "       vkt --export-xlsx OUT.xlsx FILE.vkt\n"
        "                                         write FILE's month as a spreadsheet with\n"
        "                                         counts and totals as formulas\n"
        "       vkt --fill OUT.vkt FILE.vkt [--seconds N] [--seed S] [--threads T]\n"
        "                  [--cells empty|all]\n"
        "                                         write FILE filled by auto-fill, and its plan\n"
        "                                         (OUT.vkp): the blank day cells of named rows,\n"
        "                                         or all their cells without a request; search\n"
        "                                         N seconds (30) on T threads (2), seed S (1);\n"
        "                                         progress on stderr, the result's hard rules\n"
        "                                         broken and penalty last on stdout\n"
        "       vkt --help                        show this text\n"
        "Printing and export need no display and end with status 0 on success, 1 on failure.\n"
        "The report ends with 0, or 2 when FILE or its plan cannot be read or FILE names no\n"
        "month. The check ends with 0 when no hard rule is broken, 1 when one is, 2 as the\n"
        "report does. The forms that write files end with 0 when written,\n"
        "1 when the file cannot be written (or a roster to write exists already), 2 on bad\n"
        "arguments or input that cannot be read, every problem of an import listed. The fill\n"
        "writes its roster and ends with 1 also when a hard rule is still broken.\n");
}
