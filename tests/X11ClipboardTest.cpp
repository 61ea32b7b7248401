// The cell commands against the X11 clipboard that other programs use, with xclip as the other
// program. Runs under Xvfb on the xcb platform (the x11_clipboard test); skipped elsewhere.
#include "res/Resource.h"
#include "dialogs/CDutyNameDlg.h"
#include "doc/CZelDoc.h"
#include "platform/qt/VirtualKey.h"
#include "view/CZelView.h"

#include "CellMenuFixture.h"
#include "MessageSink.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Runs xclip with the event loop going, so that this program can answer its selection request.
QByteArray RunXclip(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess xclip;
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // a guard, not a wait
    xclip.start(QStringLiteral("xclip"), arguments + QStringList{"-selection", "clipboard"});
    xclip.write(input);
    xclip.closeWriteChannel();
    if (xclip.state() != QProcess::NotRunning)
        loop.exec();
    return xclip.readAllStandardOutput();
}

// Puts text on the clipboard as another program and waits until this program has learnt from
// the X server that it no longer owns the clipboard.
void PutAsOtherProgram(const QByteArray& text) {
    RunXclip({"-i"}, text);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QGuiApplication::clipboard()->text() == QString::fromUtf8(text); }));
}

bool HoldsSeparator(const char* field, std::size_t size) {
    return std::any_of(field, field + size, [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
}

// A freshly started editor: the roster view on an empty record, and the duty dialog on the
// same record; neither has copied anything yet.
class X11Clipboard : public testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb") ||
            QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            GTEST_SKIP() << "needs an X display and xclip";
        g_nCopyRowSpan = -1;
        g_nCopyColSpan = -1;
        view.OnInitialUpdate();
        DeliverPostedMessages();
        g_nCopyRowSpan = -1;
        g_nCopyColSpan = -1;
    }

public:
    enum class Target { kView, kDialog };

protected:
    CCellGrid& Grid(Target target) { return target == Target::kView ? *view.Grid() : dialog.Grid(); }
    void Command(Target target, UINT id) {
        if (target == Target::kView)
            TriggerCellMenu(view.CellMenu(), id);
        else
            dialog.OnCommand(id);
    }
    void CtrlV(Target target) {
        short key = 'V';
        if (target == Target::kView)
            view.KeyDown(&key, CTRL_MASK);
        else
            dialog.KeyDown(&key, CTRL_MASK);
    }
    // The record's fields after the change has reached it: the dialog stores on OK.
    const RosterRecord& Stored(Target target) {
        if (target == Target::kDialog)
            dialog.SaveToRecord();
        return doc.m_record;
    }
    bool AnyFieldHoldsSeparator() const {
        const RosterRecord& record = doc.m_record;
        for (const StaffRow& staff : record.staff) {
            if (HoldsSeparator(staff.name, sizeof staff.name))
                return true;
            for (const auto& code : staff.dayCode)
                if (HoldsSeparator(code, sizeof code))
                    return true;
        }
        const DutyTable& duty = record.duty;
        return HoldsSeparator(&duty.abbrev[0][0], sizeof duty.abbrev) ||
               HoldsSeparator(&duty.name[0][0], sizeof duty.name) ||
               HoldsSeparator(&duty.work[0][0], sizeof duty.work) ||
               HoldsSeparator(&duty.remarks[0][0], sizeof duty.remarks) ||
               HoldsSeparator(&duty.printPage[0][0], sizeof duty.printPage);
    }

    CZelDoc doc;
    CZelView view{&doc};
    MessageRecorder messages;
    CDutyNameDlg dialog{&doc.m_record};
};

// A selection made from any corner copies the same block, rows separated by LF. First in the
// suite: Qt claims the clipboard with the time of the last X event it has seen, which is older
// than another program's claim made since, so copies run before xclip owns the clipboard.
TEST_F(X11Clipboard, SelectionFromEachCornerReachesOtherProgramsAsTabAndLfText) {
    const Selection corners[] = {{1, 2, 2, 4}, {2, 4, 1, 2}, {2, 2, 1, 4}, {1, 4, 2, 2}};
    for (Target target : {Target::kView, Target::kDialog}) {
        FillCells(Grid(target), 1, 2, {{"a", "日勤", "c"}, {"d", "e", "f"}});
        for (const Selection& s : corners) {
            SCOPED_TRACE(testing::Message() << (target == Target::kView ? "view " : "dialog ")
                                            << s.row << "," << s.column);
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            Grid(target).SelectRange(s.row, s.column, s.endRow, s.endColumn);
            Command(target, ID_COPY_CELLS);
            EXPECT_EQ(RunXclip({"-o"}), QByteArray("a\t日勤\tc\nd\te\tf"));
        }
    }
}

struct PasteCase {
    const char* name;
    X11Clipboard::Target target;
    bool ctrlV;
};

// A 2 x 2 block copied in a spreadsheet, pasted in a freshly started editor with one cell
// selected: each cell into its own field, exactly, and no separator in any field.
TEST_F(X11Clipboard, SpreadsheetBlockPastesCellForCellInAFreshEditor) {
    const PasteCase cases[] = {
        {"view, Ctrl+V", Target::kView, true},
        {"view, menu", Target::kView, false},
        {"dialog, Ctrl+V", Target::kDialog, true},
        {"dialog, menu", Target::kDialog, false},
    };
    const QByteArray texts[] = {"有\t日\n夜\t休\n", "有\t日\r\n夜\t休\r\n", "\"有\"\t日\n夜\t\"休\"\n"};
    for (const PasteCase& c : cases) {
        for (const QByteArray& text : texts) {
            SCOPED_TRACE(std::string(c.name) + ": " + text.toStdString());
            doc.m_record = RosterRecord{};
            // The roster takes only codes of its duty table.
            int entry = 0;
            for (const char* code : {"有", "日", "夜", "休"})
                SetDuty(doc.m_record, ++entry, {Sjis(code), "", "", "", ""});
            view.LoadStaffRows();
            dialog.LoadFromRecord();
            g_nCopyRowSpan = -1;
            g_nCopyColSpan = -1;
            PutAsOtherProgram(text);

            Grid(c.target).SelectRange(3, 2, 3, 2);
            if (c.ctrlV)
                CtrlV(c.target);
            else
                Command(c.target, ID_PASTE_CELLS);

            const RosterRecord& record = Stored(c.target);
            const auto expect = [](const char* field, std::size_t size, const char* utf8) {
                EXPECT_EQ(std::string(field, size), Sjis(utf8) + std::string(size - 2, '\0'));
            };
            if (c.target == Target::kView) {
                expect(record.staff[2].dayCode[0], 5, "有");
                expect(record.staff[2].dayCode[1], 5, "日");
                expect(record.staff[3].dayCode[0], 5, "夜");
                expect(record.staff[3].dayCode[1], 5, "休");
            } else {
                expect(record.duty.name[2], 21, "有");
                expect(record.duty.work[2], 21, "日");
                expect(record.duty.name[3], 21, "夜");
                expect(record.duty.work[3], 21, "休");
            }
            EXPECT_FALSE(AnyFieldHoldsSeparator());
        }
    }
}

} // namespace
