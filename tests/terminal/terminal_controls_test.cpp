/*
 * Looks up the control strings of several terminal types by name and checks them from two sides:
 * no string may still hold a delay mark or a parameter to fill in, and chosen strings and flags
 * must have exact values. What a type lacks is an empty string, while an unknown type makes the
 * lookup throw.
 */
#include "terminal/terminal_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/failure.h"

namespace pennywardston {
namespace {

// Puts the single strings and the tables into one list for the checks below. A string field added
// to the controls is checked only once it is added here too.
std::vector<std::string> everyString(const TerminalControls& controls) {
    std::vector<std::string> strings = {controls.clear,    controls.eraseLineEnd,     controls.reset,
                                        controls.bold,     controls.blink,            controls.blackBackground,
                                        controls.giveBack, controls.enterLineDrawing, controls.leaveLineDrawing};
    strings.insert(strings.end(), controls.foreground.begin(), controls.foreground.end());
    strings.insert(strings.end(), controls.moveTo.begin(), controls.moveTo.end());
    strings.insert(strings.end(), controls.moveToColumn.begin(), controls.moveToColumn.end());
    strings.insert(strings.end(), controls.moveRight.begin(), controls.moveRight.end());
    return strings;
}

TEST(TerminalControls, EveryStringIsFilledInAndPaddedAsTheTerminalTakesIt) {
    // vt100 asks for delays ("$<2>"): never sent as text.
    for (const char* type : {"xterm-256color", "xterm", "screen-256color", "vt100", "linux"}) {
        for (const std::string& string : everyString(terminalControlsFor(type))) {
            EXPECT_EQ(string.find("$<"), std::string::npos) << type << ": " << string;
            // In terminfo a parameter starts with a percent sign, so one left over means a string
            // that was never filled in.
            EXPECT_EQ(string.find('%'), std::string::npos) << type << ": " << string;
        }
    }
}

TEST(TerminalControls, WhatATerminalOffers) {
    const TerminalControls xterm = terminalControlsFor("xterm-256color");
    EXPECT_EQ(xterm.depth, ColourDepth::kSixteen);
    EXPECT_EQ(xterm.move(3, 31), "\x1b[3;31H");
    // The index is the column itself, counted from 1; for moveRight it is the distance, and a
    // distance of 1 needs no number.
    EXPECT_EQ(xterm.moveToColumn[31], "\x1b[31G");
    EXPECT_EQ(xterm.moveRight[1], "\x1b[C");
    EXPECT_EQ(xterm.moveRight[12], "\x1b[12C");
    EXPECT_EQ(xterm.foreground[3 + 8], "\x1b[93m");   // by curses colour: bright yellow
    EXPECT_EQ(xterm.blackBackground, "\x1b[40m");
    EXPECT_TRUE(xterm.erasesInColour);
    EXPECT_FALSE(xterm.lastCellScrolls);

    const TerminalControls eight = terminalControlsFor("xterm");
    EXPECT_EQ(eight.depth, ColourDepth::kEight);
    EXPECT_EQ(eight.foreground[3], "\x1b[33m");
    // The entry exists but is empty: with eight colours the bright ones have no string of their
    // own.
    EXPECT_EQ(eight.foreground[11], "");

    const TerminalControls screen = terminalControlsFor("screen-256color");
    EXPECT_FALSE(screen.erasesInColour);
    EXPECT_EQ(screen.enterLineDrawing, "\x0e");

    const TerminalControls mono = terminalControlsFor("vt100");
    EXPECT_EQ(mono.depth, ColourDepth::kNone);
    EXPECT_EQ(mono.blackBackground, "");
    EXPECT_EQ(mono.moveToColumn[5], "");

    EXPECT_THROW(terminalControlsFor("no-such-terminal"), Failure);
}

}  // namespace
}  // namespace pennywardston
