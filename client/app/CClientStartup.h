#pragma once
// What a client starts with: the words of the command line when they name
// at least a team and a role key, otherwise "client.ini" or the defaults.

#include "CClientSettings.h"
#include "CCommandLine.h"

#include <string>

struct StartupChoice {
    CClientSettings settings;
    bool autoStart = false;       // the command line named a known role: play at once
    bool fromCommandLine = false; // two or more words were given
    bool infoFileRead = false;    // the settings came from client.ini
    std::string unknownRoleKey;   // the role word when it is not one of the keys
};

// `count` and `wordSlots` as ParseCommandLine left them.
StartupChoice ChooseStartup(int count, const WordSlots& wordSlots, const std::string& infoPath = kInfoFileName);
