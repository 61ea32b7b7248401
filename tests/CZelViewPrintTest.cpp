/*
 * Tests the view's two print forms, monthly and day, through Qt's print preview and print dialogs.
 * SetUp gives the view a PDF printer, so each print can be read back from a file. Modal dialogs
 * are answered by callbacks queued on a zero-delay timer before the call that opens them, because
 * that call blocks until the dialog closes. Preview sends a print command and then delivers the
 * view's posted meta-calls, which is when the preview comes up. PrintThroughDialog then runs
 * Ctrl+P on whichever form the last command chose. The tests check page counts, landscape output,
 * page ranges, and which date and comment the print shows.
 */
#include "res/Resource.h"
#include "doc/CZelDoc.h"
#include "platform/qt/PostedMessage.h"
#include "view/CZelView.h"

#include "PdfReadBack.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs answer on the modal dialog that the next call opens, then closes it.
template <class Dialog> void AnswerNextDialog(std::function<void(Dialog&)> answer) {
    // The zero-delay timer fires only once an event loop runs, and here that loop is the dialog's
    // own exec, so the callback must be queued before the call that opens the dialog.
    QTimer::singleShot(0, [answer] {
        // If the top modal widget is of another kind, the cast yields null and the assertion
        // fails; ASSERT returns only from this lambda, not from the test.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no dialog of the expected kind came up";
        answer(*dialog);
        // answer may already have accepted or rejected the dialog, so only a dialog that is still
        // visible is rejected here.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// A button of the preview's tool bar, by the text Qt gives it.
QAction* PreviewAction(QPrintPreviewDialog& preview, const char* text) {
    // Tool bar texts go through translation under the QPrintPreviewDialog context, so the wanted
    // text is translated the same way to match under any locale.
    const QString wanted = QCoreApplication::translate("QPrintPreviewDialog", text);
    for (QAction* action : preview.findChild<QToolBar*>()->actions()) {
        if (action->text() == wanted)
            return action;
    }
    // Callers assert on null, so a button whose text does not match fails the test instead of
    // being dereferenced.
    return nullptr;
}

// Answers the next print dialog: notes the pages it offers, lets choose pick in it, then OK.
// The printer is then turned portrait, as if chosen in the dialog: the print must still come
// out landscape.
void AnswerPrintDialog(std::pair<int, int>& offered,
                       std::function<void(QPrintDialog&)> choose = {}) {
    // offered is captured by reference, so the caller's pair must still exist when the dialog
    // comes up inside the caller's print call.
    AnswerNextDialog<QPrintDialog>([&offered, choose](QPrintDialog& dialog) {
        // These are the limits the dialog offers, which the tests compare with the form's page
        // count.
        offered = {dialog.minPage(), dialog.maxPage()};
        // Connected before accept, so it runs while the dialog hands over its printer; the view
        // must still print landscape after the printer is turned portrait.
        QObject::connect(
            &dialog, qOverload<QPrinter*>(&QPrintDialog::accepted),
            [](QPrinter* printer) { printer->setPageOrientation(QPageLayout::Portrait); });
        if (choose)
            choose(dialog);
        // accept ends the dialog's exec; the print itself goes on after this callback returns.
        dialog.accept();
    });
}

// Pages from to to, typed into the print dialog.
std::function<void(QPrintDialog&)> ChoosePages(int from, int to) {
    // The widgets are found by the object names Qt's print dialog gives its range controls; if
    // those names differ, the assertion fails.
    return [from, to](QPrintDialog& dialog) {
        auto* range = dialog.findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* fromBox = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
        auto* toBox = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
        ASSERT_TRUE(range && fromBox && toBox);
        range->setChecked(true);
        // A QSpinBox holds values only within its minimum and maximum, so a number typed past the
        // range the dialog offers is held to that range.
        fromBox->setValue(from);
        toBox->setValue(to);
    };
}

// A page range the dialog hands over whatever its own limits: from a printer's own dialog, or
// one left over from a longer form.
std::function<void(QPrintDialog&)> HandOverPages(int from, int to) {
    return [from, to](QPrintDialog& dialog) {
        QObject::connect(&dialog, qOverload<QPrinter*>(&QPrintDialog::accepted),
                         [from, to](QPrinter* printer) {
                             // Set on the printer as the dialog is accepted, after the dialog's
                             // own limits have applied, so the view receives from and to
                             // unchecked.
                             printer->setPrintRange(QPrinter::PageRange);
                             printer->setFromTo(from, to);
                         });
    };
}

// What the preview of a print command showed.
struct PreviewSeen {
    // Stays -1 if the preview's callback never ran.
    int pages = -1;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Read after inPreview acted; false means the preview had already closed by then, for example
    // after printing from it.
    bool open = false;
};

// Duty entries that nobody works: a block of one row each, 40 rows a page.
void FillDutyEntries(RosterRecord& record, int count) {
    // Entries 1 to count get the code D1 to Dcount and empty other fields; with count 0 the loop
    // does not run and the record is left as it was.
    for (int entry = 1; entry <= count; ++entry)
        SetDuty(record, entry, {"D" + std::to_string(entry), "", "", "", ""});
}

// Each test gets a new document and view, a date set in the selector, and a high-resolution
// printer that writes a PDF into a temporary folder. The printer is handed to the view, so prints
// go to the file.
class CZelViewPrintTest : public testing::Test {
protected:
    void SetUp() override {
        doc.OnNewDocument();
        view.OnInitialUpdate();
        view.DateSelector().SetDateText("07D60715"); // 21 July 2006, a Friday
        // Delivers what setting the date posted to the view, so the view has the date before a
        // test starts.
        QCoreApplication::sendPostedEvents(&view);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The printer is a member, so it outlives every print the view makes during the test.
        view.SetPrinter(&printer);
    }

    RosterRecord& Record() { return doc.m_record; }

    // Runs the print command, lets inPreview act in its preview and returns what the preview
    // showed then. The command only posts the preview, which comes up once that is delivered.
    PreviewSeen Preview(UINT command, std::function<void(QPrintPreviewDialog&)> inPreview = {}) {
        PreviewSeen seen;
        // Queued before the command, because the preview opens modally while this function is
        // still running.
        AnswerNextDialog<QPrintPreviewDialog>([&seen, inPreview](QPrintPreviewDialog& preview) {
            auto* widget = preview.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(widget, nullptr);
            if (inPreview)
                inPreview(preview);
            // Read after inPreview, so a relayout made there, such as the portrait button, is what
            // gets counted.
            seen.pages = widget->pageCount();
            seen.orientation = widget->orientation();
            seen.open = preview.isVisible();
        });
        // OnCommand only posts the preview and returns true without having shown it.
        EXPECT_TRUE(view.OnCommand(command));
        // Delivering the view's MetaCall events opens the preview here; the queued callback runs
        // in its loop, so seen is filled by the time this returns.
        QCoreApplication::sendPostedEvents(&view, QEvent::MetaCall);
        return seen;
    }

    // Ctrl+P, the print dialog answered with OK; what it offered as the page range.
    std::pair<int, int> PrintThroughDialog(std::function<void(QPrintDialog&)> choose = {}) {
        std::pair<int, int> offered{-1, -1};
        AnswerPrintDialog(offered, std::move(choose));
        // ID_FILE_PRINT prints whichever form the last print command chose, so tests call Preview
        // first to pick monthly or day.
        EXPECT_TRUE(view.OnCommand(ID_FILE_PRINT));
        return offered;
    }

    // August picked from the selector's month list; the view hears of it through posted
    // notices.
    void PickAugust() {
        const auto lists = view.DateSelector().findChildren<QComboBox*>();
        ASSERT_EQ(lists.size(), 3);
        // The middle combo box is taken as the month list, and index 7 counts from January.
        lists[1]->setCurrentIndex(7);
        // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so the
        // signal is emitted by hand.
        emit lists[1]->activated(7);
        // sendPostedEvents delivers only what is already posted; a notice posted while another is
        // handled waits for the next round, hence the repeated delivery.
        for (int notice = 0; notice < 3; ++notice)
            QCoreApplication::sendPostedEvents(nullptr, CMessageEvent::EventType());
    }

    QTemporaryDir dir;
    // Initialised from dir, which works because dir is declared first.
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    MessageRecorder messages;
    CZelDoc doc;
    // view keeps doc's address; doc is declared first, so it is built before the view and
    // destroyed after it.
    CZelView view{&doc};
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(CZelViewPrintTest, PrintModeStartsMonthlyAndFollowsTheLastCommand) {
    // 0 is the monthly mode and 1 the day mode, following the command last run.
    EXPECT_EQ(view.PrintMode(), 0);
    Preview(ID_DAY_PRINT);
    EXPECT_EQ(view.PrintMode(), 1);
    Preview(ID_MONTHLY_PRINT);
    EXPECT_EQ(view.PrintMode(), 0);
}

// The preview callback must not have run when OnCommand returns; it runs only once the posted call
// is delivered.
TEST_F(CZelViewPrintTest, PrintCommandsOpenThePreviewOnlyAfterTheyReturned) {
    for (const UINT command : {ID_MONTHLY_PRINT, ID_DAY_PRINT}) {
        bool previewShown = false;
        AnswerNextDialog<QPrintPreviewDialog>(
            [&previewShown](QPrintPreviewDialog&) { previewShown = true; });
        EXPECT_TRUE(view.OnCommand(command));
        EXPECT_FALSE(previewShown) << command;
        // The mode changes as soon as the command runs, before the preview appears.
        EXPECT_EQ(view.PrintMode(), command == ID_DAY_PRINT ? 1 : 0);
        QCoreApplication::sendPostedEvents(&view, QEvent::MetaCall);
        EXPECT_TRUE(previewShown) << command;
    }
}

TEST_F(CZelViewPrintTest, PreviewShowsTheFormsPageCountInLandscape) {
    struct Case {
        const char* what;
        std::function<void(RosterRecord&)> fill;
        UINT command;
        int pages;
    };
    // Monthly pages follow the last named row, 40 rows a page: a name in row 40 gives one page and
    // a name in row 41 gives two, while codes without a name add nothing. The day print counts
    // duty entries the same way, so 45 entries give two pages.
    const Case cases[] = {
        {"no names", [](RosterRecord&) {}, ID_MONTHLY_PRINT, 1},
        {"last named row 40",
         [](RosterRecord& r) {
             SetStaffName(r, 1, "A");
             SetStaffName(r, 40, "B");
         },
         ID_MONTHLY_PRINT, 1},
        {"codes but no names after row 40",
         [](RosterRecord& r) {
             SetStaffName(r, 40, "B");
             SetDayCode(r, 60, 3, "X");
         },
         ID_MONTHLY_PRINT, 1},
        {"a name only in row 41", [](RosterRecord& r) { SetStaffName(r, 41, "C"); },
         ID_MONTHLY_PRINT, 2},
        {"day print of 40 rows", [](RosterRecord& r) { FillDutyEntries(r, 40); }, ID_DAY_PRINT, 1},
        {"day print of 45 rows", [](RosterRecord& r) { FillDutyEntries(r, 45); }, ID_DAY_PRINT, 2},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty record, so one case's fill does not carry over to the
        // next.
        Record() = RosterRecord{};
        c.fill(Record());
        // Portrait chosen in the preview's tool bar: the pages are laid out again, landscape.
        const PreviewSeen seen = Preview(c.command, [](QPrintPreviewDialog& preview) {
            QAction* portrait = PreviewAction(preview, "Portrait");
            ASSERT_NE(portrait, nullptr);
            // Portrait triggers a new layout; the landscape check below shows the view turns it
            // back.
            portrait->trigger();
        });
        EXPECT_EQ(seen.pages, c.pages) << c.what;
        EXPECT_EQ(seen.orientation, QPageLayout::Landscape) << c.what;
    }
}

TEST_F(CZelViewPrintTest, CtrlPPrintsTheLastChosenFormInLandscapeWithItsPageRange) {
    Record() = FilledRoster();
    // A name in row 41 makes the monthly form two pages long, while the day form stays at one
    // page.
    SetStaffName(Record(), 41, Sjis("四十一番"));
    FillDutyEntries(Record(), 0);
    struct Case {
        UINT command;
        int pages;
        const char* title;
    };
    for (const Case& c : {Case{ID_MONTHLY_PRINT, 2, "Varomel（2006年 7月）"},
                          Case{ID_DAY_PRINT, 1, "Varomel（2006年 7月 21日 金曜日）"}}) {
        // Preview picks the form for Ctrl+P, whose print overwrites the same PDF file for each
        // case.
        Preview(c.command);
        const auto range = PrintThroughDialog();
        EXPECT_EQ(range, std::make_pair(1, c.pages));
        EXPECT_EQ(PdfPageCount(pdf), c.pages) << c.title;
        EXPECT_TRUE(IsLandscape(pdf)) << c.title;
        EXPECT_TRUE(Contains(PageText(pdf, 1), c.title)) << PageText(pdf, 1).toStdString();
    }
    // The file now holds the day print from the last case, so its first page is the one read.
    EXPECT_TRUE(Contains(PageText(pdf, 1), "佐藤一郎3"));
}

TEST_F(CZelViewPrintTest, CtrlPPrintsThePagesChosenInTheDialog) {
    Record() = FilledRoster();
    SetStaffName(Record(), 41, Sjis("四十一番"));
    Preview(ID_MONTHLY_PRINT);
    // The dialog still offers 1 to 2; choosing page 2 alone prints one page, which has row 41 and
    // not row 1.
    EXPECT_EQ(PrintThroughDialog(ChoosePages(2, 2)), std::make_pair(1, 2));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(IsLandscape(pdf));
    const QString page = PageText(pdf, 1);
    EXPECT_TRUE(Contains(page, "41四十一番")) << page.toStdString();
    EXPECT_FALSE(Contains(page, "山田太郎1")) << page.toStdString();
}

TEST_F(CZelViewPrintTest, ARangeReachingPastTheFormPrintsThePagesItNames) {
    struct Case {
        const char* what;
        int namedRow; // the only one: row 41 makes the form two pages long
        int from, to;
        int pages;
        const char* lastPageName;
    };
    // Ranges here bypass the dialog's limits. A range of 2 to 3 on a one-page form still prints
    // its only page. A range of 2 to 5 on a two-page form prints page 2 alone. A range of 0 to 0
    // prints the whole form.
    const Case cases[] = {
        {"one page, range 2 to 3", 1, 2, 3, 1, "一番"},
        {"two pages, range 2 to 5", 41, 2, 5, 1, "四十一番"},
        {"two pages, no range given (0 to 0)", 41, 0, 0, 2, "四十一番"},
    };
    for (const Case& c : cases) {
        Record() = RosterRecord{};
        SetStaffName(Record(), c.namedRow, Sjis(c.lastPageName));
        // The file is removed first, so the count read afterwards comes from this case's print.
        QFile::remove(pdf);
        PrintThroughDialog(HandOverPages(c.from, c.to));
        EXPECT_EQ(PdfPageCount(pdf), c.pages) << c.what;
        // The last printed page, number c.pages, must carry the named row.
        EXPECT_TRUE(Contains(PageText(pdf, c.pages), c.lastPageName)) << c.what;
    }
}

TEST_F(CZelViewPrintTest, PreviewsPrintButtonPrintsTheFormThroughTheDialogOfCtrlP) {
    struct Case {
        const char* what;
        UINT command;
        int duties;
        std::pair<int, int> typed; // into the page range, within what the dialog allows
        std::pair<int, int> offered;
        int printed;
    };
    // The one-page form offers 1 to 1, so a typed 2 to 3 is held within that and one page prints.
    // For 45 duties the dialog offers 1 to 2, so 9999 is held to 2 and both pages print.
    const Case cases[] = {
        {"monthly print of one page, pages 2 to 3 typed", ID_MONTHLY_PRINT, 0, {2, 3}, {1, 1}, 1},
        {"day print of two pages, all pages typed", ID_DAY_PRINT, 45, {1, 9999}, {1, 2}, 2},
    };
    for (const Case& c : cases) {
        Record() = RosterRecord{};
        FillDutyEntries(Record(), c.duties);
        QFile::remove(pdf);
        std::pair<int, int> offered{-1, -1};
        const PreviewSeen seen = Preview(c.command, [&](QPrintPreviewDialog& preview) {
            QAction* print = PreviewAction(preview, "Print");
            ASSERT_NE(print, nullptr);
            // Queued before the trigger, because the print button opens the print dialog modally
            // on top of the preview.
            AnswerPrintDialog(offered, ChoosePages(c.typed.first, c.typed.second));
            print->trigger();
        });
        EXPECT_EQ(offered, c.offered) << c.what;
        EXPECT_FALSE(seen.open) << c.what << ": the preview closes once printed";
        EXPECT_EQ(PdfPageCount(pdf), c.printed) << c.what;
        EXPECT_TRUE(IsLandscape(pdf)) << c.what;
    }
}

TEST_F(CZelViewPrintTest, CancelledDialogOfThePreviewsPrintButtonKeepsThePreview) {
    const PreviewSeen seen = Preview(ID_MONTHLY_PRINT, [](QPrintPreviewDialog& preview) {
        QAction* print = PreviewAction(preview, "Print");
        ASSERT_NE(print, nullptr);
        // Rejects the print dialog that the preview's button opens.
        AnswerNextDialog<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });
        print->trigger();
    });
    // A cancelled print leaves the preview open and writes no file.
    EXPECT_TRUE(seen.open);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(CZelViewPrintTest, PrintShowsTheDateSelectedWhenItRuns) {
    Record() = FilledRoster();
    struct Case {
        UINT command;
        std::vector<const char*> texts;
    };
    // August 2006 begins on a Tuesday; July, previewed first, on a Saturday.
    const Case cases[] = {
        {ID_MONTHLY_PRINT, {"Varomel（2006年 8月）", "No.担当者1火2水"}},
        {ID_DAY_PRINT, {"Varomel（2006年 8月 21日 月曜日）"}},
    };
    for (const Case& c : cases) {
        // The date is reset and OnDateChanged called in each case, so the view is back on July
        // before previewing.
        view.DateSelector().SetDateText("07D60715");
        view.OnDateChanged(0, 0);
        Preview(c.command);
        // August is picked after the preview, so the print must use the date current when it runs.
        PickAugust();
        PrintThroughDialog();
        const QString page = PageText(pdf, 1);
        for (const char* text : c.texts)
            EXPECT_TRUE(Contains(page, text)) << text << " in " << page.toStdString();
    }
}

TEST_F(CZelViewPrintTest, CancelledPrintDialogPrintsNothing) {
    AnswerNextDialog<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });
    // OnFilePrint returns false when the dialog is cancelled.
    EXPECT_FALSE(view.OnFilePrint());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(CZelViewPrintTest, PrintedCommentIsTheOneJustTyped) {
    view.CommentBox().setText(QString::fromUtf8("いま入力"));
    // The box's 200 ms watch has not run: the print itself brings the comment in.
    EXPECT_TRUE(view.OnFilePrintDirect());
    // The text typed just before the print must appear on page 1.
    EXPECT_TRUE(Contains(PageText(pdf, 1), "いま入力"));
}

TEST_F(CZelViewPrintTest, DayOfAnotherPrintMustBeInTheMonth) {
    // Day 31 is accepted in the fixture's month and becomes the selector's day.
    EXPECT_TRUE(view.SelectPrintDay(31));
    int year = 0, month = 0, day = 0;
    view.DateSelector().GetDate(year, month, day);
    EXPECT_EQ(day, 31);
    view.DateSelector().SetDateText("07D60201"); // February 2006
    // 2006 is not a leap year, so February has 28 days and each of 0, 29 and 32 is refused.
    for (const int bad : {0, 29, 32})
        EXPECT_FALSE(view.SelectPrintDay(bad)) << bad;
}

} // namespace
