/*
 * Formats the value behind an entry; type decides how target is cast, so the two must agree.
 */
#include "ParamEntry.h"

#include <cstdio>

std::string ParamEntry::ValueText() const
{
    char text[64];
    switch (type) {
    case ParamType::Integer:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(*static_cast<std::int32_t*>(target)));
        return text;
    case ParamType::Real:
        // Six significant digits without trailing zeros: 14.02f prints as 14.02.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(*static_cast<float*>(target)));
        return text;
    case ParamType::Flag:
    case ParamType::Switch: return *static_cast<bool*>(target) ? "on" : "off";
    case ParamType::Text: return *static_cast<std::string*>(target);
    case ParamType::End: break;
    }
    return {};
}
