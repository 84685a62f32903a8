/*
 * Turns the bytes of a directory listing into loan entries. ItemReader cuts the bytes into items,
 * handleItem keeps those that have the shape of a loan, and listedLoans drives the two until the
 * reader is at its end. loansInFolder feeds that path from a folder, and readListing copies its
 * result into a LoanDirectory.
 */
#include "loan/loan_listing.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/short_name.h"
#include "os/directory_listing.h"
#include "os/file_system.h"
#include "os/system_error.h"

namespace pennywardston {

namespace {

constexpr std::size_t kShortestMeaningfulItem = 13;
constexpr std::size_t kNameField = 8;

// Sequential reading of listing items, one at a time.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ >= bytes_.size(); }

    std::string next() {
        if (atEnd()) throw Failure(FailureKind::DeviceIo, "the directory listing ended before an item");
        while (!atEnd() && (peek() == ' ' || peek() == '\t')) ++position_;
        std::string item;
        if (!atEnd() && peek() == '"') {
            // Commas and line ends inside the quotes belong to the item, and without a closing
            // quote it runs to the end of the listing.
            ++position_;
            while (!atEnd() && peek() != '"') item += bytes_[position_++];
            if (!atEnd()) ++position_;
            // Whatever stands between the closing quote and the end of the item is not part of it.
            while (!atEnd() && peek() != ',' && !atLineEnd()) ++position_;
        } else {
            while (!atEnd() && peek() != ',' && !atLineEnd()) item += bytes_[position_++];
            while (!item.empty() && item.back() == ' ') item.pop_back();
        }
        skipDelimiter();
        return item;
    }

private:
    // Has no bounds check, so atEnd() must be tested before this and before atLineEnd().
    char peek() const { return bytes_[position_]; }
    bool atLineEnd() const { return peek() == '\r' || peek() == '\n'; }

    // Takes one delimiter at most, CR LF counting as one, so two commas in a row give an empty
    // item between them.
    void skipDelimiter() {
        if (atEnd()) return;
        if (peek() == ',') {
            ++position_;
        } else if (peek() == '\r') {
            ++position_;
            if (!atEnd() && peek() == '\n') ++position_;
        } else if (peek() == '\n') {
            ++position_;
        }
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
};

// The name field: name characters, then only blanks.
bool isPlainName(std::string_view field) {
    std::size_t end = field.find_last_not_of(' ');
    if (end == std::string_view::npos) return false;
    for (std::size_t i = 0; i <= end; ++i)
        if (!isShortNameCharacter(static_cast<unsigned char>(field[i]))) return false;
    return true;
}

void handleItem(std::string_view item, std::vector<LoanEntry>& loans) {
    if (item.size() < kShortestMeaningfulItem) return;
    std::size_t first = item.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    item.remove_prefix(first);
    std::string_view name = item.substr(0, kNameField);
    // The length was tested with the leading blanks still on, so fewer than 8 characters may be
    // left here, and substr(8) would then throw.
    std::string_view rest = item.size() > kNameField ? item.substr(kNameField) : std::string_view{};
    std::size_t restStart = rest.find_first_not_of(' ');
    rest = restStart == std::string_view::npos ? std::string_view{} : rest.substr(restStart);
    // "HOUSE    MLY  120" leaves "MLY  120" here and is a Monthly loan; "MLYX", or an item ending
    // right after "MLY", fails the test for a blank.
    const std::optional<LoanKind> kind = rest.size() > 3 && rest[3] == ' ' ? loanKindOfExtension(rest.substr(0, 3)) : std::nullopt;
    if (!kind) return;
    if (!isPlainName(name)) return;
    loans.push_back(LoanEntry{std::string(name), *kind});
}

}  // namespace

std::vector<LoanEntry> listedLoans(std::string_view listing) {
    std::vector<LoanEntry> loans;
    ItemReader reader(listing);
    // Each next() consumes at least one byte, if only a delimiter, so the loop ends.
    do {
        handleItem(reader.next(), loans);
    } while (!reader.atEnd());
    return loans;
}

std::vector<LoanEntry> loansInFolder(const Folder& folder) {
    // Listed once first for the system's reason when the folder cannot be read.
    try {
        folder.files().names(folder);
    } catch (const SystemError& error) {
        throw Failure(FailureKind::FileNotFound, "cannot list " + folder.path().string() + ": " + error.reason());
    }
    try {
        return listedLoans(directoryListing(folder));
    } catch (const Failure& failure) {
        // The kind is kept, so an empty listing still reaches the caller as DeviceIo, now with the
        // folder named.
        throw Failure(failure.kind(), "cannot list " + folder.path().string() + ": " + failure.what());
    }
}

LoanDirectory readListing(std::string_view listing) {
    LoanDirectory directory;
    for (LoanEntry& entry : listedLoans(listing)) directory.append(std::move(entry));
    return directory;
}

}  // namespace pennywardston
