/*
 * Writes rows as separated text, parses such text back while reporting the lines where quoting
 * breaks, and applies the formula guard used on exported fields. Parser walks the text once with a
 * byte offset and a line counter. ReadRecord takes fields until one is not followed by the
 * separator, ReadField hands a leading quote to ReadQuoted, and SkipLineBreak ends the record, so
 * rowLines and brokenQuotingLines share one line count.
 */
#include "export/CsvText.h"

namespace csv {

namespace {

std::string Field(const std::string& text, char separator) {
    // Text without the separator, a quote, CR or LF is written as is; otherwise a"b becomes
    // "a""b".
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

bool StartsFormula(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

bool IsGuarded(const std::string& field) {
    // 'abc is not guarded and passes both ways unchanged; '=x is guarded, so Guard makes it ''=x
    // and Unguard strips one quote back to '=x.
    return field.size() >= 2 && field[0] == '\'' && (StartsFormula(field[1]) || field[1] == '\'');
}

class Parser {
public:
    Parser(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    ParseResult Run() {
        // Checking the offset before each record means a final line break adds no empty row, and
        // empty text gives no rows.
        while (m_at < m_text.size())
            ReadRecord();
        return std::move(m_result);
    }

private:
    void ReadRecord() {
        // The start line is taken before the fields are read, because a quoted field may span line
        // breaks and advance m_line.
        m_result.rowLines.push_back(m_line);
        Row row;
        for (;;) {
            row.push_back(ReadField());
            // An empty line still yields a row of one empty field.
            if (m_at >= m_text.size() || m_text[m_at] != m_separator)
                break;
            ++m_at;
        }
        SkipLineBreak();
        m_result.rows.push_back(std::move(row));
    }

    std::string ReadField() {
        if (m_at < m_text.size() && m_text[m_at] == '"')
            return ReadQuoted();
        std::string field;
        while (m_at < m_text.size() && !EndsField(m_text[m_at])) {
            // A stray quote is reported but kept as an ordinary byte of the field.
            if (m_text[m_at] == '"')
                Broken();
            field += m_text[m_at++];
        }
        return field;
    }

    std::string ReadQuoted() {
        // An unclosed field is reported at the line it opened on, not at the end of the text.
        const int openedOn = m_line;
        std::string field;
        ++m_at;
        for (;;) {
            if (m_at >= m_text.size()) {
                m_result.brokenQuotingLines.push_back(openedOn);
                return field;
            }
            const char c = m_text[m_at++];
            if (c == '"' && m_at < m_text.size() && m_text[m_at] == '"') {
                field += '"';
                ++m_at;
            } else if (c == '"') {
                break;
            } else {
                // Each LF inside the quotes is a line of the file, so later rows and problems keep
                // their true line numbers.
                m_line += c == '\n' ? 1 : 0;
                field += c;
            }
        }
        // After the report, the bytes following the closing quote up to the field's end are kept
        // in the field.
        if (m_at < m_text.size() && !EndsField(m_text[m_at])) {
            Broken();
            while (m_at < m_text.size() && !EndsField(m_text[m_at]))
                field += m_text[m_at++];
        }
        return field;
    }

    bool EndsField(char c) const { return c == m_separator || c == '\r' || c == '\n'; }

    void SkipLineBreak() {
        if (m_at < m_text.size() && m_text[m_at] == '\r')
            ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == '\n')
            ++m_at;
        // The line advances even at the end of the text; no record follows then, so that count
        // goes unused.
        ++m_line;
    }

    void Broken() {
        // Consecutive reports from one line give a single entry.
        if (m_result.brokenQuotingLines.empty() || m_result.brokenQuotingLines.back() != m_line)
            m_result.brokenQuotingLines.push_back(m_line);
    }

    std::string_view m_text;
    char m_separator;
    std::size_t m_at = 0;
    int m_line = 1;
    ParseResult m_result;
};

} // namespace

std::string Write(const std::vector<Row>& rows, char separator) {
    std::string text;
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += separator;
            text += Field(row[i], separator);
        }
        // Every record, the last included, ends in CR LF.
        text += "\r\n";
    }
    return text;
}

std::string GuardFormula(const std::string& field) {
    const bool needed = (!field.empty() && StartsFormula(field[0])) || IsGuarded(field);
    return needed ? "'" + field : field;
}

std::string UnguardFormula(const std::string& field) {
    return IsGuarded(field) ? field.substr(1) : field;
}

ParseResult Parse(std::string_view text, char separator) {
    return Parser(text, separator).Run();
}

char GuessSeparator(std::string_view text) {
    // Without a line break the whole text is the first line; tabs on later lines, even inside
    // quoted fields, do not count.
    const std::string_view firstLine = text.substr(0, text.find_first_of("\r\n"));
    return firstLine.find('\t') != std::string_view::npos ? '\t' : ',';
}

} // namespace csv
