// tour_loan FOLDER: writes HOUSE.MLY, the loan of the README's tour, into FOLDER as the program
// would have it after the tour's typing: 120000.00 at 7.250 % from MARCH 15, 2019, escrow 210.00,
// a minimum payment of 1050.00, then 1200.00 on APRIL 15 and 1050.00 on the 15th of MAY to
// SEPTEMBER 2019, each posted by the program's own payment posting. For the README's picture of
// the HTML page and the browser test; status 1 with a line on standard error when it cannot.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "loan/loan_file.h"
#include "os/folder.h"
#include "payments/payment_posting.h"
#include "support/loan_files.h"

using namespace pennywardston;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tour_loan FOLDER\n", stderr);
        return 2;
    }
    try {
        const testing::LoanTerms house{.name = "HOUSE", .kind = LoanKind::Monthly, .originMonthDay = 315, .originYear = 2019,
                                       .balance = 120000.0, .rate = 7.25f, .escrow = 210.0f, .minimumPayment = 1050.0f};
        // The loan file as new loan entry writes it, then its payments.
        const std::string bytes = testing::loanFileBytes(house.header(), house.recordsAfter(0));
        std::ofstream out(std::filesystem::path(argv[1]) / house.fileName(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error(house.fileName() + ": cannot be written");
        const Folder folder = Folder::open(argv[1]);
        LoanFile file = LoanFile::open(folder, house.fileName());
        postPayment(file, file.locateStateRecord(), LoanKind::Monthly, {415, 2019, 1200.0f, 0});
        for (std::int16_t month = 5; month <= 9; ++month)
            postPayment(file, file.locateStateRecord(), LoanKind::Monthly, {static_cast<std::int16_t>(month * 100 + 15), 2019, 1050.0f, 0});
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tour_loan: %s\n", failure.what());
        return 1;
    }
    return 0;
}
