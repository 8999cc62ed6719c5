/*
 * Picks the start settings from one of two sources. Two or more words win outright, and the
 * settings file is then not touched; with fewer, the file is read, and the defaults apply if that
 * fails.
 */
#include "CClientStartup.h"

#include "ClientRoles.h"

StartupChoice ChooseStartup(int count, const WordSlots& wordSlots, const std::string& infoPath)
{
    StartupChoice choice;
    // Slots count from the last word: for TEAM ROLE HOST PORT, slot 4 is the team and slot 1 the
    // port, so slot(count) is the team for two, three or four words.
    auto slot = [&](int number) -> const std::string& { return wordSlots[static_cast<std::size_t>(number - 1)]; };
    if (count >= 2) {
        choice.fromCommandLine = true;
        choice.settings.teamName = slot(count);
        const std::string& key = slot(count - 1);
        int role = RoleFromKey(key);
        if (role >= 0) {
            choice.settings.roleIndex = role;
            choice.autoStart = true;
        } else {
            choice.unknownRoleKey = key;
        }
        choice.settings.host = count >= 3 ? slot(count - 2) : std::string();
        choice.settings.port = count >= 4 ? slot(count - 3) : std::string();
        choice.settings.statsShown = false;
        return choice;
    }
    if (choice.settings.ReadInfoFile(infoPath))
        choice.infoFileRead = true;
    else
        choice.settings.ApplyDefaults();
    return choice;
}
