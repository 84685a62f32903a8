/*
 * Converts a LoanRecord to and from its file bytes with shifts and bit casts, so the result
 * depends on neither the machine's byte order nor the struct's padding. encode and decode repeat
 * the same offsets and widths, and a change to one must be made in the other.
 */
#include "loan/loan_record.h"

#include <bit>
#include <cstring>

namespace pennywardston {

namespace {

template <typename Unsigned>
void putLittleEndian(LoanRecord::Bytes& bytes, int offset, Unsigned value) {
    // Lowest byte first: 0x1234 is stored as 0x34, then 0x12.
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        bytes[static_cast<std::size_t>(offset) + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

template <typename Unsigned>
Unsigned getLittleEndian(const LoanRecord::Bytes& bytes, int offset) {
    Unsigned value = 0;
    // The byte is widened before the shift, because a 64-bit value shifts by up to 56 bits, more
    // than an int can take.
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        value |= static_cast<Unsigned>(static_cast<Unsigned>(bytes[static_cast<std::size_t>(offset) + i]) << (8 * i));
    return value;
}

}  // namespace

LoanRecord::Bytes LoanRecord::encode() const {
    Bytes bytes{};
    // A negative value survives the unsigned cast: -1 is stored as 0xFF 0xFF and decode turns it
    // back into -1.
    putLittleEndian(bytes, 0, static_cast<std::uint16_t>(monthDay));
    putLittleEndian(bytes, 2, static_cast<std::uint16_t>(year));
    putLittleEndian(bytes, 4, std::bit_cast<std::uint64_t>(balance));
    putLittleEndian(bytes, 12, std::bit_cast<std::uint32_t>(rate));
    putLittleEndian(bytes, 16, std::bit_cast<std::uint32_t>(escrow));
    putLittleEndian(bytes, 20, std::bit_cast<std::uint32_t>(amount));
    return bytes;
}

LoanRecord LoanRecord::decode(const Bytes& bytes) {
    LoanRecord record;
    record.monthDay = static_cast<std::int16_t>(getLittleEndian<std::uint16_t>(bytes, 0));
    record.year = static_cast<std::int16_t>(getLittleEndian<std::uint16_t>(bytes, 2));
    record.balance = std::bit_cast<double>(getLittleEndian<std::uint64_t>(bytes, 4));
    record.rate = std::bit_cast<float>(getLittleEndian<std::uint32_t>(bytes, 12));
    record.escrow = std::bit_cast<float>(getLittleEndian<std::uint32_t>(bytes, 16));
    record.amount = std::bit_cast<float>(getLittleEndian<std::uint32_t>(bytes, 20));
    return record;
}

CalendarDate recordDate(const LoanRecord& record) {
    const MonthAndDay split = splitMonthDayTruncating(record.monthDay);
    return {split.month, split.day, record.year};
}

}  // namespace pennywardston
