/*
 * Cuts a name at its first dot and tests the length and characters of each part, without copying:
 * the parts are views into the caller's text and last only as long as it does.
 */
#include "base/short_name.h"

#include <algorithm>

namespace pennywardston {

namespace {

constexpr std::size_t kLongestBase = 8;
constexpr std::size_t kLongestExtension = 3;

bool isNamePart(std::string_view part, std::size_t longest) {
    if (part.empty() || part.size() > longest) return false;
    return std::all_of(part.begin(), part.end(), [](char c) { return isShortNameCharacter(static_cast<unsigned char>(c)); });
}

}  // namespace

bool isShortNameCharacter(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    static constexpr std::string_view kSpecial = "!#$%&'()-@^_`{}~";
    return kSpecial.find(static_cast<char>(c)) != std::string_view::npos;
}

bool splitShortName(std::string_view name, ShortName& parts) {
    // A second dot falls into the extension, where it is no name character, so "A.B.C" is refused.
    const std::size_t dot = name.find('.');
    parts.base = name.substr(0, dot);
    parts.extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (!isNamePart(parts.base, kLongestBase)) return false;
    // No dot means no extension to check, but "NAME." is refused for its empty one.
    return dot == std::string_view::npos || isNamePart(parts.extension, kLongestExtension);
}

}  // namespace pennywardston
