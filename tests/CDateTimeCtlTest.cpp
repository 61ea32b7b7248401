/*
 * Tests CDateTimeCtl, a selector made of three CCaptionCombo lists and a "now" button, in date
 * mode (year, month, day) or time mode (hour, minute, second). Its text form is fixed-length hex,
 * eight digits for a date (four for the year, two each for month and day) and six for a time, and
 * SetDateText drops texts of any other length. A user's change reaches the MessageSink owner as a
 * WM_USER_SELCHANGE only after the list and the selector have each passed it on as a posted event;
 * typed digits take effect on OnTypingPause or CommitPendingChange. Selections made by SetDateText
 * post nothing.
 */
#include "controls/CDateTimeCtl.h"

#include "MessageSink.h"
#include "controls/ControlGeometry.h"
#include "platform/SjisText.h"
#include "platform/qt/QtText.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every notice the owner receives must match this message exactly, whichever list changed.
const MessageSink::Message kNotice{WM_USER_SELCHANGE, 12, 1};

class CDateTimeCtlTest : public testing::Test {
protected:
    void Create(bool timeMode) {
        m_view.resize(800, 300);
        ASSERT_TRUE(m_selector.Create(timeMode, ControlFont(96), {0, 0, 200, 40}, &m_view, 1));
        // The tests take the three lists in this order as the first, second and third shown left
        // to right, as LayoutOfTheSelector confirms.
        m_lists = m_selector.findChildren<CCaptionCombo*>();
        ASSERT_EQ(m_lists.size(), 3);
        m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }

    std::string Selection() const {
        std::string text;
        for (const CCaptionCombo* list : m_lists)
            text += (text.empty() ? "" : "/") + list->currentText().toStdString();
        return text;
    }

    void Type(CCaptionCombo* list, const char* digits) {
        for (const char* digit = digits; *digit != '\0'; ++digit)
            QTest::keyClick(list, *digit);
        // Applies the digits at once instead of waiting for the typing pause, so each call brings
        // exactly one notice.
        list->OnTypingPause();
    }

    MessageSink m_view;
    CDateTimeCtl m_selector;
    QList<CCaptionCombo*> m_lists;
};

struct DateTextCase {
    const char* text;
    const char* selection;
    const char* dateText;
};

TEST_F(CDateTimeCtlTest, SetDateTextSelectsWhatTheTextNames) {
    Create(false);
    // Traced: 07D6 = 2006, 07 = 7, 15 = 21. Any field out of its list's range, whether 0x0D = 13,
    // 0x20 = 32, 0x0834 = 2100 or non-hex digits read as 0, selects that list's first item, while
    // the in-range fields are kept. Lowercase hex is accepted.
    const DateTextCase cases[] = {
        {"07D60715", "2006/7/21", "07D60715"},
        {"07C60D20", "1990/1/1", "07C60101"},  // 1990, 13, 32: no such month or day
        {"07D6021F", "2006/2/31", "07D6021F"}, // the day list does not follow the month
        {"07ea0c01", "2026/12/1", "07EA0C01"},
        {"08330101", "2099/1/1", "08330101"},
        {"08340505", "1990/5/5", "07C60505"}, // 2100 is past the list
        {"07C50505", "1990/5/5", "07C60505"}, // so is 1989
        {"ZZZZZZZZ", "1990/1/1", "07C60101"},
    };
    for (const DateTextCase& c : cases) {
        m_selector.SetDateText(c.text);
        EXPECT_EQ(Selection(), c.selection) << c.text;
        // GetDateText rebuilds the text from the selection in uppercase, so it equals the input
        // only when every field was in range.
        EXPECT_EQ(m_selector.GetDateText(), c.dateText) << c.text;
    }
    DeliverPostedMessages();
    EXPECT_TRUE(m_view.messages.empty()) << "SetDateText posts nothing";
}

TEST_F(CDateTimeCtlTest, GetDateGivesTheSelectionAsNumbers) {
    Create(false);
    m_selector.SetDateText("07D60715");
    int year = 0, month = 0, day = 0;
    // Gives the selected items as numbers; 0x15 comes back as day 21.
    m_selector.GetDate(year, month, day);
    EXPECT_EQ(year, 2006);
    EXPECT_EQ(month, 7);
    EXPECT_EQ(day, 21);
}

TEST_F(CDateTimeCtlTest, TextsOfAnotherLengthChangeNothing) {
    Create(false);
    m_selector.SetDateText("07D60715");
    for (const char* text : {"07D6071", "07D607150", "", "0715"})
        m_selector.SetDateText(text);
    EXPECT_EQ(Selection(), "2006/7/21");
}

TEST_F(CDateTimeCtlTest, ListsWithoutASelectionGiveZero) {
    Create(false);
    for (CCaptionCombo* list : m_lists)
        list->setCurrentIndex(-1);
    int year = 0, month = -5, day = -5;
    // The expected numbers match index −1 counted from each list's first item: 1990 − 1 = 1989 and
    // 1 − 1 = 0; GetDateText instead writes zeros for every field.
    m_selector.GetDate(year, month, day);
    EXPECT_EQ(year, 1989);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(day, 0);
    EXPECT_EQ(m_selector.GetDateText(), "00000000");
}

TEST_F(CDateTimeCtlTest, ListsRunFrom1990To2099WithCaptions) {
    Create(false);
    const struct {
        const char* caption;
        int count;
        const char* first;
        const char* last;
    } expected[] = {{"年", 110, "1990", "2099"}, {"月", 12, "1", "12"}, {"日", 31, "1", "31"}};
    for (int i = 0; i < 3; ++i) {
        CCaptionCombo* list = m_lists[i];
        EXPECT_EQ(list->Caption().Text(), sjis::FromUtf8(expected[i].caption));
        ASSERT_EQ(list->count(), expected[i].count);
        EXPECT_EQ(list->itemText(0).toStdString(), expected[i].first);
        EXPECT_EQ(list->itemText(list->count() - 1).toStdString(), expected[i].last);
        EXPECT_EQ(list->currentIndex(), 0);
    }
}

TEST_F(CDateTimeCtlTest, TypedNumbersSelectThatYearMonthAndDay) {
    Create(false);
    Type(m_lists[0], "2026");
    Type(m_lists[1], "7");
    Type(m_lists[2], "31");
    EXPECT_EQ(Selection(), "2026/7/31");
    DeliverPostedMessages();
    ASSERT_EQ(m_view.messages.size(), 3u) << "one notice for each list's pause";
    for (const auto& message : m_view.messages)
        EXPECT_EQ(message, kNotice);

    // No month 13 exists, so the month list ends with no item and GetDate gives 0; the pause still
    // posts a fourth notice.
    Type(m_lists[1], "13");
    int year = 0, month = 0, day = 0;
    m_selector.GetDate(year, month, day);
    EXPECT_EQ(month, 0);
    DeliverPostedMessages();
    EXPECT_EQ(m_view.messages.size(), 4u);
}

TEST_F(CDateTimeCtlTest, AChangeInAListReachesTheOwnerAfterTheListAndTheSelector) {
    Create(false);
    m_selector.SetDateText("07D60715");
    // Key_Up on the month list moves from 7 to 6.
    QTest::keyClick(m_lists[1], Qt::Key_Up);
    EXPECT_EQ(Selection(), "2006/6/21");
    QCoreApplication::sendPostedEvents(); // the list's note to itself
    QCoreApplication::sendPostedEvents(); // the list's notice to the selector
    EXPECT_TRUE(m_view.messages.empty());
    // The third round delivers the selector's message to the owner; the notice exists only after
    // all three hops.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(m_view.messages.size(), 1u);
    EXPECT_EQ(m_view.messages[0], kNotice);
    DeliverPostedMessages();
    // Nothing is left queued, so each hop posted exactly once.
    EXPECT_EQ(m_view.messages.size(), 1u);
}

TEST_F(CDateTimeCtlTest, PendingChangesReachTheOwnersQueueAtOnce) {
    Create(false);
    m_selector.SetDateText("07D60715");
    // Nothing is pending after SetDateText, so committing posts nothing.
    m_selector.CommitPendingChange();
    QCoreApplication::sendPostedEvents(&m_view);
    EXPECT_TRUE(m_view.messages.empty()) << "nothing pending, nothing to tell";

    QTest::keyClick(m_lists[1], '1'); // the 500 ms pause has not come yet
    QTest::keyClick(m_lists[2], Qt::Key_Up);
    // Commit applies the typed 1 to the month and sends both pending changes, the typed month and
    // the day's Key_Up from 21 to 20, straight to the owner's queue, skipping the list and
    // selector hops.
    m_selector.CommitPendingChange();
    EXPECT_EQ(Selection(), "2006/1/20");
    QCoreApplication::sendPostedEvents(&m_view);
    ASSERT_EQ(m_view.messages.size(), 2u);
    EXPECT_EQ(m_view.messages[0], kNotice);
    DeliverPostedMessages();
    EXPECT_EQ(m_view.messages.size(), 2u) << "each change told once";
}

TEST_F(CDateTimeCtlTest, NowSelectsTodayAndTellsTheOwnerOnce) {
    Create(false);
    // Reading the date before and after lets the check pass if midnight falls during OnNow.
    const QDate before = QDate::currentDate();
    m_selector.OnNow();
    const QDate after = QDate::currentDate();
    int year = 0, month = 0, day = 0;
    m_selector.GetDate(year, month, day);
    const QDate selected(year, month, day);
    EXPECT_TRUE(selected == before || selected == after) << selected.toString().toStdString();
    // One round of posted events is enough for OnNow's notice to reach the owner.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(m_view.messages.size(), 1u);
    EXPECT_EQ(m_view.messages[0], kNotice);
}

TEST_F(CDateTimeCtlTest, TheNowButtonRunsOnNow) {
    Create(false);
    m_selector.SetDateText("07C60101");
    auto* button = m_selector.findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("現在"));
    QTest::mouseClick(button, Qt::LeftButton);
    // The click replaces 1 January 1990 with today's date.
    EXPECT_NE(m_selector.GetDateText(), "07C60101");
    DeliverPostedMessages();
    EXPECT_EQ(m_view.messages.size(), 1u);
}

TEST_F(CDateTimeCtlTest, TimeModeOffersHoursMinutesAndSeconds) {
    Create(true);
    const char* captions[] = {"時", "分", "秒"};
    const int counts[] = {24, 60, 60};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_lists[i]->Caption().Text(), sjis::FromUtf8(captions[i]));
        EXPECT_EQ(m_lists[i]->count(), counts[i]);
        EXPECT_EQ(m_lists[i]->itemText(0), QStringLiteral("0"));
    }
    // 0x17 = 23 and 0x3B = 59; the time lists count from 0, so the index equals the value.
    m_selector.SetDateText("173B3B");
    EXPECT_EQ(Selection(), "23/59/59");
    EXPECT_EQ(m_selector.GetDateText(), "173B3B");
    m_selector.SetDateText("07D60715"); // a date text is the wrong length here
    EXPECT_EQ(Selection(), "23/59/59");
    // 0x18 = 24 and 0x3C = 60 are past the hour and minute lists, so both go to 0, while 01
    // selects second 1.
    m_selector.SetDateText("183C01");
    EXPECT_EQ(Selection(), "0/0/1");

    Type(m_lists[0], "9");
    EXPECT_EQ(m_lists[0]->currentText(), QStringLiteral("9")); // counts from 0

    int year = 7, month = 8, day = 9;
    // In time mode GetDate leaves its three outputs untouched.
    m_selector.GetDate(year, month, day);
    EXPECT_EQ(year, 7);
    EXPECT_EQ(month, 8);
    EXPECT_EQ(day, 9);
}

TEST_F(CDateTimeCtlTest, NowInTimeModeSelectsTheTimeOfDay) {
    Create(true);
    const QTime before = QTime::currentTime();
    m_selector.OnNow();
    const QTime after = QTime::currentTime();
    const QTime selected(m_lists[0]->currentIndex(), m_lists[1]->currentIndex(),
                         m_lists[2]->currentIndex());
    ASSERT_TRUE(selected.isValid());
    // Seconds are truncated on both sides, and the after-before check below allows the clock to
    // pass midnight during OnNow.
    const int seconds = selected.msecsSinceStartOfDay() / 1000;
    const bool inRange = before.msecsSinceStartOfDay() / 1000 <= seconds &&
                         seconds <= after.msecsSinceStartOfDay() / 1000;
    EXPECT_TRUE(inRange || after < before) << selected.toString().toStdString();
}

TEST_F(CDateTimeCtlTest, LayoutOfTheSelector) {
    Create(false);
    EXPECT_EQ(m_selector.objectName(), QStringLiteral("DateTimeCtl"));
    EXPECT_EQ(m_selector.geometry(), QRect(0, 0, 200, 40));
    // The sunken edge makes the contents start 2 pixels in.
    EXPECT_EQ(m_selector.contentsRect().topLeft(), QPoint(2, 2)); // sunken edge
    const int lefts[] = {1, 51, 101};
    for (int i = 0; i < 3; ++i) {
        // Lists sit 50 apart from left 1 inside the contents, each 49 wide, below 15-pixel
        // captions that start at y 3.
        EXPECT_EQ(m_lists[i]->geometry().topLeft(), QPoint(2 + lefts[i], 18));
        EXPECT_EQ(m_lists[i]->width(), 49);
        EXPECT_EQ(m_lists[i]->Caption().geometry(), QRect(2 + lefts[i], 3, 49, 15));
    }
    const auto* button = m_selector.findChild<QPushButton*>();
    EXPECT_EQ(button->geometry(), QRect(157, 18, 35, 18));
    // The now button is left out of the tab order.
    EXPECT_FALSE(button->focusPolicy() & Qt::TabFocus);
}

TEST_F(CDateTimeCtlTest, TheListDropsBelowItsBox) {
    Create(false);
    CCaptionCombo* years = m_lists[0];
    // Index 36 is 1990 + 36 = 2026, an item well inside the list.
    years->setCurrentIndex(36);
    years->showPopup();
    const QWidget* popup = years->view()->window();
    // The popup must open at or below the box's bottom edge, allowing one pixel of overlap, rather
    // than over the box around the current item.
    EXPECT_GE(popup->geometry().top(), years->mapToGlobal(QPoint(0, years->height())).y() - 1);
    years->hidePopup();
}

TEST_F(CDateTimeCtlTest, OnlyTheListsScaleWithTheFont) {
    m_view.resize(800, 300);
    ASSERT_TRUE(m_selector.Create(false, ControlFont(120), {0, 0, 200, 40}, &m_view, 1));
    EXPECT_EQ(m_selector.geometry(), QRect(0, 0, 200, 40));
    const auto lists = m_selector.findChildren<CCaptionCombo*>();
    // At ControlFont(120) the second list moves from 51 to 67 across and from 16 to 20 down inside
    // the contents, while the selector and the button keep their 96 geometry.
    EXPECT_EQ(lists[1]->geometry().topLeft(), QPoint(2 + 67, 2 + 20));
    EXPECT_EQ(m_selector.findChild<QPushButton*>()->geometry(), QRect(157, 18, 35, 18));
}

} // namespace
