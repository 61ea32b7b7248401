/*
 * Provides a date or time selector built from three captioned combo lists and a "現在" button.
 * Create fills the lists from a layout table, and the hex text form converts to and from the
 * lists' numbers. When a list changes, it posts WM_USER_SELCHANGE to the selector, and customEvent
 * passes it on to the owner as a notice posted with kNoticeId. The "now" button selects the
 * current moment and notifies the owner the same way, while CommitPendingChange delivers a pending
 * change at once.
 */
#include "controls/CDateTimeCtl.h"

#include "controls/ControlGeometry.h"
#include "doc/CDateUtil.h"
#include "platform/SjisText.h"
#include "platform/qt/PostedMessage.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// All three lists share one id, because a change in any of them leads to the same notice.
constexpr UINT kChildId = 1;

struct ListLayout {
    const char* caption; // UTF-8
    int first;
    int last;
    // first and last are the numbers on the list's first and last entries, and each entry is one
    // more than the one before.
    RECT rect; // in the selector's client pixels; the bottom leaves room for the dropped list
};

constexpr std::array<ListLayout, 3> kDateLists{{
    {"年", CDateTimeCtl::kFirstYear, CDateTimeCtl::kLastYear, {1, 16, 50, 300}},
    {"月", 1, 12, {51, 16, 100, 300}},
    {"日", 1, 31, {101, 16, 150, 300}},
}};

constexpr std::array<ListLayout, 3> kTimeLists{{
    {"時", 0, 23, {1, 16, 50, 300}},
    {"分", 0, 59, {51, 16, 100, 300}},
    {"秒", 0, 59, {101, 16, 150, 300}},
}};

// Sits to the right of the third list, in the selector's client pixels.
constexpr RECT kNowButton{155, 16, 190, 34};

// Hex digits and the byte size of each field of the date text.
struct Field {
    std::size_t offset;
    std::size_t digits;
    // bytes is the width HexString2Dec reads the digits as: two bytes for the year and one byte
    // for every other field.
    int bytes;
};

// 15 March 2024 is written "07E8030F": 2024 is 0x07E8, 3 is "03" and 15 is "0F".
constexpr std::array<Field, 3> kDateFields{{{0, 4, 2}, {4, 2, 1}, {6, 2, 1}}};
// 13:05:59 is written "0D053B".
constexpr std::array<Field, 3> kTimeFields{{{0, 2, 1}, {2, 2, 1}, {4, 2, 1}}};

std::string Hex(int value, int digits) {
    char buffer[16];
    // Uppercase hex, zero-padded to at least digits places. A wider value keeps all of its digits.
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, static_cast<unsigned>(value));
    return buffer;
}

} // namespace

CDateTimeCtl::CDateTimeCtl() {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    connect(&m_btnNow, &QPushButton::clicked, this, &CDateTimeCtl::OnNow);
}

BOOL CDateTimeCtl::Create(bool timeMode, const QFont& font, RECT rect, QWidget* owner,
                          int notifyParam) {
    m_bTimeMode = timeMode;
    m_nNotifyParam = notifyParam;
    m_pOwner = owner;
    setObjectName(QStringLiteral("DateTimeCtl"));
    PlaceChild(this, owner, rect, WS_CHILD | WS_VISIBLE);

    const auto& layouts = timeMode ? kTimeLists : kDateLists;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const ListLayout& layout = layouts[i];
        auto* list =
            new CCaptionCombo(sjis::FromUtf8(layout.caption), font, layout.rect, this, kChildId, 0);
        for (int n = layout.first; n <= layout.last; ++n)
            list->addItem(QString::number(n));
        // Each list starts on its first entry.
        list->setCurrentIndex(0);
        // A typed number selects the entry with that number.
        list->SetBase(layout.first);
        m_pList[i] = list;
    }

    m_btnNow.setText(QStringLiteral("現在"));
    m_btnNow.setFocusPolicy(Qt::ClickFocus); // not a tab stop
    m_btnNow.setFont(font);
    PlaceChild(&m_btnNow, this, kNowButton, WS_CHILD | WS_VISIBLE);
    return TRUE;
}

std::string CDateTimeCtl::GetDateText() const {
    std::string text;
    for (std::size_t i = 0; i < m_pList.size(); ++i) {
        // Reads the number shown on the list rather than its index. A list with no current entry
        // gives an empty text, which atoi reads as 0.
        const int value = std::atoi(m_pList[i]->currentText().toLatin1().constData());
        // In date mode the year takes four hex digits. Every other field, including all three in
        // time mode, takes two.
        text += Hex(value, i == 0 && !m_bTimeMode ? 4 : 2);
    }
    return text;
}

void CDateTimeCtl::SetDateText(const std::string& text) {
    const auto& fields = m_bTimeMode ? kTimeFields : kDateFields;
    // A text of the wrong length is ignored and the current selection stays, for example a date
    // text in time mode.
    if (text.size() != (m_bTimeMode ? 6u : 8u))
        return;
    const CDateUtil util;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        m_pList[i]->SelectText(
            util.HexString2Dec(text.substr(field.offset, field.digits), field.bytes));
    }
    // Lists that SelectText left without a current entry go back to their first entry.
    for (CCaptionCombo* list : m_pList)
        if (list->currentIndex() < 0)
            list->setCurrentIndex(0);
}

void CDateTimeCtl::GetDate(int& year, int& month, int& day) const {
    // In time mode year, month and day are left as the caller passed them.
    if (m_bTimeMode)
        return;
    // The entries run consecutively from kFirstYear, 1 and 1, so each index plus that first value
    // is the number shown.
    year = m_pList[0]->currentIndex() + kFirstYear;
    month = m_pList[1]->currentIndex() + 1;
    day = m_pList[2]->currentIndex() + 1;
}

void CDateTimeCtl::OnNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SelectMoment(local);
    NotifyOwner();
}

void CDateTimeCtl::SelectMoment(const std::tm& now) {
    if (m_bTimeMode) {
        m_pList[0]->setCurrentIndex(now.tm_hour);
        m_pList[1]->setCurrentIndex(now.tm_min);
        m_pList[2]->setCurrentIndex(now.tm_sec);
    } else {
        // tm_year counts from 1900 and tm_mon from 0, so a month index needs no shift, while
        // tm_mday counts from 1 and needs -1. In time mode hour, minute and second equal their
        // indexes because those lists start at 0.
        m_pList[0]->setCurrentIndex(now.tm_year + 1900 - kFirstYear);
        m_pList[1]->setCurrentIndex(now.tm_mon);
        m_pList[2]->setCurrentIndex(now.tm_mday - 1);
    }
}

void CDateTimeCtl::CommitPendingChange() {
    for (CCaptionCombo* list : m_pList) {
        // The lists are null until Create has run.
        if (list == nullptr)
            continue;
        list->FinishTyping();
        // The list's note to itself, which posts its notice to this selector.
        QCoreApplication::sendPostedEvents(list, CMessageEvent::EventType());
    }
    QCoreApplication::sendPostedEvents(this, CMessageEvent::EventType());
}

void CDateTimeCtl::customEvent(QEvent* event) {
    // Only WM_USER_SELCHANGE message events become notices. All other events go to QFrame.
    if (event->type() == CMessageEvent::EventType() &&
        static_cast<CMessageEvent*>(event)->message == WM_USER_SELCHANGE)
        NotifyOwner();
    else
        QFrame::customEvent(event);
}

void CDateTimeCtl::NotifyOwner() {
    if (m_pOwner != nullptr)
        PostMessage(m_pOwner, WM_USER_SELCHANGE, kNoticeId, m_nNotifyParam);
}
