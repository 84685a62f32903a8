// PrinterJob: one printout as one printer job, held by the code that prints it.
//
//     PrinterJob job(console);
//     ... the printout's lines and form feeds ...
//     job.finish();
//
// finish() ends the job through the Console, which retries after the printer message like any
// print operation. A job left without finish() (a failure or the end of the program came first)
// is abandoned when the guard goes, so a printer never holds a half printout as finished. Must
// not outlive the Console. Jobs may nest: only the outermost one reaches the printer.
#pragma once

#include "console/console.h"

namespace pennywardston {

class PrinterJob {
public:
    explicit PrinterJob(Console& console) : console_(console) { console_.beginPrinterJob(); }
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;
    ~PrinterJob() {
        if (!finished_) console_.abandonPrinterJob();
    }

    void finish() {
        console_.endPrinterJob();
        finished_ = true;
    }

private:
    Console& console_;
    bool finished_ = false;
};

}  // namespace pennywardston
