// Key scripts for the entry field tests, written as one string: '|' is Enter, '^' Esc, '~' the
// Left arrow (character 0, then "K"); every other character, '\b' (Backspace) included, is typed
// as it is.
#pragma once

#include <string_view>

#include "console/virtual_device.h"

namespace pennywardston::testing {

inline void typeKeys(VirtualDevice& device, std::string_view script) {
    for (char c : script) {
        switch (c) {
            case '~': device.key(VirtualDevice::left()); break;
            case '^': device.key(VirtualDevice::escape()); break;
            case '|': device.key(VirtualDevice::enter()); break;
            default: device.type(std::string_view(&c, 1)); break;
        }
    }
}

}  // namespace pennywardston::testing
