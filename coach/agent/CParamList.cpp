/*
 * Writes parsed text into variables that live elsewhere, reached through the typed pointer in each
 * entry, so those variables must outlive any parsing. Server groups and settings lines go through
 * ParseParamLine, which finds the entry and lets SetValue convert the text. ParseArguments also
 * looks keys up with Find but converts by its own rules, which differ for unreadable numbers, text
 * and switches.
 */
#include "CParamList.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

// A fixed set, so the split into words does not change with the locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view SkipSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return text.substr(i);
}

// The first white-space separated word, and the text after it.
std::string_view TakeWord(std::string_view& text)
{
    text = SkipSpace(text);
    std::size_t end = 0;
    while (end < text.size() && !IsSpace(text[end]))
        ++end;
    std::string_view word = text.substr(0, end);
    // The white space after the word stays in the text; the next reader skips it.
    text.remove_prefix(end);
    return word;
}

// A decimal integer at the start of the text (after white space), as the
// standard conversions read one. False when there is none or it does not fit.
bool ReadInteger(std::string_view text, std::int32_t& out)
{
    text = SkipSpace(text);
    // from_chars accepts a leading minus but no plus, so one plus is removed by hand: +12 reads as
    // 12, while ++12 fails.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    if (text.empty() || text[0] == '+')
        return false;
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text after the number is no error, so 12) from the end of a server group gives 12. On
    // failure the caller's value stays as it was.
    if (error != std::errc())
        return false;
    out = value;
    return true;
}

// A decimal real at the start of the text, independent of the locale.
bool ReadFloat(std::string_view text, float& out)
{
    text = SkipSpace(text);
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    if (text.empty() || text[0] == '+')
        return false;
    float value = 0;
    // The default format also takes an exponent: 1.5e2) gives 150.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        return false;
    out = value;
    return true;
}

void StoreText(const ParamEntry& entry, std::string_view value)
{
    auto& target = *static_cast<std::string*>(entry.target);
    target.assign(value.substr(0, entry.capacity));
}

} // namespace

CParamList::~CParamList() { Clear(); }

void CParamList::AddEntry(const ParamEntry& entry)
{
    // Keeps null targets out of the list, which is why the setters use the pointer without a
    // check.
    if (entry.type == ParamType::End || entry.target == nullptr)
        return;
    auto node = std::make_unique<Node>();
    node->entry = entry;
    // The old head has to move into the node before the node becomes the head, or the rest of the
    // list would be lost.
    node->next = std::move(head_);
    head_ = std::move(node);
}

void CParamList::Clear()
{
    // Would otherwise point at a freed node.
    walk_ = nullptr;
    // Unlink one node at a time so that a long list never recurses deeply.
    while (head_)
        head_ = std::move(head_->next);
}

void CParamList::AddTable(const ParamEntry* table)
{
    // Each entry goes to the front, so a table of A then B is held, and listed by Entries, as B
    // then A.
    for (; table->type != ParamType::End; ++table)
        AddEntry(*table);
}

const ParamEntry* CParamList::Find(std::string_view key)
{
    for (walk_ = head_.get(); walk_; walk_ = walk_->next.get()) {
        if (walk_->entry.name == key)
            return &walk_->entry;
    }
    return nullptr;
}

std::vector<const ParamEntry*> CParamList::Entries() const
{
    std::vector<const ParamEntry*> result;
    for (const Node* node = head_.get(); node; node = node->next.get())
        result.push_back(&node->entry);
    return result;
}

void CParamList::ParseParamLine(std::string_view line)
{
    std::string_view rest = line;
    std::string_view key = TakeWord(rest);
    if (key.empty())
        return;
    const ParamEntry* entry = Find(key);
    if (entry)
        SetValue(*entry, rest);
}

void CParamList::SetValue(const ParamEntry& e, std::string_view rest)
{
    const ParamEntry* entry = &e;
    switch (entry->type) {
    // An unreadable or missing number keeps the earlier value.
    case ParamType::Integer: ReadInteger(rest, *static_cast<std::int32_t*>(entry->target)); break;
    case ParamType::Real: ReadFloat(rest, *static_cast<float*>(entry->target)); break;
    case ParamType::Text: {
        std::string_view value = TakeWord(rest);
        if (value.empty())
            break;
        StoreText(*entry, value);
        auto& target = *static_cast<std::string*>(entry->target);
        // Words end only at white space, so the last value of a group still carries the bracket:
        // (host abc) arrives here as abc) and is stored as abc.
        if (!target.empty() && target.back() == ')')
            target.pop_back();
        break;
    }
    case ParamType::Flag: *static_cast<bool*>(entry->target) = true; break;
    case ParamType::Switch: {
        // The key alone switches on, and a word such as off switches off.
        std::string_view value = TakeWord(rest);
        *static_cast<bool*>(entry->target) = value.empty() || value == "on";
        break;
    }
    case ParamType::End: break;
    }
}

void CParamList::ParseGroups(std::string_view text)
{
    // Moves on by one character, not by a whole group, so nested groups are found: (x (a 1)(b 2))
    // tries the keys x, a and b in turn.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ParseParamLine(text.substr(i + 1));
    }
}

void CParamList::ParseArguments(int count, const char* const* values, std::vector<std::string>* ignored)
{
    // A separate pass, so that the other arguments override the files wherever -file stands; among
    // several files, the later one overrides.
    for (int i = 0; i + 1 < count; ++i) {
        if (std::strcmp(values[i], "-file") == 0)
            ReadSettingsFile(values[i + 1]);
    }
    for (int i = 0; i < count; ++i) {
        std::string_view argument = values[i];
        if (argument == "-file") {
            // Steps over the name that the first pass has read, so it is not looked up as a key.
            if (i + 1 < count)
                ++i;
            continue;
        }
        // Drops the first character without checking that it is a dash. After an unknown key, its
        // value is looked up as an argument of its own, so -foo 5 can put both in the ignored
        // list.
        const ParamEntry* entry = argument.empty() ? nullptr : Find(argument.substr(1));
        if (!entry) {
            if (ignored)
                ignored->emplace_back(argument);
            continue;
        }
        bool hasNext = i + 1 < count;
        switch (entry->type) {
        case ParamType::Integer:
            if (hasNext) {
                // Starts from 0 and is stored whatever ReadInteger returns, so -port abc sets 0,
                // unlike in SetValue. The next argument is taken even with a leading dash, which
                // lets negative numbers through.
                std::int32_t value = 0;
                ReadInteger(values[++i], value);
                *static_cast<std::int32_t*>(entry->target) = value;
            }
            break;
        case ParamType::Real:
            if (hasNext) {
                float value = 0;
                ReadFloat(values[++i], value);
                *static_cast<float*>(entry->target) = value;
            }
            break;
        case ParamType::Text:
            // Stored without the word split and bracket removal of SetValue, so a path may hold
            // spaces or end with a bracket.
            if (hasNext)
                StoreText(*entry, values[++i]);
            break;
        case ParamType::Flag: *static_cast<bool*>(entry->target) = true; break;
        case ParamType::Switch:
            // An argument with a leading dash is left for the next round: -synch -port 6002
            // switches synch on and still sets the port.
            if (hasNext && values[i + 1][0] != '-')
                *static_cast<bool*>(entry->target) = std::strcmp(values[++i], "on") == 0;
            else
                *static_cast<bool*>(entry->target) = true;
            break;
        case ParamType::End: break;
        }
    }
}

void CParamList::ReadSettingsFile(const std::string& fileName)
{
    std::FILE* file = std::fopen(fileName.c_str(), "r");
    if (!file)
        return;
    ReadSettingsStream(file);
    std::fclose(file);
}

bool CParamList::ReadTextLine(std::FILE* file, std::string& line)
{
    line.clear();
    // Only an end of file before any character gives false; an empty line, or a last line without
    // a line end, gives true.
    int c = std::getc(file);
    if (c == EOF)
        return false;
    for (; c != EOF; c = std::getc(file)) {
        if (c == '\n')
            break;
        if (c == '\r') {
            // CR LF is one line end, and so is a CR alone.
            int next = std::getc(file);
            // After a CR alone, this character already belongs to the next line and is put back.
            if (next != '\n' && next != EOF)
                std::ungetc(next, file);
            break;
        }
        line += static_cast<char>(c);
    }
    return true;
}

void CParamList::ReadSettingsStream(std::FILE* file)
{
    // Whole lines, however long: a comment line is a comment to its end.
    std::string line;
    while (ReadTextLine(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // "key: value" reads like "key value"; a colon before a backslash
        // (a drive letter) stays.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == ':' && (i + 1 >= line.size() || line[i + 1] != '\\'))
                line[i] = ' ';
        }
        // Lines apply in file order, so a later value for a key replaces an earlier one, and an
        // unknown key does not stop the reading.
        ParseParamLine(line);
    }
}
