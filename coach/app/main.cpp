// coach: the online coach of one team.
//
// The program decides before making its application object how it runs.
// Without a display it is the terminal coach of CHeadlessCoach; a windowed
// front end (document, frame and console view around the same CCoachSession)
// is chosen here when a display is present and that front end is built in.
#include "CCoachApp.h"
#include "CHeadlessCoach.h"
#include "CoachHelp.h"
#include "DisplayProbe.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (HelpRequested(argc, argv)) {
        std::fputs(CoachUsage().c_str(), stdout);
        return 0;
    }
    if (CoachDisplayAvailable()) {
        DisplayCheck display = CheckDisplay();
        if (display.Usable())
            return RunCoachWindow(argc, argv);
        std::fprintf(stderr, "coach: %s; running without a window\n", display.problem.c_str());
    }
    return RunHeadlessCoach(argc, argv);
}
