// LoanDirectory: the loans found at start-up, in listing order, as name and kind.
//
// Entries read from the listing hold the 8-character name field blank-padded; entries added by
// new loan entry hold the name as typed. Room for 21 entries: a listing with more loan files is
// counted beyond that without storing them, so the over-limit screen can be reached. Changed
// only by loan deletion (remove) and new loan entry (append).
#pragma once

#include <string>
#include <vector>

#include "loan/loan_kind.h"

namespace pennywardston {

struct LoanEntry {
    std::string name;  // at most 8 characters, possibly blank-padded
    LoanKind kind = LoanKind::Monthly;

    // The name without trailing blanks.
    std::string trimmedName() const;
    // NAME.EXT, the loan's file in the working directory ("HOUSE.MLY").
    std::string fileName() const { return trimmedName() + "." + std::string(extensionOf(kind)); }
};

class LoanDirectory {
public:
    static constexpr int kSlots = 21;
    static constexpr int kLoanLimit = 20;

    // Count of loans found, stored or not.
    int count() const { return static_cast<int>(entries_.size()) + uncounted_; }
    // count() - 1; -1 when empty.
    int lastIndex() const { return count() - 1; }
    bool empty() const { return count() == 0; }
    bool overLimit() const { return lastIndex() >= kLoanLimit; }

    const LoanEntry& at(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
    const std::vector<LoanEntry>& entries() const { return entries_; }
    // The stored entries' names as stored, in order.
    std::vector<std::string> names() const;

    // Stores the entry, or only counts it when the 21 slots are full.
    void append(LoanEntry entry);
    // Removes the stored entry at `index`; the later ones move up.
    void remove(int index);
    // True when a loan of this name (trailing blanks removed, either kind) exists.
    bool containsName(const std::string& trimmedName) const;

private:
    std::vector<LoanEntry> entries_;
    int uncounted_ = 0;
};

}  // namespace pennywardston
