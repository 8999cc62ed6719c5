/*
 * Ties each settings key to the member that holds its value, so parsing writes straight into this
 * object. The entries hold addresses of members, so a copied list would still write into the
 * original object.
 */
#include "CCoachOptions.h"

CCoachOptions::CCoachOptions()
{
    params.AddEntry(ParamEntry::Text("act_file_name", act_file_name, kPathCapacity));
    params.AddEntry(ParamEntry::Text("mat_file_name", mat_file_name, kPathCapacity));
    params.AddEntry(ParamEntry::Switch("do_mat_log", do_mat_log));
    params.AddEntry(ParamEntry::Switch("do_act_log", do_act_log));
    // A longer value is cut to the capacity when it is stored, here to 49 characters.
    params.AddEntry(ParamEntry::Text("host", host, kTextCapacity));
    params.AddEntry(ParamEntry::Integer("port", serverPort));
    params.AddEntry(ParamEntry::Text("team_name", team_name, kTextCapacity));
    params.AddEntry(ParamEntry::Real("CoachVersion", CoachVersion));
    params.AddEntry(ParamEntry::Switch("off_coach", off_coach));
    params.AddEntry(ParamEntry::Switch("init_change_player_type", init_change_player_type));
    params.AddEntry(ParamEntry::Switch("synch", synch));
}

CCoachOptions::~CCoachOptions() = default;
