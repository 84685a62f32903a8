// Where printer output goes: the spool file PRINTOUT.TXT or a printer command for the program,
// memory for tests.
//
// Output travels in jobs: one printout, from its first line to its last form feed, is sent
// between beginJob and endJob. A write either delivers all its bytes or throws Failure 24 (not
// ready) or 25 (fault) having delivered none of them, so a retry never doubles output. endJob
// hands over whatever the job still holds (a printer that takes a job whole sends it there) or
// throws 24 or 25; called again after such a failure it sends the whole job again. abandonJob
// ends a job that will not be finished (the program is ending) and never throws. The Console
// keeps the calls in this order; a port need not check them.
//
// lastWords is what a printer that is another program (the printer command) said or how it
// ended, after its last failure, for the printer message; "" for every other printer.
#pragma once

#include <string>
#include <string_view>

namespace pennywardston {

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    virtual void beginJob() {}
    virtual void write(std::string_view bytes) = 0;
    virtual void endJob() {}
    virtual void abandonJob() noexcept {}
    virtual std::string lastWords() const { return {}; }
};

}  // namespace pennywardston
