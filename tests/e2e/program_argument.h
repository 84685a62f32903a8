// The main of a GoogleTest binary that runs the real program: the program's path is the one
// argument after GoogleTest's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace pennywardston::testing {

// Sets `program` from the arguments and runs every test; 2 for a usage mistake.
inline int runTestsOfProgram(int argc, char** argv, std::string& program) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [GoogleTest options] PROGRAM\n", argv[0]);
        return 2;
    }
    program = argv[1];
    return RUN_ALL_TESTS();
}

}  // namespace pennywardston::testing
