// A number of seconds as the printer messages say it: "1 second", "30 seconds".
#pragma once

#include <chrono>
#include <string>

namespace pennywardston {

inline std::string secondsText(std::chrono::seconds limit) {
    const auto count = limit.count();
    return std::to_string(count) + (count == 1 ? " second" : " seconds");
}

}  // namespace pennywardston
