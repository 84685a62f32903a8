#include "calculator/shown_value.h"

#include <cstdlib>
#include <string>

#include "base/picture_format.h"

namespace pennywardston {

double shownValue(double value, int decimals) {
    std::string mask(18, '#');
    if (decimals > 0) mask += "." + std::string(static_cast<std::size_t>(decimals), '#');
    const std::string shown = PictureFormat::format(mask, value);
    // An overflow or a non-finite value is marked by "%" and has no shorter form to test.
    if (shown.find('%') != std::string::npos) return value;
    return std::strtod(shown.c_str(), nullptr);
}

}  // namespace pennywardston
