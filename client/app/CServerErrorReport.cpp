/*
 * Turns error replies that reach a still unconnected player into one printable note each, passing
 * over a reply equal to the last one taken.
 */
#include "CServerErrorReport.h"

#include "CPlayer.h"

CServerErrorReport::CServerErrorReport(std::function<void(const std::string&)> note) : note_(std::move(note)) {}

void CServerErrorReport::OnMessage(const CPlayer& player, const std::string& text)
{
    if (player.connected || text.compare(0, 7, "(error ") != 0 || text == last_)
        return;
    // Remembered so that a server repeating one reply gives a single note.
    last_ = text;
    if (note_)
        note_("the server answered " + Printable(text));
}

std::string CServerErrorReport::Printable(const std::string& text)
{
    constexpr std::size_t kLimit = 200;
    std::string shown;
    for (char c : text.substr(0, kLimit))
        shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > kLimit)
        shown += "...";
    return shown;
}
