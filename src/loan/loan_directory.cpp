/*
 * Keeps an ordered list of loans in which those past the last slot are only counted, so count()
 * can exceed the number of entries an index reaches.
 */
#include "loan/loan_directory.h"

namespace pennywardston {

std::string LoanEntry::trimmedName() const {
    std::string trimmed = name;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    return trimmed;
}

std::vector<std::string> LoanDirectory::names() const {
    std::vector<std::string> names;
    for (const LoanEntry& entry : entries_) names.push_back(entry.name);
    return names;
}

void LoanDirectory::append(LoanEntry entry) {
    if (static_cast<int>(entries_.size()) < kSlots)
        entries_.push_back(std::move(entry));
    else
        ++uncounted_;
}

// Leaves uncounted_ alone: a loan that was only counted does not move into the freed slot.
void LoanDirectory::remove(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    entries_.erase(entries_.begin() + index);
}

// Only the stored side is trimmed, so the argument must come without trailing blanks.
bool LoanDirectory::containsName(const std::string& trimmedName) const {
    for (const LoanEntry& entry : entries_)
        if (entry.trimmedName() == trimmedName) return true;
    return false;
}

}  // namespace pennywardston
