#include "platform/MessageBox.h"

#include "platform/SjisText.h"

#include <cstdio>

namespace {

// Without a GUI (printing from the command line, core tests without a handler) a message goes
// to stderr, and a question is answered with the choice that changes nothing.
int WriteToStderr(const std::string& sjisText, UINT type) {
    std::fprintf(stderr, "vkt: %s\n", sjis::ToUtf8(sjisText).c_str());
    switch (type & 0x0F) {
    case MB_YESNO:
        return IDNO;
    case MB_YESNOCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler = WriteToStderr;
    return handler;
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler previous = std::move(Handler());
    Handler() = handler ? std::move(handler) : MessageBoxHandler(WriteToStderr);
    return previous;
}

int VktMessageBox(const std::string& sjisText, UINT type) {
    return Handler()(sjisText, type);
}
