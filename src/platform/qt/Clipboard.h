#pragma once
// The clipboard as Shift-JIS text, for the copy and paste of grid cells.
#include <string>

void SetClipboardText(const std::string& sjisText);
// Empty when the clipboard holds no text (X11 empties it when the program that owned it quits).
// A text too large for any grid is refused with a message, and the result is empty. Either way
// there is nothing to paste.
std::string GetClipboardText();
