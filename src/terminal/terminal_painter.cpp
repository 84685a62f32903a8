/*
 * Works out the bytes for one picture by trying alternatives on copies of the terminal state and
 * keeping the shorter result. paint() weighs sending the changes against clearing first,
 * paintRow() weighs writing a row's last blanks against erasing them, and moveTo() weighs cursor
 * moves against rewriting the gap. An attempt appends to its own string and advances its own
 * State, so the state adopted matches the bytes sent. shown_ changes only in forget() and at the
 * end of paint(), after the choice is made.
 */
#include "terminal/terminal_painter.h"

#include <utility>

namespace pennywardston {

namespace {

bool hasColours(const TerminalControls& controls) { return controls.depth != ColourDepth::kNone; }

}  // namespace

// state_ is built from controls_ by its default initialiser, so controls_ must stay declared
// before it in the class.
TerminalPainter::TerminalPainter(TerminalControls controls, GlyphTable glyphs)
    : controls_(std::move(controls)), glyphs_(std::move(glyphs)) {}

void TerminalPainter::resize(int lines, int columns) {
    lines_ = lines;
    columns_ = columns;
    forget();
}

void TerminalPainter::forget() {
    // A fresh State has an unknown pen and cursor, so the next cell written starts with a reset
    // and an absolute move.
    state_ = State{controls_};
    shown_.known.fill(false);
    drawWhole_ = true;
}

std::string TerminalPainter::leave() {
    std::string out;
    state_.pen.reset(out);
    state_.pen.forget();
    return out;
}

// With no colours there is no background to get wrong, so having the erase string is enough; with
// colours the erase must also fill in the pen's background.
bool TerminalPainter::erasesToBlack() const {
    return !controls_.eraseLineEnd.empty() && (controls_.erasesInColour || !hasColours(controls_));
}

// The arguments are not interchangeable: only `shown` may hold kErased, which matches a blank of
// whatever colour. Otherwise glyphs are compared by bytes and character set, and colours after
// reduction to the terminal's depth, so two cells that differ in the picture but not on this
// terminal are not sent again.
bool TerminalPainter::looksSame(const Cell& shown, const Cell& next) const {
    const Glyph& first = glyphs_[shown.character];
    const Glyph& second = glyphs_[next.character];
    if (first.bytes != second.bytes || first.lineDrawing != second.lineDrawing) return false;
    return shown.colour == kErased ||
           cursesColourOf(shown.colour, controls_.depth) == cursesColourOf(next.colour, controls_.depth);
}

bool TerminalPainter::needsWriting(const Picture& before, const Screen& next, int row, int column) const {
    return !before.isKnown(row, column) || !looksSame(before.cells.at(row, column), next.at(row, column));
}

std::string TerminalPainter::paint(const Screen& next, int rows) {
    static const Picture kErasedScreen = [] {
        Picture erased;
        erased.cells.clear(kErased);
        erased.known.fill(true);
        return erased;
    }();
    static const Picture kUnknownScreen{};

    // Two ways, each worked out from the same state: the changes alone, and a clear followed by
    // what the clear did not already show. The shorter is sent; a picture nothing is known of is
    // cleared first where the terminal can.
    const bool canClear = !controls_.clear.empty();
    State changes = state_;
    std::string changesOut;
    if (!drawWhole_ || !canClear) paintScreen(changes, shown_, next, rows, changesOut);

    State cleared = state_;
    std::string clearedOut;
    const bool clearsToBlack = controls_.erasesInColour || !hasColours(controls_);
    // Where a clear does not leave black, nothing after it counts as known, and each cell, blanks
    // included, is written.
    const Picture& blankScreen = clearsToBlack ? kErasedScreen : kUnknownScreen;
    if (canClear) {
        // The background has to be set before the clear, since the clear fills the screen with it.
        if (hasColours(controls_) && controls_.erasesInColour) cleared.pen.setForErase(clearedOut);
        clearedOut += controls_.clear;
        cleared.cursor = {1, 1};
        paintScreen(cleared, blankScreen, next, rows, clearedOut);
    }

    // When drawWhole_ is set and the terminal can clear, changesOut was never filled, so its size
    // of 0 must not decide; drawWhole_ is tested first. On equal lengths the changes win, without
    // a clear.
    const bool clearFirst = canClear && (drawWhole_ || clearedOut.size() < changesOut.size());
    state_ = clearFirst ? cleared : changes;
    drawWhole_ = false;
    const Picture& before = clearFirst ? blankScreen : shown_;
    for (int row = 1; row <= rows; ++row) {
        const int erasedFrom = state_.erasedFrom[static_cast<std::size_t>(row)];
        for (int column = 1; column <= Screen::kColumns; ++column) {
            Cell& cell = shown_.cells.at(row, column);
            // Erased cells are recorded as kErased, not in the colour `next` gives them, so a
            // later blank of another colour costs nothing. A cell that needed no writing keeps its
            // old record for the same reason.
            if (erasedFrom != 0 && column >= erasedFrom) {
                cell = Cell{' ', kErased};
            } else if (needsWriting(before, next, row, column)) {
                cell = next.at(row, column);
            } else if (clearFirst) {
                cell = before.cells.at(row, column);
            }
            shown_.known[Picture::index(row, column)] = true;
        }
    }
    // The marks hold for one picture only; one left over would make the next paint() record cells
    // as erased that were not.
    state_.erasedFrom.fill(0);
    return clearFirst ? clearedOut : changesOut;
}

void TerminalPainter::paintScreen(State& state, const Picture& before, const Screen& next, int rows,
                                  std::string& out) const {
    for (int row = 1; row <= rows; ++row) paintRow(state, before, next, row, out);
}

void TerminalPainter::paintRow(State& state, const Picture& before, const Screen& next, int row,
                               std::string& out) const {
    State plain = state;
    std::string plainOut;
    paintCells(plain, before, next, row, 1, Screen::kColumns, plainOut);

    // The blanks that end the row may be erased instead, from the first of them to be written.
    int firstTrailingBlank = Screen::kColumns + 1;
    // Ends at 1 for a row of blanks only and at kColumns + 1 for a row without a blank at its end.
    // If the last visible character is in column 10, this gives 11; if columns 11 to 14 already
    // show blanks, eraseFrom becomes 15.
    while (firstTrailingBlank > 1 && glyphs_[next.at(row, firstTrailingBlank - 1).character].blank())
        --firstTrailingBlank;
    int eraseFrom = 0;
    for (int column = firstTrailingBlank; column <= Screen::kColumns && eraseFrom == 0; ++column)
        if (needsWriting(before, next, row, column)) eraseFrom = column;

    if (erasesToBlack() && eraseFrom != 0) {
        State erased = state;
        std::string erasedOut;
        // With eraseFrom at 1 the range is empty and the row is just a move and an erase.
        paintCells(erased, before, next, row, 1, eraseFrom - 1, erasedOut);
        moveTo(erased, next, row, eraseFrom, erasedOut);
        erased.pen.setForErase(erasedOut);
        erasedOut += controls_.eraseLineEnd;
        erased.erasedFrom[static_cast<std::size_t>(row)] = eraseFrom;
        if (erasedOut.size() < plainOut.size()) {
            state = erased;
            out += erasedOut;
            return;
        }
    }
    state = plain;
    out += plainOut;
}

void TerminalPainter::paintCells(State& state, const Picture& before, const Screen& next, int row, int from, int to,
                                 std::string& out) const {
    for (int column = from; column <= to; ++column) {
        if (!needsWriting(before, next, row, column)) continue;
        const Cell& cell = next.at(row, column);
        if (isLastCell(row, column) && controls_.lastCellScrolls) {
            // Writing it would scroll the screen: a blank is erased there, anything else left out.
            if (glyphs_[cell.character].blank() && erasesToBlack()) {
                // The erase leaves the cursor where it is, so state.cursor stays right without an
                // update.
                moveTo(state, next, row, column, out);
                state.pen.setForErase(out);
                out += controls_.eraseLineEnd;
                state.erasedFrom[static_cast<std::size_t>(row)] = column;
            }
            continue;
        }
        moveTo(state, next, row, column, out);
        writeCell(state, cell, row, column, out);
    }
}

void TerminalPainter::moveTo(State& state, const Screen& next, int row, int column, std::string& out) const {
    const Cursor& cursor = state.cursor;
    if (cursor.row == row && cursor.column == column) return;

    // The absolute move is the starting point because it works from an unknown cursor; the
    // relative ones need a known column in the same row. An empty string marks a move the terminal
    // lacks and is passed over, or it would win as the shortest.
    const std::string* shortest = &controls_.move(row, column);
    auto consider = [&shortest](const std::string& move) {
        if (!move.empty() && move.size() < shortest->size()) shortest = &move;
    };
    const bool sameRow = cursor.row == row && cursor.column > 0;
    if (sameRow) consider(controls_.moveToColumn[static_cast<std::size_t>(column)]);
    if (sameRow && cursor.column < column) {
        consider(controls_.moveRight[static_cast<std::size_t>(column - cursor.column)]);
        // Or the cells between written again as they are, where that is fewer bytes.
        State rewritten = state;
        std::string gap;
        // The loop gives up once the gap is no shorter than the best move. From column 5 to 7, two
        // one-byte glyphs in the current pen beat a four-byte move, but a colour change between
        // them usually loses. The trial runs on a copy, so an abandoned gap leaves the pen as it
        // was.
        for (int between = cursor.column; between < column && gap.size() < shortest->size(); ++between)
            writeCell(rewritten, next.at(row, between), row, between, gap);
        if (gap.size() < shortest->size()) {
            state = rewritten;
            out += gap;
            return;
        }
    }
    out += *shortest;
    state.cursor = {row, column};
}

void TerminalPainter::writeCell(State& state, const Cell& cell, int row, int column, std::string& out) const {
    const Glyph& glyph = glyphs_[cell.character];
    // The pen must be set before the glyph's bytes, which the terminal draws with the attributes
    // then in force. Each glyph is taken to fill one column, however many bytes it has.
    state.pen.set(cell.colour, glyph.lineDrawing, out);
    out += glyph.bytes;
    // At the terminal's last column the cursor waits to wrap, or has wrapped: not known.
    state.cursor = column >= columns_ ? Cursor{} : Cursor{row, column + 1};
}

}  // namespace pennywardston
