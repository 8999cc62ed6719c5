// coach: the online coach of one team.
//
// The program decides before making its application object how it runs.
// Without a display it is the terminal coach of CHeadlessCoach; a windowed
// front end (document, frame and console view around the same CCoachSession)
// is chosen here when a display is present and that front end is built in.
#include "CCoachApp.h"
#include "CHeadlessCoach.h"
#include "CoachHelp.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (HelpRequested(argc, argv)) {
        std::fputs(CoachUsage().c_str(), stdout);
        return 0;
    }
    if (CoachDisplayAvailable())
        return RunCoachWindow(argc, argv);
    return RunHeadlessCoach(argc, argv);
}
