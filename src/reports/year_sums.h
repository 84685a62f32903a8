// The payments of one calendar year and their figures summed: what a loan paid in a year, to
// hold against a lender's yearly statement.
//
// A payment belongs to the year its date (the year the record holds) names, whenever it was
// posted. The sums are of the figures exactly as the CSV export shows each payment
// (reports/report_rows.h), added in whole cents (base/cents.h): a column of the export summed by
// hand gives the same figure to the cent. A figure of any payment that cannot be money stops the
// sums with FigureNotMoney, as it stops the export. Pure, no I/O.
#pragma once

#include <vector>

#include "base/cents.h"
#include "loan/loan_record.h"

namespace pennywardston {

struct YearSums {
    int payments = 0;
    Cents principal;
    Cents interest;
    Cents escrow;
    Cents total;  // the payments' amounts, escrow included
};

// The numbers (1 up) of the payments dated in `year`, in the file's order. `records[k]` is record
// k (index 0 unused) up to the state record `stateRecord` at least.
std::vector<int> paymentsInYear(const std::vector<LoanRecord>& records, int stateRecord, int year);

// The sums of the payments dated in `year`; every payment's figures are shown first, so a figure
// that cannot be money in any of them throws FigureNotMoney.
YearSums yearSums(const std::vector<LoanRecord>& records, int stateRecord, int year);

}  // namespace pennywardston
