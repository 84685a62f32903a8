// The operations that write a loan, each as the keys of one whole-program run over two seed
// loans: the title key, the operation, then Esc back out to the exit screen.
#pragma once

#include <string>

#include "reliability/program_run.h"
#include "support/key_script.h"
#include "support/loan_files.h"

namespace pennywardston::testing {

// Two loans as the listing orders them: CAR.DLY (daily, two payments), HOUSE.MLY (monthly,
// three payments, and a spare record left behind by a deleted payment).
inline void seedLoans(const testing::TempFolder& folder) {
    writeLoan(folder, "CAR.DLY", headerRecord(601, 2020, 400.0f),
              {paymentRecord(701, 2020, 12000.0, 7.5f, 0.0f, 400.0f), paymentRecord(801, 2020, 11673.5, 7.5f, 0.0f, 400.0f),
               stateRecord(11347.25, 7.5f, 0.0f)});
    writeLoan(folder, "HOUSE.MLY", headerRecord(115, 2010, 800.0f),
              {paymentRecord(215, 2010, 100000.0, 6.0f, 200.0f, 800.0f),
               paymentRecord(315, 2010, 99900.0, 6.0f, 200.0f, 800.0f),
               paymentRecord(415, 2010, 99800.0, 6.0f, 200.0f, 800.0f), stateRecord(99700.0, 6.0f, 200.0f),
               LoanRecord{0, 0, 99600.0, 6.0f, 200.0f, 800.0f}});
}

// The keys of one run: the title key, then the operation, then Esc back out to the exit screen.
struct Operation {
    const char* what;
    std::string keys;
    FaultyCommands::DeleteFault deleteFault = FaultyCommands::DeleteFault::None;
};

inline const std::string kOpenCar = "x" + kEnter + kEnter;
inline const std::string kOpenHouse = "x" + kEnter + kDown + kEnter;
inline const std::string kLeaveLoan = kEsc + kEsc;

inline const Operation kOperations[] = {
    {"new loan", "x" + kDown + kEnter + "BOAT\rMONTHLY\r15000\r8.25\r0\r300\r5/1/21\rY" + kEsc},
    {"monthly payment", kOpenHouse + kDown + kEnter + kEnter + kEnter + "20" + kEnter + kLeaveLoan},
    {"extra monthly payment", kOpenHouse + kDown + kEnter + kDown + kEnter + "1234.56" + kEnter + kEnter + "20" + kEnter +
                                  kLeaveLoan},
    {"daily payment", kOpenCar + kDown + kEnter + kEnter + kEnter + "3" + kEnter + kLeaveLoan},
    {"minimum payment, escrow changed too", kOpenHouse + repeated(kDown, 2) + kEnter + "900" + kEnter + "Y" + kLeaveLoan},
    {"minimum payment alone", kOpenHouse + repeated(kDown, 2) + kEnter + "900" + kEnter + "N" + kLeaveLoan},
    {"escrow, payment changed too", kOpenHouse + repeated(kDown, 3) + kEnter + "250" + kEnter + "Y" + kLeaveLoan},
    {"escrow alone", kOpenHouse + repeated(kDown, 3) + kEnter + "250" + kEnter + "N" + kLeaveLoan},
    {"interest rate", kOpenHouse + repeated(kDown, 4) + kEnter + "5.5" + kEnter + kLeaveLoan},
    {"delete last payment", kOpenHouse + repeated(kDown, 5) + kEnter + "Y" + kLeaveLoan},
    {"delete a loan file", "x" + kEnter + kAltD + "Y" + kEsc + kEsc},
};

}  // namespace pennywardston::testing
