#pragma once
// A list of typed key entries, looked up by exact name (the entry added last
// wins among equal names), with the readers that set values by key: one
// parameter line, the groups of a server message, the command line and
// settings files.

#include "ParamEntry.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CParamList {
public:
    CParamList() = default;
    ~CParamList();
    CParamList(const CParamList&) = delete;
    CParamList& operator=(const CParamList&) = delete;

    // Puts a copy of the entry at the front (an end marker is not stored).
    void AddEntry(const ParamEntry& entry);
    void Clear();
    // Adds every entry of a table up to its end marker, in table order.
    void AddTable(const ParamEntry* table);

    // The first entry from the front whose name equals the key, or null.
    const ParamEntry* Find(std::string_view key);

    // Reads "KEY VALUE" and sets at most one value.
    void ParseParamLine(std::string_view line);
    // Sets the entry's value from the text after its key, as ParseParamLine.
    static void SetValue(const ParamEntry& entry, std::string_view rest);
    // ParseParamLine on the text after every '(' of the text.
    void ParseGroups(std::string_view text);

    // The program's arguments without the program name. Every "-file NAME"
    // is read first; then each "-KEY [VALUE]" is applied. Arguments that
    // name no key are collected in `ignored` when it is given.
    void ParseArguments(int count, const char* const* values, std::vector<std::string>* ignored = nullptr);
    // Reads a settings file of "KEY VALUE" or "KEY: VALUE" lines of any
    // length, ended by LF, CR LF or CR alone; a line beginning with '#' is a
    // comment to its end. A file that cannot be opened is skipped silently.
    void ReadSettingsFile(const std::string& fileName);
    void ReadSettingsStream(std::FILE* file);
    // One line without its end (LF, CR LF or CR); false at the end of the file.
    static bool ReadTextLine(std::FILE* file, std::string& line);

    // Entries in list order (front first), for listings.
    std::vector<const ParamEntry*> Entries() const;

private:
    struct Node {
        ParamEntry entry;
        std::unique_ptr<Node> next;
    };
    std::unique_ptr<Node> head_;
    const Node* walk_ = nullptr; // walking position of the last search
};
