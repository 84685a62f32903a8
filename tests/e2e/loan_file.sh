# A loan file written byte by byte, for the tests that run the program on a folder. Source it.
#
#   loan_file BALANCE   writes on standard output the loan HOUSE.MLY of the tests: 120,000.00 (or
#                       BALANCE, the bytes of a little-endian double as printf's \x escapes) at
#                       7.250 %, escrow 210.00, minimum payment 1,050.00, from 3/15/2019, no
#                       payment
loan_file() {
    printf '\0\0\0\0%b\0\0\xe8\x40\0\0\x52\x43\0\0\0\0' "${1:-\0\0\0\0\0\x4c\xfd\x40}"  # record 1, the state record
    head -c $((498 * 24)) /dev/zero                                                      # records 2 to 499
    printf '\x3b\x01\xe3\x07\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x40\x83\x44'              # record 500, the header
}
