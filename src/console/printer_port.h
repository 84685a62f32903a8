// Where printer output goes: the spool file PRINTOUT.TXT for the program, memory for tests.
// A write either delivers all its bytes or throws Failure 24 (cannot be opened: not ready) or
// 25 (a write failed: fault) having delivered none of them, so a retry never doubles output.
#pragma once

#include <string_view>

namespace pennywardston {

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    virtual void write(std::string_view bytes) = 0;
};

}  // namespace pennywardston
