// The refinance table: choose a loan, read its balance, rate, escrow and minimum payment from
// its file (opened only to read, closed at once), take a rate increment, and show the RateGrid
// of refinancing the balance: four year columns around the loan's current term and the current
// term itself, every payment with the loan's escrow, difference mode against the loan's payment.
// A loan without a current term (paid off, payment too low) is refused with a message. Every way
// out returns to the caller (the main menu); the loan file is never written.
#pragma once

#include <string>

#include "calculator/calculator_context.h"
#include "calculator/rate_grid.h"
#include "calculator/refinance_term.h"

namespace pennywardston {

void runRefinanceTable(CalculatorContext& context);

// What the refinance reads from a loan.
struct RefinanceLoan {
    float minimumPayment = 0.0f;  // escrow included
    double balance = 0.0;
    float rate = 0.0f;
    float escrow = 0.0f;

    // The present payment without escrow: the grid's base payment.
    float payment() const {
        return static_cast<float>(static_cast<Extended>(minimumPayment) - static_cast<Extended>(escrow));
    }
};

// The grid of refinancing `loan` (whose current term is `term`, defined), rows `increment` apart.
// `name` is the loan's name as the directory holds it.
RateGrid refinanceGrid(const std::string& name, const RefinanceLoan& loan, const CurrentTerm& term,
                       float increment);

// "$####.##", "$#####.##" or "$######.##" with the balance, the mask picked on the cents shown.
std::string balanceInDollars(double balance);

}  // namespace pennywardston
