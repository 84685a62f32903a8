// PictureFormat: numbers under picture masks ("#", ".", ",", "$$", a leading "+", literals),
// rounded half away from zero at the last shown digit; a value that does not fit is shown in
// full after a "%". Also the plain integer form (sign position, digits, one trailing blank).
// Pure functions, no I/O. Non-finite values print as "%" followed by "INF", "-INF" or "NAN".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pennywardston {

class PictureFormat {
public:
    static std::string format(std::string_view mask, std::int16_t value);
    static std::string format(std::string_view mask, float value);
    static std::string format(std::string_view mask, double value);
    static std::string plainInteger(std::int16_t value);
};

}  // namespace pennywardston
