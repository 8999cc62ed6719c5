#pragma once
// The launcher without a window: read squadstart.ini, start the ticked roles
// once, as the Load button would, and tell the terminal what happened.

#include <ostream>
#include <string>

#include "CProcessStarter.h"

// Returns the exit status: 0 when every ticked role started (or none was
// ticked), 1 when any did not. No settings file is written.
int RunHeadlessLaunch(const std::string& settingsDirectory, const std::string& defaultClientPath,
                      const std::string& workingDirectory, CProcessStarter& starter, std::ostream& out);
