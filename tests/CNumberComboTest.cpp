/*
 * Drives a number drop-down list through keys, the mouse wheel and its popup, and checks which
 * entry ends up selected and how many selection-change notices its owner receives. A MessageSink
 * window owns the list and records the messages posted to it, and DeliverPostedMessages lets
 * queued ones arrive. Typed digits build one number until a typing pause ends it, either by the
 * list's child timer or by a direct OnTypingPause call. SetListType and SetBase decide which entry
 * a typed number names. A parameterised suite checks that only a real change of selection brings a
 * notice, including a move back to an entry that was selected at an earlier drop.
 */
#include "controls/CNumberCombo.h"

#include "MessageSink.h"
#include "controls/ControlGeometry.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

// These style flags make a non-editable drop-down list, which the geometry test confirms through
// isEditable being false.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP |
                             CBS_DROPDOWNLIST | CBS_AUTOHSCROLL;
constexpr UINT kId = 7;
// This is the only message the tests accept as a notice: the selection-change message built with
// this control's id.
const MessageSink::Message kNotice{WM_USER_SELCHANGE, kId, 0};

class CNumberComboTest : public testing::Test {
public:
    void SetUp() override {
        m_owner.resize(300, 300);
        // With ControlFont(96) the rectangle keeps its given coordinates: left 1, top 16, right
        // 50, which the geometry test reads back as x 1, y 16 and width 49.
        ASSERT_TRUE(m_list.Create(ControlFont(96), {1, 16, 50, 300}, &m_owner, kId, kListStyle));
        m_owner.show();
        // The tests wait until the owner is exposed, so key clicks reach a shown widget.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_owner));
    }

    // Entries are plain decimal text. In a list that starts at 0, each entry's index therefore
    // equals its number.
    void AddNumbers(int first, int last) {
        for (int n = first; n <= last; ++n)
            m_list.addItem(QString::number(n));
    }

    // Each character is sent as its own key click, so the list receives the digits one at a time
    // within a single typing pause.
    void Type(const char* keys) {
        for (const char* key = keys; *key != '\0'; ++key)
            QTest::keyClick(&m_list, *key);
    }

    std::string Selected() const { return m_list.currentText().toStdString(); }

    // The typing timer is looked up as a child QTimer of the list.
    QTimer* TypingTimer() { return m_list.findChild<QTimer*>(); }

    MessageSink m_owner;
    CNumberCombo m_list;
};

TEST_F(CNumberComboTest, TypedDigitsWithinThePauseMakeOneNumberAndOneNotice) {
    AddNumbers(0, 23);
    m_list.SetListType(1);
    Type("12");
    EXPECT_EQ(m_list.currentIndex(), 12);
    ASSERT_TRUE(TypingTimer()->isActive());
    // The typing pause lasts 500 ms.
    EXPECT_EQ(TypingTimer()->interval(), 500);
    DeliverPostedMessages();
    EXPECT_TRUE(m_owner.messages.empty()) << "no notice before the pause";

    // Calling OnTypingPause directly ends the pause without waiting for the timer.
    m_list.OnTypingPause();
    EXPECT_FALSE(TypingTimer()->isActive());
    QCoreApplication::sendPostedEvents(); // the list's note to itself
    EXPECT_TRUE(m_owner.messages.empty());
    // The notice reaches the owner only on the second round of delivery, after the list's own
    // posted note has been handled.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(m_owner.messages.size(), 1u);
    EXPECT_EQ(m_owner.messages[0], kNotice);
    // Further deliveries add nothing: one typed number gives exactly one notice.
    DeliverPostedMessages();
    EXPECT_EQ(m_owner.messages.size(), 1u);

    Type("3"); // a new number after the pause
    EXPECT_EQ(m_list.currentIndex(), 3);
}

TEST_F(CNumberComboTest, TheTimerEndsThePause) {
    AddNumbers(0, 23);
    m_list.SetListType(1);
    Type("5");
    // Sending a timer event with the typing timer's id stands in for the timer firing, without a
    // 500 ms wait. The single notice that follows shows the timer ends the pause just as
    // OnTypingPause does.
    QTimerEvent fired(TypingTimer()->timerId());
    QCoreApplication::sendEvent(TypingTimer(), &fired);
    DeliverPostedMessages();
    EXPECT_EQ(m_owner.messages.size(), 1u);
}

TEST_F(CNumberComboTest, CharactersOtherThanDigitsChangeNothing) {
    AddNumbers(0, 59);
    m_list.SetListType(1);
    m_list.setCurrentIndex(4);
    // None of these keys may move the selection, start the timer, open the popup or send a notice.
    for (const char key : {'a', 'Z', ' ', '-', '.', '+'})
        QTest::keyClick(&m_list, key);
    EXPECT_EQ(m_list.currentIndex(), 4);
    EXPECT_FALSE(TypingTimer()->isActive());
    EXPECT_FALSE(m_list.view()->isVisible());
    DeliverPostedMessages();
    EXPECT_TRUE(m_owner.messages.empty());
}

// Each case gives the list type to set, the index selected right after SetListType, the digits
// typed and the index expected after the pause.
struct ListTypeCase {
    int type;
    int selectedAfterCall;
    const char* typed;
    int selectedAfterPause;
};

TEST_F(CNumberComboTest, ListTypesSetTheBaseAndTheSelection) {
    const ListTypeCase cases[] = {
        {1, 0, "5", 5},                     // counts from 0
        {2, -1, "5", 4},                    // counts from 1
        {3, 0, "5", 4},   {3, 0, "0", 0},   // a lone 0 selects the first entry
        {2, -1, "0", -1},                   // elsewhere 0 names no entry
        {1, 0, "00", 0},  {3, 0, "00", -1}, // two digits are not a lone 0
    };
    // All cases run in turn on one list holding 1 to 31, so each case starts from the selection
    // its own SetListType call makes. For example, type 2 counts from 1, so "5" selects index 4,
    // whose text is "5". Type 1 counts from 0, so "5" selects index 5, whose text is "6".
    AddNumbers(1, 31);
    for (const ListTypeCase& c : cases) {
        m_list.SetListType(c.type);
        EXPECT_EQ(m_list.currentIndex(), c.selectedAfterCall) << "type " << c.type;
        Type(c.typed);
        m_list.OnTypingPause();
        EXPECT_EQ(m_list.currentIndex(), c.selectedAfterPause)
            << "type " << c.type << ", " << c.typed;
    }
}

TEST_F(CNumberComboTest, TypedNumbersSelectTheEntryWithThatNumberFromTheBase) {
    AddNumbers(1990, 2099);
    m_list.SetListType(1);
    // SetBase sets the number the first entry stands for. With base 1990, "2026" selects index 36,
    // whose text is "2026".
    m_list.SetBase(1990);
    Type("2026");
    EXPECT_EQ(Selected(), "2026");
    // The pause between the two numbers makes "1990" start a new number instead of extending
    // "2026".
    m_list.OnTypingPause();
    Type("1990");
    EXPECT_EQ(Selected(), "1990");
}

TEST_F(CNumberComboTest, ANumberPastTheListClearsTheSelectionAndIsStillReported) {
    AddNumbers(1, 12);
    m_list.SetListType(1);
    // With base 1 on entries 1 to 12, "13" would be index 12, one past the end. The selection is
    // cleared, yet a notice still goes out after the pause.
    m_list.SetBase(1);
    m_list.setCurrentIndex(6);
    Type("13");
    EXPECT_EQ(m_list.currentIndex(), -1);
    m_list.OnTypingPause();
    DeliverPostedMessages();
    EXPECT_EQ(m_list.currentIndex(), -1);
    EXPECT_EQ(m_owner.messages.size(), 1u);

    // The selection must stay cleared instead of landing on an entry.
    Type("99999999999999999999"); // past any int
    EXPECT_EQ(m_list.currentIndex(), -1);
}

TEST_F(CNumberComboTest, EachArrowKeyChangeBringsOneNotice) {
    AddNumbers(0, 23);
    m_list.SetListType(1);
    m_list.setCurrentIndex(5);
    // An arrow key changes the selection at once, and each change sends its own notice without any
    // typing pause.
    QTest::keyClick(&m_list, Qt::Key_Up);
    EXPECT_EQ(m_list.currentIndex(), 4);
    DeliverPostedMessages();
    EXPECT_EQ(m_owner.messages.size(), 1u);
    QTest::keyClick(&m_list, Qt::Key_Up);
    DeliverPostedMessages();
    EXPECT_EQ(m_owner.messages.size(), 2u);
}

TEST_F(CNumberComboTest, DownArrowOpensTheListAndAChoiceThereIsOneNotice) {
    AddNumbers(0, 23);
    m_list.SetListType(1);
    // F4 leaves this list closed; Down opens it. Opening keeps index 0 and sends no notice. Moving
    // inside the popup and confirming with Return gives one notice for the final choice, not one
    // per move.
    QTest::keyClick(&m_list, Qt::Key_F4);
    EXPECT_FALSE(m_list.view()->isVisible());
    QTest::keyClick(&m_list, Qt::Key_Down);
    ASSERT_TRUE(m_list.view()->isVisible());
    EXPECT_EQ(m_list.currentIndex(), 0);
    DeliverPostedMessages();
    EXPECT_TRUE(m_owner.messages.empty());

    QTest::keyClick(m_list.view(), Qt::Key_Down);
    QTest::keyClick(m_list.view(), Qt::Key_Down);
    QTest::keyClick(m_list.view(), Qt::Key_Return);
    EXPECT_EQ(m_list.currentIndex(), 2);
    DeliverPostedMessages();
    ASSERT_EQ(m_owner.messages.size(), 1u);
    EXPECT_EQ(m_owner.messages[0], kNotice);
}

class NumberComboChangeTest;

// Each case gives the name shown for the test instance, the action to run and the exact number of
// notices expected.
struct ChangeCase {
    const char* name;
    std::function<void(NumberComboChangeTest&)> act; // on a list of 0 to 23 with entry 5 selected
    std::size_t notices;
};
// Lets gtest print a case by its name in failure messages.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// Helpers for the actions: Drop opens the popup with Down, PopupKey sends keys to the popup view,
// and WheelUp sends a single upward wheel notch at the list's centre.
class NumberComboChangeTest : public CNumberComboTest,
                              public testing::WithParamInterface<ChangeCase> {
public:
    void Drop() {
        QTest::keyClick(&m_list, Qt::Key_Down);
        ASSERT_TRUE(m_list.view()->isVisible());
    }
    void PopupKey(Qt::Key key) { QTest::keyClick(m_list.view(), key); }
    void WheelUp() {
        const QPointF centre = QRectF(m_list.rect()).center();
        // An angle delta of 120 is one notch. In the case that uses it, that notch moves the
        // selection from 6 back to 5.
        QWheelEvent notch(centre, m_list.mapToGlobal(centre), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&m_list, &notch);
    }
};

// Every case starts on a list of 0 to 23 with entry 5 selected. It then requires the popup to be
// closed and exactly the listed number of notices, all of them kNotice.
TEST_P(NumberComboChangeTest, OneNoticePerRealChange) {
    AddNumbers(0, 23);
    m_list.SetListType(1);
    m_list.setCurrentIndex(5);
    GetParam().act(*this);
    DeliverPostedMessages();
    EXPECT_FALSE(m_list.view()->isVisible());
    EXPECT_EQ(m_owner.messages.size(), GetParam().notices);
    for (const auto& message : m_owner.messages)
        EXPECT_EQ(message, kNotice);
}

// In the "earlier drop" cases, a cancelled drop is followed by SelectText choosing another entry
// without a notice; moving back to 5 then still counts as a change and brings a notice.
const ChangeCase kChanges[] = {
    {"PickOfTheSelectedEntry",
     [](NumberComboChangeTest& test) {
         test.Drop();
         test.PopupKey(Qt::Key_Return);
     },
     0},
    {"PickOfAnotherEntry",
     [](NumberComboChangeTest& test) {
         test.Drop();
         test.PopupKey(Qt::Key_Down);
         test.PopupKey(Qt::Key_Return);
     },
     1},
    {"ListClosedWithoutAPick",
     [](NumberComboChangeTest& test) {
         test.Drop();
         test.PopupKey(Qt::Key_Escape);
     },
     0},
    {"PickBackToTheEntryOfAnEarlierDrop",
     [](NumberComboChangeTest& test) {
         test.Drop();
         test.PopupKey(Qt::Key_Escape);
         test.m_list.SelectText("4"); // the view loads another roster
         test.Drop();
         test.PopupKey(Qt::Key_Down);
         test.PopupKey(Qt::Key_Return);
     },
     1},
    {"ArrowBackToTheEntryOfAnEarlierDrop",
     [](NumberComboChangeTest& test) {
         test.Drop();
         test.PopupKey(Qt::Key_Escape);
         test.m_list.SelectText("6");
         QTest::keyClick(&test.m_list, Qt::Key_Up);
     },
     1},
    {"WheelBackToTheEntryOfAnEarlierDrop",
     [](NumberComboChangeTest& test) {
         test.Drop();
         test.PopupKey(Qt::Key_Escape);
         test.m_list.SelectText("6");
         test.WheelUp();
         ASSERT_EQ(test.m_list.currentIndex(), 5);
     },
     1},
    {"TypedNumberOfTheSelectedEntry",
     [](NumberComboChangeTest& test) {
         test.Type("5");
         test.m_list.OnTypingPause();
     },
     0},
    {"TypedDigitsThatEndOnTheSelectedEntry",
     [](NumberComboChangeTest& test) {
         // "05" ends on 5, which is already selected, so no notice is expected.
         test.Type("05");
         test.m_list.OnTypingPause();
     },
     0},
    {"TypedNumberOfAnotherEntry",
     [](NumberComboChangeTest& test) {
         test.Type("7");
         test.m_list.OnTypingPause();
     },
     1},
};

// The name lambda gives each instance its case name in the test output.
INSTANTIATE_TEST_SUITE_P(Changes, NumberComboChangeTest, testing::ValuesIn(kChanges),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(CNumberComboTest, ASelectionLostBeforeTheNoticeIsRestored) {
    AddNumbers(0, 23);
    m_list.SetListType(1);
    m_list.setCurrentIndex(5);
    QTest::keyClick(&m_list, Qt::Key_Up); // records "4"
    // The selection is cleared after the arrow key but before delivery. Delivery restores the
    // recorded "4" and still sends exactly one notice.
    m_list.setCurrentIndex(-1);
    DeliverPostedMessages();
    EXPECT_EQ(Selected(), "4");
    EXPECT_EQ(m_owner.messages.size(), 1u);
}

TEST_F(CNumberComboTest, SelectTextFindsTheExactEntry) {
    AddNumbers(1, 31);
    // SelectText matches whole texts only: "2" selects the entry "2", not "21" or "20". A text
    // with no entry clears the selection, and none of these calls sends a notice.
    m_list.SelectText("21");
    EXPECT_EQ(m_list.currentIndex(), 20);
    m_list.SelectText("2");
    EXPECT_EQ(m_list.currentIndex(), 1);
    m_list.SelectText("32");
    EXPECT_EQ(m_list.currentIndex(), -1);
    DeliverPostedMessages();
    EXPECT_TRUE(m_owner.messages.empty()) << "selecting by text is no user change";
}

TEST_F(CNumberComboTest, AnEditableListShowsTheTextInstead) {
    CNumberCombo editable;
    ASSERT_TRUE(editable.Create(ControlFont(96), {0, 0, 50, 100}, &m_owner, 1,
                                WS_CHILD | WS_VISIBLE | 0x0002 /* drop-down */));
    ASSERT_TRUE(editable.isEditable());
    editable.addItem(QStringLiteral("1"));
    // Where a non-editable list would clear its selection, the editable one shows the unmatched
    // text in its edit field.
    editable.SelectText("77");
    EXPECT_EQ(editable.currentText(), QStringLiteral("77"));
}

TEST_F(CNumberComboTest, CreateScalesTheRectangleToTheFont) {
    EXPECT_FALSE(m_list.isEditable());
    EXPECT_EQ(m_list.x(), 1);
    EXPECT_EQ(m_list.y(), 16);
    EXPECT_EQ(m_list.width(), 49);
    EXPECT_LT(m_list.height(), 30) << "the closed list, not the dropped one";

    CNumberCombo large;
    ASSERT_TRUE(large.Create(ControlFont(144), {1, 16, 50, 300}, &m_owner, 1, kListStyle));
    EXPECT_EQ(large.geometry().topLeft(), QPoint(1, 24));
    EXPECT_EQ(large.width(), 78); // (1, 24, 79, 450)
    EXPECT_EQ(large.font().pixelSize(), 18);
}

// Create refuses a null parent and returns false.
TEST_F(CNumberComboTest, CreateFailsWithoutAParent) {
    CNumberCombo orphan;
    EXPECT_FALSE(orphan.Create(ControlFont(96), {0, 0, 50, 100}, nullptr, 1, kListStyle));
}

} // namespace
