/*
 * Composes the paths of a match's two logs from the server settings. GameLog and TextLog fill in
 * the folder, fixed name and extension; Running and Final then build the name for a match in
 * progress and a finished one, or return the same fixed path when one is set. Only Unused asks the
 * file system anything, and none of it creates or renames a file.
 */
#include "MatchLogNames.h"

#include <filesystem>
#include <system_error>

namespace sim {

LogNaming LogNaming::GameLog(const ServerParams& sp)
{
    return {sp.game_log_dir, sp.game_log_fixed_name, sp.game_log_fixed, ".rcg"};
}

LogNaming LogNaming::TextLog(const ServerParams& sp)
{
    return {sp.text_log_dir, sp.text_log_fixed_name, sp.text_log_fixed, ".rcl"};
}

std::string LogNaming::Folder() const { return (dir.empty() ? std::string(".") : dir) + "/"; }

std::string LogNaming::FixedFile() const
{
    std::string name = fixedName.empty() ? std::string("simserver") : fixedName;
    // The extension is added once: both "match" and "match.rcg" give "./match.rcg" when dir is
    // empty.
    if (!name.ends_with(ext))
        name += ext;
    return Folder() + name;
}

std::string LogNaming::Running(const std::string& stamp, const std::string& tag) const
{
    if (Fixed())
        return FixedFile();
    return Folder() + stamp + "-incomplete" + (tag.empty() ? "" : "-" + tag) + ext;
}

std::string LogNaming::Final(const std::string& stamp, const Match& m, bool stopped) const
{
    if (Fixed())
        return FixedFile();
    auto team = [&](char s) {
        return (m.HasTeam(s) ? m.TeamName(s) : std::string("null")) + "_" + std::to_string(m.Score(s));
    };
    return Folder() + stamp + "-" + team('l') + "-vs-" + team('r') + (stopped ? "-stopped" : "") + ext;
}

std::string LogNaming::Unused(const std::string& path)
{
    // With an error code exists does not throw; a failed check counts as "not there", so the name
    // is returned.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return path;
    const std::filesystem::path p(path);
    // The number goes before the last extension: "logs/a.rcg" becomes "logs/a-2.rcg".
    const std::string stem = (p.parent_path() / p.stem()).string();
    const std::string ext = p.extension().string();
    for (int n = 2;; ++n) {
        const std::string candidate = stem + "-" + std::to_string(n) + ext;
        if (!std::filesystem::exists(candidate, ec))
            return candidate;
    }
}

} // namespace sim
