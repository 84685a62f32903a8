// The loans a directory listing names, as the loan list shows them: the reading of LIST.DIR's
// bytes (what "DIR > LIST.DIR" writes) into LoanEntry items, and the loans of a folder read that
// way without writing LIST.DIR at all (what the command-line tasks look a loan up in).
//
// The listing is read item by item: blanks and tabs before an item are skipped; an item ends at
// a comma or at the end of its line (CR LF); trailing blanks are dropped; an item that begins
// with a double quote runs to the next double quote. Items of 12 characters or fewer mean
// nothing. A longer item is a loan when, after its leading blanks, the text from its 9th
// character on (leading blanks removed) begins with "MLY " or "DLY ": its first 8 characters are
// the name, blank-padded as listed. So a listing line with a size written with thousands
// separators still yields its loan from the item before the first comma.
//
// readListing is a pure function over arbitrary bytes: it never reads outside them. A name that
// could not be a plain file name of the working directory (a path separator, a control
// character, an inner blank) is never taken for a loan, so nothing read from the listing can
// lead a later open or DEL outside the directory.
#pragma once

#include <string_view>
#include <vector>

#include "loan/loan_directory.h"
#include "os/folder.h"

namespace pennywardston {

// The loans named by `listing`, in listing order. The first item is read before any test for
// the end of the listing, so an empty listing is a Failure.
LoanDirectory readListing(std::string_view listing);
// The same loans, every one of them (the LoanDirectory stores only as many as it has room for).
std::vector<LoanEntry> listedLoans(std::string_view listing);

// Every loan the loan list would show for `folder`, from the listing "DIR > LIST.DIR" would
// write, without writing LIST.DIR or anything else. A folder that cannot be read is a Failure
// "cannot list FOLDER: the system's reason".
std::vector<LoanEntry> loansInFolder(const Folder& folder);

}  // namespace pennywardston
