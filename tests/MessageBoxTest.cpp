/*
 * Checks that VktMessageBox, with no handler installed, prints its text to stderr after a "vkt: "
 * prefix and returns a fixed answer for each button style, with no dialog and no other effect.
 */
#include "platform/MessageBox.h"

#include "platform/SjisText.h"

#include <gtest/gtest.h>

namespace {

struct ConsoleAnswer {
    UINT type;
    int answer;
};

// With no handler installed, as in a run from the command line that nobody watches.
TEST(VktMessageBox, WithoutAHandlerWritesToStderrAndChangesNothing) {
    // The previous handler is restored at the end. EXPECT failures do not leave the test early, so
    // later tests still get their handler back.
    const MessageBoxHandler previous = SetMessageBoxHandler(nullptr);
    const ConsoleAnswer cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDCANCEL},
    };
    for (const ConsoleAnswer& c : cases) {
        testing::internal::CaptureStderr();
        // The text goes in as Shift JIS but is expected on stderr in UTF-8, so the console path
        // converts it back.
        const int answer = VktMessageBox(sjis::FromUtf8("無題 への変更を保存しますか?"), c.type);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "vkt: 無題 への変更を保存しますか?\n");
        EXPECT_EQ(answer, c.answer) << c.type;
    }
    SetMessageBoxHandler(previous);
}

} // namespace
