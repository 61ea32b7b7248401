// The choice before auto-fill: cells and time.
#include "dialogs/CAutoFillDlg.h"

#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Built with true, as when cells are selected; the defaults are still the empty cells and 30
// seconds.
TEST(AutoFillDlg, StartsOnTheBlankCellsAndHalfAMinute) {
    const CAutoFillDlg dialog(true);
    EXPECT_EQ(dialog.ChosenCells(), CAutoFillDlg::Cells::Empty);
    EXPECT_EQ(dialog.Seconds(), 30);
}

// Selection is clicked first; it can be picked only because the dialog is built with true.
TEST(AutoFillDlg, GivesTheChoiceMade) {
    const CAutoFillDlg::Cells choices[] = {CAutoFillDlg::Cells::Selection,
                                           CAutoFillDlg::Cells::WithoutRequest,
                                           CAutoFillDlg::Cells::Empty};
    CAutoFillDlg dialog(true);
    for (CAutoFillDlg::Cells choice : choices) {
        dialog.Choice(choice).click();
        EXPECT_EQ(dialog.ChosenCells(), choice);
    }
    dialog.SecondsBox().setValue(5);
    EXPECT_EQ(dialog.Seconds(), 5);
}

// The constructor's flag alone decides whether the selection choice is enabled.
TEST(AutoFillDlg, OffersTheSelectionOnlyWhenCellsAreSelected) {
    for (bool selected : {false, true}) {
        const CAutoFillDlg dialog(selected);
        EXPECT_EQ(dialog.Choice(CAutoFillDlg::Cells::Selection).isEnabled(), selected);
    }
}

// The spin box clamps to its range, so 0 reads back as 1 and 100000 as 3600, one hour.
TEST(AutoFillDlg, TimeStaysWithinASecondAndAnHour) {
    CAutoFillDlg dialog(false);
    dialog.SecondsBox().setValue(0);
    EXPECT_EQ(dialog.Seconds(), 1);
    dialog.SecondsBox().setValue(100000);
    EXPECT_EQ(dialog.Seconds(), 3600);
}

} // namespace
