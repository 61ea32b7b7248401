/*
 * Splits the grid's two text formats, "|" lists and clipboard cell blocks, on Shift-JIS bytes.
 * SplitList walks character by character, so a "|" that is a trail byte stays inside its
 * character. SplitCellBlock walks cells ended by TAB and rows ended by CR, LF or CR LF, and hands
 * a cell that opens with a quote to ReadQuotedCell, which flattens the cell's inner breaks through
 * SingleLine. IsCellEnd is the one test of which bytes end a cell.
 */
#include "grid/GridText.h"

#include "platform/SjisText.h"

namespace grid {
namespace {

bool IsCellEnd(char c) {
    return c == '\t' || c == '\r' || c == '\n';
}

// Reads a quoted cell starting at the quote at pos; false when it has no closing quote.
bool ReadQuotedCell(std::string_view text, std::size_t& pos, std::string& cell) {
    std::string content;
    std::size_t i = pos + 1;
    while (i < text.size()) {
        if (text[i] != '"') {
            content += text[i++];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            content += '"';
            i += 2;
        } else {
            // A spreadsheet's cell that ends in a line break shows as one line without it.
            while (!content.empty() && IsCellEnd(content.back()))
                content.pop_back();
            cell = SingleLine(content);
            pos = i + 1;
            return true;
        }
    }
    // pos and cell stay as they were, so the caller reads the quote as plain text up to the cell's
    // end.
    return false;
}

} // namespace

std::string SingleLine(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // At a CR that begins a CR LF nothing is added, and the LF then adds the one space:
        // "a\r\nb" becomes "a b".
        if (!IsCellEnd(text[i]))
            line += text[i];
        else if (text.compare(i, 2, "\r\n") != 0)
            line += ' ';
    }
    return line;
}

std::vector<std::string> SplitList(std::string_view listText) {
    // Starting with one empty item gives [""] for an empty text and "a", "", "b" for "a||b".
    std::vector<std::string> items(1);
    std::size_t i = 0;
    while (i < listText.size()) {
        const auto byte = static_cast<unsigned char>(listText[i]);
        const bool pair = sjis::IsLeadByte(byte) && i + 1 < listText.size() &&
                          sjis::IsTrailByte(static_cast<unsigned char>(listText[i + 1]));
        if (pair) {
            items.back() += listText.substr(i, 2);
            i += 2;
        } else {
            if (byte == '|')
                items.emplace_back();
            else
                items.back() += listText[i];
            ++i;
        }
    }
    return items;
}

std::vector<std::vector<std::string>> SplitCellBlock(std::string_view text) {
    // An empty text still yields one row holding one empty cell.
    std::vector<std::vector<std::string>> rows(1);
    std::size_t i = 0;
    while (true) {
        std::string cell;
        if (i < text.size() && text[i] == '"')
            ReadQuotedCell(text, i, cell);
        // Bytes after a closing quote, up to the cell's end, join the quoted text: "a"b gives ab.
        while (i < text.size() && !IsCellEnd(text[i]))
            cell += text[i++];
        rows.back().push_back(std::move(cell));
        if (i == text.size())
            break;
        if (text[i] == '\t') {
            ++i;
            continue;
        }
        i += text.compare(i, 2, "\r\n") == 0 ? 2 : 1;
        if (i == text.size())
            break; // one trailing row break ends the text, it opens no row
        rows.emplace_back();
    }
    return rows;
}

} // namespace grid
