// The figures of the printed loan reports and the masks they are printed under, in one place for
// the printouts and for the CSV export, so that both show the same figures by construction.
//
// A payment line of the payments report splits record k's amount into principal (the fall of the
// balance from record k to record k + 1, worked out as a double and kept as a single), escrow and
// interest (what is left, single); its balance is the one after the payment. Pure, no I/O.
#pragma once

#include <string_view>

#include "loan/loan_record.h"

namespace pennywardston {

struct ReportMasks {
    std::string_view opening;    // the opening balance
    std::string_view payment;
    std::string_view principal;
    std::string_view interest;
    std::string_view escrow;
    std::string_view balance;    // after the payment
};

inline constexpr ReportMasks kPaymentsReportMasks{"######.##", "########.##", "##########.##",
                                                  "######.##", "######.##",   "########.##"};
inline constexpr ReportMasks kScheduleReportMasks{"######.##", "######.##", "########.##",
                                                  "######.##", "######.##", "########.##"};
// The payment number of a schedule line.
inline constexpr std::string_view kScheduleNumberMask = "###";

struct PaymentFigures {
    float payment;
    float principal;
    float interest;
    float escrow;
    double balance;  // after the payment
};

PaymentFigures paymentFigures(const LoanRecord& payment, const LoanRecord& after);

}  // namespace pennywardston
