// One run of the print menu on the loan file kFile (written by the test with writeLoan): keys
// are scripted, the printer output and the screen are read back.
#pragma once

#include <string>
#include <vector>

#include "loan/loan_file.h"
#include "loan/loan_state.h"
#include "loan/month_table.h"
#include "reports/print_loan_information.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"

namespace pennywardston::testing {

struct ReportRun {
    static constexpr const char* kFile = "CAR.MLY";

    // Runs the print menu once with `keys` typed, after the loan is written.
    const std::string& print(const std::string& keys) {
        queueKeys(vc.device, keys);
        LoanFile file = LoanFile::open(vc.folder.handle(), kFile);
        LoanState state = LoanState::load(file);
        LoanContext context{vc.console, months, entry, file, state};
        printLoanInformation(context);
        return vc.printer.output();
    }

    VirtualConsole vc;
    MonthTable months;
    LoanEntry entry{"CAR     ", LoanKind::Monthly};
};

// Menu keys: the first item is current; "2" moves down.
inline const std::string kPaymentsOfYear = "\r";
inline const std::string kAllPayments = "2\r";
inline const std::string kSchedule = "22\r";

inline std::string crlf(const std::string& line) { return line + "\r\n"; }
inline std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }
inline const std::string kEject = "\f\r\n";

inline std::string heading(const std::string& columns) {
    return crlf(blanks(39) + "CAR     ") + crlf("") + crlf("") + crlf(columns) + crlf("");
}
inline const std::string kPaymentsColumns =
    "    DATE            PAYMENT       PRNCPL   INTRST   ESCROW         BALANCE";
inline const std::string kScheduleColumns =
    "    #  DATE            PAYMENT     PRNCPL   INTRST   ESCROW         BALANCE";

// The lines of `output` (CR LF removed), a form feed left at the start of its line.
inline std::vector<std::string> linesOf(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(output.substr(start, end - start));
    if (start < output.size()) lines.push_back(output.substr(start));
    return lines;
}

}  // namespace pennywardston::testing
