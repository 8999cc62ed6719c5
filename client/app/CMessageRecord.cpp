/*
 * Turns received messages into single log lines and writes them to a stream, either a given one or
 * a file opened here.
 */
#include "CMessageRecord.h"

std::string CMessageRecord::Line(const std::string& text)
{
    std::string line = text;
    // Line ends at the back are dropped before the inner ones are replaced, so they leave no
    // trailing blanks: "a\r\nb\n" becomes "a", two blanks, "b".
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    for (char& c : line) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return line;
}

void CMessageRecord::OnMessage(const CPlayer&, const std::string& text)
{
    // An empty text would be an empty line, which a replay skips anyway.
    std::string line = Line(text);
    if (line.empty())
        return;
    out_ << line << '\n' << std::flush;
    ++lines_;
}

bool CMessageRecordFile::Open(const std::string& path, std::ostream& err)
{
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) {
        err << "client: cannot write the record file " << path << "\n";
        return false;
    }
    // The record keeps a reference to file_, so it is made only once the file is open.
    record_ = std::make_unique<CMessageRecord>(file_);
    return true;
}
