// The bytes that bring a terminal from the picture it shows to the next one, as few as the
// terminal's control strings allow. It keeps what the terminal shows, where its cursor is and
// which attributes are set (the pen), and for every picture sends per row only the cells that
// look different, per run one cursor move (or the unchanged cells between, where fewer bytes),
// and per cell only the attributes that differ from the pen. Blanks at a line end are erased and
// the whole screen is cleared first where that is shorter, on terminals whose erase leaves the
// black background every cell has. A blank written is written in its colour, as every other
// cell, so that a picture drawn in steps and one drawn whole are the same cell for cell; a blank
// that was erased takes any blank.
//
// Pure: it writes nothing itself; the terminal device sends what paint() returns. It cannot know
// what anyone else writes to the terminal: forget() after curses or anything else has written.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/screen.h"
#include "terminal/terminal_controls.h"
#include "terminal/terminal_glyphs.h"
#include "terminal/terminal_pen.h"

namespace pennywardston {

class TerminalPainter {
public:
    TerminalPainter(TerminalControls controls, GlyphTable glyphs);
    // Its pens point into its controls.
    TerminalPainter(const TerminalPainter&) = delete;
    TerminalPainter& operator=(const TerminalPainter&) = delete;

    const TerminalControls& controls() const { return controls_; }

    // The terminal's size; what it shows is forgotten.
    void resize(int lines, int columns);
    // What the terminal shows, its cursor and its pen are unknown: the next picture is drawn whole.
    void forget();

    // What turns the terminal's rows 1 to `rows` into those of `next`; "" when they look the same.
    std::string paint(const Screen& next, int rows);

    // What puts the pen back to the terminal's normal attributes, before the terminal is given
    // back; the pen is then unknown.
    std::string leave();

private:
    struct Cursor {
        int row = 0;   // 0: not known
        int column = 0;
    };
    struct State {
        explicit State(const TerminalControls& controls) : pen(controls) {}
        TerminalPen pen;
        Cursor cursor;
        std::array<int, Screen::kRows + 1> erasedFrom{};  // by row: the line erased from there
    };
    // What the terminal is known to show; a cell of colour kErased is a blank of any colour.
    static constexpr std::uint8_t kErased = 0xFF;
    struct Picture {
        Screen cells;
        std::array<bool, Screen::kRows * Screen::kColumns> known{};
        bool isKnown(int row, int column) const { return known[index(row, column)]; }
        static std::size_t index(int row, int column) {
            return static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1);
        }
    };

    bool needsWriting(const Picture& before, const Screen& next, int row, int column) const;
    bool looksSame(const Cell& a, const Cell& b) const;
    bool erasesToBlack() const;
    bool isLastCell(int row, int column) const { return row == lines_ && column == columns_; }

    void paintScreen(State& state, const Picture& before, const Screen& next, int rows, std::string& out) const;
    void paintRow(State& state, const Picture& before, const Screen& next, int row, std::string& out) const;
    void paintCells(State& state, const Picture& before, const Screen& next, int row, int from, int to,
                    std::string& out) const;
    void moveTo(State& state, const Screen& next, int row, int column, std::string& out) const;
    void writeCell(State& state, const Cell& cell, int row, int column, std::string& out) const;

    TerminalControls controls_;
    GlyphTable glyphs_;
    int lines_ = Screen::kRows;
    int columns_ = Screen::kColumns;
    State state_{controls_};
    Picture shown_;
    bool drawWhole_ = true;   // nothing the terminal shows is known: clear it first
};

}  // namespace pennywardston
