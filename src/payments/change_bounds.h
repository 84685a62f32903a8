// The money rules of the change screens: the lowest minimum payment the loan allows, the highest
// rate the minimum payment allows, and the linked proposal that moves the other value by the
// same difference. Both bounds use one month's interest on the balance, daily loans too.
//
// Each is one expression in extended precision rounded once to single. Pure functions.
#pragma once

namespace pennywardston {

// r * B / 1200 + escrow + 0.005 (0.005 the single widened): the month's interest plus escrow,
// half a cent up.
float lowestMinimumPayment(float rate, double balance, float escrow);

// The rate whose month's interest uses up the payment less escrow, less half a tenth of a cent:
// (payment - escrow) * 1200 / B - 0.0005 (1200 single, 0.0005 the single widened), at most
// 99.999. A balance of 0 or less, or a result that is not a number, gives 99.999.
float rateBound(float minimumPayment, float escrow, double balance);

// The linked question's proposal: `other` moved by the change from `oldValue` to `newValue`,
// newValue - oldValue + other. Nothing keeps it positive.
float linkedProposal(float newValue, float oldValue, float other);

}  // namespace pennywardston
