/*
 * Drives a CCommentBox on a MessageSink parent with typed keys, input-method commits, clipboard
 * pastes and direct setText calls, then checks the Shift JIS bytes it gives back and the change
 * notices it posts. A notice is not raised per keystroke: each check runs CheckForChange, either
 * directly or through the box's repeating timer, then flushes posted messages, so a notice reports
 * only that the text differs from the text at the previous look. SetLoadedText sets a new baseline
 * that counts as no change and keeps the loaded bytes exact until the shown text differs. The
 * fixture enables change notification before showing the view, so every test starts with the watch
 * running.
 */
#include "controls/CCommentBox.h"

#include "MessageSink.h"
#include "controls/ControlGeometry.h"
#include "platform/SjisText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Win32-style edit flags handed to Create; CreateScalesTheRectangleToTheFont expects these to give
// the box a frame.
constexpr DWORD kBoxStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_WANTRETURN |
                            ES_AUTOHSCROLL | ES_AUTOVSCROLL;
// Each notice counted by NoticesOfOneStep must equal this message, which carries the 1 passed to
// Create and a 0.
const MessageSink::Message kNotice{WM_USER_TEXTCHANGE, 1, 0};

class CCommentBoxTest : public testing::Test {
protected:
    void SetUp() override {
        m_view.resize(800, 40);
        // The rectangle is left, top, right, bottom; at ControlFont(96) it maps unchanged, so the
        // box sits at (610, 10) and is 140 by 20.
        m_box.Create(ControlFont(96), {610, 10, 750, 30}, &m_view, 1, kBoxStyle);
        // Enabling starts the box's 200 ms watch timer; a box that is only created keeps it
        // stopped, as the last test shows.
        m_box.EnableChangeNotify(TRUE);
        m_view.show();
        // Key clicks and input-method events need a shown, exposed window, so setup stops here if
        // the view never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }

    // Runs one look of the watch and returns the notices it brought.
    std::size_t NoticesOfOneStep() {
        m_view.messages.clear();
        // A notice reaches m_view.messages only after DeliverPostedMessages, so clearing first
        // makes the returned count cover this one look alone.
        m_box.CheckForChange();
        DeliverPostedMessages();
        // Any other message fails the test, so the returned size counts change notices only.
        for (const auto& message : m_view.messages)
            EXPECT_EQ(message, kNotice);
        return m_view.messages.size();
    }

    void Commit(const char* utf8) {
        // An event with only a commit string hands the box a whole multibyte string at once, as an
        // input method does when a composition ends.
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(utf8));
        QCoreApplication::sendEvent(&m_box, &event);
    }

    void Paste(const char* utf8) {
        // Goes through the system clipboard, replacing whatever it held.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8));
        m_box.paste();
    }

    MessageSink m_view;
    CCommentBox m_box;
};

TEST_F(CCommentBoxTest, CharactersTypedWithinOnePeriodBringOneNotice) {
    QTest::keyClicks(&m_box, "abc");
    Commit("山田");
    // Typing and a commit before one look collapse into a single notice; the next look finds the
    // same text and brings none.
    EXPECT_EQ(NoticesOfOneStep(), 1u);
    EXPECT_EQ(m_box.GetText(), "abc" + sjis::FromUtf8("山田"));
    EXPECT_EQ(NoticesOfOneStep(), 0u);
}

TEST_F(CCommentBoxTest, ACharacterTypedAndDeletedWithinOnePeriodBringsNone) {
    QTest::keyClicks(&m_box, "x");
    QTest::keyClick(&m_box, Qt::Key_Backspace);
    // The look compares snapshots, not edit events: the text is empty again, equal to the last
    // look, so nothing is reported.
    EXPECT_EQ(NoticesOfOneStep(), 0u);
}

TEST_F(CCommentBoxTest, ATextSetFromOutsideIsReportedWhenItDiffers) {
    m_box.setText(QStringLiteral("abc"));
    // Text set by code counts like typing; setting the same text again brings nothing because the
    // snapshot is unchanged.
    EXPECT_EQ(NoticesOfOneStep(), 1u);
    m_box.setText(QStringLiteral("abc"));
    EXPECT_EQ(NoticesOfOneStep(), 0u);
    m_box.clear();
    EXPECT_EQ(NoticesOfOneStep(), 1u) << "emptying is a change";
    EXPECT_EQ(NoticesOfOneStep(), 0u);
}

TEST_F(CCommentBoxTest, ALoadedTextIsNoChange) {
    m_box.SetLoadedText(sjis::FromUtf8("夜勤明け"));
    // Loading moves the baseline, so the loaded text brings no notice while a later keystroke
    // does.
    EXPECT_EQ(NoticesOfOneStep(), 0u);
    QTest::keyClicks(&m_box, "!");
    EXPECT_EQ(NoticesOfOneStep(), 1u);
    m_box.SetLoadedText("");
    // Loading an empty text after an edit is still no change, even though the shown text goes from
    // the comment plus "!" to "".
    EXPECT_EQ(NoticesOfOneStep(), 0u);
    EXPECT_EQ(m_box.GetText(), "");
}

TEST_F(CCommentBoxTest, ALoadedTextIsShownFromItsStart) {
    // A line edit keeps its cursor in view: left at the end, a long comment shows only its tail.
    const char* utf8 = "夜勤明けの翌日は日勤に入れないこと。";
    const std::string longComment = sjis::FromUtf8(utf8);
    // Makes sure the comment is wider than the box; otherwise a cursor at the end would still show
    // the start and the check below would prove nothing.
    ASSERT_GT(m_box.fontMetrics().horizontalAdvance(QString::fromUtf8(utf8)), m_box.width());
    m_box.SetLoadedText(longComment);
    EXPECT_EQ(m_box.cursorPosition(), 0);

    m_box.end(false);
    QTest::keyClicks(&m_box, "!");
    m_box.SetLoadedText(longComment); // the next roster, with the cursor left at the end
    // Even after an edit left the cursor at the end, a reload puts it at 0 with no selection.
    EXPECT_EQ(m_box.cursorPosition(), 0);
    EXPECT_FALSE(m_box.hasSelectedText());
}

TEST_F(CCommentBoxTest, GivesBackTheLoadedBytesUntilTheTextIsEdited) {
    // 0xED 0x40 is an NEC-selected IBM code (comes back as 0xFA 0x5C); 0xFF is no character.
    const std::string loaded = "a\xED\x40\xFF"
                               "b";
    // The bytes must not survive a UTF-8 round trip, or an exact GetText below could come from
    // re-encoding rather than from the stored bytes.
    ASSERT_NE(sjis::FromUtf8(sjis::ToUtf8(loaded)), loaded);
    m_box.SetLoadedText(loaded);
    EXPECT_EQ(m_box.GetText(), loaded);
    EXPECT_EQ(NoticesOfOneStep(), 0u);

    m_box.end(false);
    QTest::keyClicks(&m_box, "c");
    // After an edit GetText re-encodes the shown text, so the loaded bytes are lost and the byte
    // that has no character becomes '?'.
    EXPECT_EQ(m_box.GetText(), "a\xFA\x5C?bc");
    EXPECT_EQ(NoticesOfOneStep(), 1u);
    QTest::keyClick(&m_box, Qt::Key_Backspace);
    // Exact bytes come back whenever the shown text equals the text shown on loading, not merely
    // while no key has been pressed.
    EXPECT_EQ(m_box.GetText(), loaded) << "back to the text shown on loading";
}

// One row of the limit table: load start, place the cursor, deliver input by how, then expect
// these Shift JIS bytes.
struct LimitCase {
    const char* name;
    std::string start;
    int cursor; // -1: at the end
    enum { Key, Ime, Clipboard } how;
    const char* input; // UTF-8
    std::string expected;
};

// The limit counts Shift JIS bytes, two for a double-byte character and one for ASCII or
// half-width kana; 39 + 2 for 山 would be 41, so 山 is dropped whole, and 37 + 4 for 山田 keeps only 山
// (39 bytes). In the middle case 34 + 6 for 山田太 is exactly 40, while the emoji counts as one byte
// '?', so 39 + 1 leaves no room for x.
TEST_F(CCommentBoxTest, TakesAtMost40BytesAndNeverHalfACharacter) {
    const std::string a39(39, 'a');
    const std::string a40(40, 'a');
    const std::string yamada = sjis::FromUtf8("山田");
    const LimitCase cases[] = {
        {"key at 40 bytes", a40, -1, LimitCase::Key, "b", a40},
        {"key at 39 bytes", a39, -1, LimitCase::Key, "b", a39 + "b"},
        {"double-byte at 39 bytes", a39, -1, LimitCase::Ime, "山", a39},
        {"half-width kana at 39 bytes", a39, -1, LimitCase::Ime, "ｱ", a39 + "\xB1"},
        {"commit cut whole", std::string(37, 'a'), -1, LimitCase::Ime, "山田",
         std::string(37, 'a') + sjis::FromUtf8("山")},
        {"paste cut whole", std::string(35, 'a'), -1, LimitCase::Clipboard, "山田太郎",
         std::string(35, 'a') + yamada},
        {"paste in the middle keeps the end", std::string(17, 'x') + std::string(17, 'y'), 17,
         LimitCase::Clipboard, "山田太郎",
         std::string(17, 'x') + sjis::FromUtf8("山田太") + std::string(17, 'y')},
        {"no form in code page 932 counts as ?", a39, -1, LimitCase::Clipboard, "\U0001F600x",
         a39 + "?"},
    };
    for (const LimitCase& c : cases) {
        // Reloading resets each row to its own start text without a notice.
        m_box.SetLoadedText(c.start);
        // text().size() counts UTF-16 units; every start text here is ASCII, so the end is also
        // the byte count.
        m_box.setCursorPosition(c.cursor < 0 ? static_cast<int>(m_box.text().size()) : c.cursor);
        switch (c.how) {
        case LimitCase::Key:
            QTest::keyClicks(&m_box, c.input);
            break;
        case LimitCase::Ime:
            Commit(c.input);
            break;
        case LimitCase::Clipboard:
            Paste(c.input);
            break;
        }
        EXPECT_EQ(m_box.GetText(), c.expected) << c.name;
        // Catches any result over the limit even if a row's expected bytes were wrong.
        EXPECT_LE(m_box.GetText().size(), CCommentBox::kMaxTextBytes) << c.name;
    }
}

TEST_F(CCommentBoxTest, APasteOverASelectionReplacesIt) {
    m_box.SetLoadedText(std::string(40, 'a'));
    m_box.selectAll();
    Paste("山田");
    // The limit is applied to the result: 40 selected bytes replaced by 4 fit, though 40 + 4 would
    // not.
    EXPECT_EQ(m_box.GetText(), sjis::FromUtf8("山田"));
}

TEST_F(CCommentBoxTest, ALongTextSetFromOutsideIsCutOnAWholeCharacter) {
    m_box.setText(QString(39, u'a') + QStringLiteral("山田"));
    // Text set by code is cut the same way: 39 a's plus 山 would make 41 bytes, so both double-byte
    // characters go.
    EXPECT_EQ(m_box.GetText(), std::string(39, 'a'));
    m_box.setText(QString(50, u'b'));
    EXPECT_EQ(m_box.GetText(), std::string(40, 'b'));
    // Both setText calls fall before one look, so together they bring one notice.
    EXPECT_EQ(NoticesOfOneStep(), 1u);
}

TEST_F(CCommentBoxTest, TheWatchRunsEvery200MillisecondsWhileEnabled) {
    // The watch is the box's QTimer child; the test expects exactly that timer to be found.
    QTimer* watch = m_box.findChild<QTimer*>();
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->isActive());
    EXPECT_EQ(watch->interval(), 200);
    EXPECT_FALSE(watch->isSingleShot());
    const int id = watch->timerId();
    m_box.EnableChangeNotify(TRUE);
    // An unchanged timerId shows the second enable did not restart the timer.
    EXPECT_EQ(watch->timerId(), id) << "a second TRUE leaves the running timer alone";

    m_box.setText(QStringLiteral("x"));
    QTimerEvent tick(watch->timerId());
    // A QTimerEvent with the timer's own id makes QTimer emit timeout at once, so the test need
    // not wait 200 ms.
    QCoreApplication::sendEvent(watch, &tick);
    DeliverPostedMessages();
    EXPECT_EQ(m_view.messages.size(), 1u);

    m_box.EnableChangeNotify(FALSE);
    EXPECT_FALSE(watch->isActive());
    // Disabling twice is harmless, and enabling again restarts the watch.
    m_box.EnableChangeNotify(FALSE);
    EXPECT_FALSE(watch->isActive());
    m_box.EnableChangeNotify(TRUE);
    EXPECT_TRUE(watch->isActive());
}

TEST_F(CCommentBoxTest, CreateScalesTheRectangleToTheFont) {
    EXPECT_EQ(m_box.geometry(), QRect(610, 10, 140, 20));
    EXPECT_TRUE(m_box.hasFrame());
    EXPECT_EQ(m_box.font().pixelSize(), 12);

    CCommentBox large;
    large.Create(ControlFont(120), {610, 10, 750, 30}, &m_view, 1, kBoxStyle);
    // Width and height come from the scaled right and bottom: 998 − 812 = 186 and 37 − 12 = 25.
    EXPECT_EQ(large.geometry(), QRect(812, 12, 186, 25)); // (812, 12, 998, 37)
    // large was never enabled, so creation alone leaves its watch stopped.
    EXPECT_FALSE(large.findChild<QTimer*>()->isActive()) << "the watch waits to be enabled";
}

} // namespace
