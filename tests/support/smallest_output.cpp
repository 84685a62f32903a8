#include "support/smallest_output.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "terminal/code_page_437.h"

namespace pennywardston::testing {

namespace {

bool blank(const Cell& cell) { return cell.character == ' ' || cell.character == 0; }

struct Look {
    short foreground;   // -1 without colours; kUnknown before the first look is sent
    bool bold;
    bool blink;
};

constexpr short kUnknown = -2;

Look lookOf(const Cell& cell, ColourDepth depth) {
    const CursesColour colour = cursesColourOf(cell.colour, depth);
    return {colour.foreground, colour.bold, colour.blink};
}

bool looksSame(const Cell& a, const Cell& b, ColourDepth depth) {
    if (blank(a) && blank(b)) return true;
    const Look x = lookOf(a, depth), y = lookOf(b, depth);
    return a.character == b.character && x.foreground == y.foreground && x.bold == y.bold && x.blink == y.blink;
}

int utf8Bytes(std::uint8_t character) {
    const auto code = static_cast<unsigned>(codePage437Glyph(character));
    return code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
}

// The pen is the look the terminal draws in: every foreground from kUnknown to 15, with and
// without bold and blink.
constexpr int kPens = 18 * 4;
int penOf(const Look& look) { return (look.foreground + 2) * 4 + (look.bold ? 2 : 0) + (look.blink ? 1 : 0); }
Look lookOfPen(int pen) { return {static_cast<short>(pen / 4 - 2), (pen & 2) != 0, (pen & 1) != 0}; }
const int kFirstPen = penOf({kUnknown, false, false});

constexpr int kUnreachable = INT_MAX / 4;
using Costs = std::array<int, kPens>;

Costs unreachable() {
    Costs costs;
    costs.fill(kUnreachable);
    return costs;
}

void keepLess(int& kept, int cost) { kept = std::min(kept, cost); }

int sizeOf(const std::string& text) { return static_cast<int>(text.size()); }

// Which cells of a row are to be written, by column from 1.
using Changed = std::array<bool, Screen::kColumns + 1>;

class Model {
public:
    Model(const Screen& after, const TerminalControls& controls) : after_(after), controls_(controls) {}

    // The whole picture written from the first pen, with erasing allowed or not, the cursor
    // at (1, 1) first or anywhere; the cheapest over every pen it may end in.
    int screen(const std::array<Changed, Screen::kRows + 1>& changed, bool mayErase, bool cursorHome) const {
        Costs costs = unreachable();
        costs[static_cast<std::size_t>(kFirstPen)] = 0;
        for (int row = 1; row <= Screen::kRows; ++row)
            costs = this->row(costs, row, changed[static_cast<std::size_t>(row)], mayErase, row == 1 && cursorHome ? 1 : 0);
        return *std::min_element(costs.begin(), costs.end());
    }

private:
    // The string that takes the pen to `to`: only what is added, or from a reset where bold or
    // blink must go off.
    int change(int pen, const Look& to) const {
        const Look from = lookOfPen(pen);
        const int foreground = to.foreground < 0 ? 0 : sizeOf(controls_.foreground[static_cast<std::size_t>(to.foreground)]);
        const int bold = sizeOf(controls_.bold), blink = sizeOf(controls_.blink);
        if ((from.bold && !to.bold) || (from.blink && !to.blink))
            return sizeOf(controls_.reset) + sizeOf(controls_.blackBackground) + foreground + (to.bold ? bold : 0) +
                   (to.blink ? blink : 0);
        return (from.foreground != to.foreground ? foreground : 0) + (to.bold && !from.bold ? bold : 0) +
               (to.blink && !from.blink ? blink : 0);
    }

    // Writing the cells `first` to `last` of `row` from each pen: the bytes, into the pen each
    // leaves.
    Costs write(const Costs& from, int row, int first, int last) const {
        Costs costs = unreachable();
        for (int pen = 0; pen < kPens; ++pen) {
            if (from[static_cast<std::size_t>(pen)] >= kUnreachable) continue;
            int bytes = from[static_cast<std::size_t>(pen)];
            int now = pen;
            for (int column = first; column <= last; ++column) {
                const Cell& cell = after_.at(row, column);
                bytes += utf8Bytes(cell.character);
                if (blank(cell)) continue;
                const Look look = lookOf(cell, controls_.depth);
                bytes += change(now, look);
                now = penOf(look);
            }
            keepLess(costs[static_cast<std::size_t>(now)], bytes);
        }
        return costs;
    }

    // The shortest move to `column` of `row` from `from` on the same row (0: from elsewhere).
    int move(int row, int from, int column) const {
        if (from == column) return 0;
        int bytes = sizeOf(controls_.move(row, column));
        if (from == 0) return bytes;
        const std::string& toColumn = controls_.moveToColumn[static_cast<std::size_t>(column)];
        if (!toColumn.empty()) bytes = std::min(bytes, sizeOf(toColumn));
        if (column > from) {
            const std::string& right = controls_.moveRight[static_cast<std::size_t>(column - from)];
            if (!right.empty()) bytes = std::min(bytes, sizeOf(right));
        }
        return bytes;
    }

    static Costs added(const Costs& costs, int bytes) {
        Costs sum = costs;
        for (int& cost : sum)
            if (cost < kUnreachable) cost += bytes;
        return sum;
    }
    static Costs least(const Costs& a, const Costs& b) {
        Costs both;
        for (std::size_t pen = 0; pen < both.size(); ++pen) both[pen] = std::min(a[pen], b[pen]);
        return both;
    }

    // The changed cells of `row` up to `last`, each run after a move or after the unchanged
    // cells before it rewritten. `cursor`, the cursor's column on this row (0: elsewhere), becomes
    // the column after the last cell written.
    Costs writeChanged(const Costs& from, int row, const Changed& changed, int last, int& cursor) const {
        Costs costs = from;
        for (int column = 1; column <= last; ++column) {
            if (!changed[static_cast<std::size_t>(column)]) continue;
            if (cursor == 0 || column > cursor) {
                Costs reached = added(costs, move(row, cursor, column));
                if (cursor != 0) reached = least(reached, write(costs, row, cursor, column - 1));
                costs = reached;
            }
            costs = write(costs, row, column, column);
            cursor = column + 1;
        }
        return costs;
    }

    Costs row(const Costs& from, int row, const Changed& changed, bool mayErase, int startCursor) const {
        int cursor = startCursor;
        const Costs whole = writeChanged(from, row, changed, Screen::kColumns, cursor);
        if (!mayErase) return whole;
        int lastNonBlank = Screen::kColumns;
        while (lastNonBlank > 0 && blank(after_.at(row, lastNonBlank))) --lastNonBlank;
        int firstErased = lastNonBlank + 1;
        while (firstErased <= Screen::kColumns && !changed[static_cast<std::size_t>(firstErased)]) ++firstErased;
        if (firstErased > Screen::kColumns) return whole;

        // The erase may start anywhere from just after the last non-blank to the first blank
        // that changed.
        cursor = startCursor;
        const Costs before = writeChanged(from, row, changed, lastNonBlank, cursor);
        int moveBytes = INT_MAX;
        for (int column = lastNonBlank + 1; column <= firstErased; ++column)
            moveBytes = std::min(moveBytes, move(row, cursor, column));
        Costs erased = added(before, moveBytes);
        if (cursor != 0 && cursor <= lastNonBlank) erased = least(erased, write(before, row, cursor, lastNonBlank));
        return least(whole, added(erased, sizeOf(controls_.eraseLineEnd)));
    }

    const Screen& after_;
    const TerminalControls& controls_;
};

}  // namespace

int changedCells(const Screen& before, const Screen& after, ColourDepth depth) {
    int cells = 0;
    for (int row = 1; row <= Screen::kRows; ++row)
        for (int column = 1; column <= Screen::kColumns; ++column)
            if (!looksSame(before.at(row, column), after.at(row, column), depth)) ++cells;
    return cells;
}

int smallestOutput(const Screen& before, const Screen& after, const TerminalControls& controls) {
    const bool colours = controls.depth != ColourDepth::kNone;
    // An erase leaves the terminal's own background unless it erases in the colour set.
    const bool mayErase = !colours || controls.erasesInColour;
    const auto cells = [&](auto writes) {
        std::array<Changed, Screen::kRows + 1> changed{};
        for (int row = 1; row <= Screen::kRows; ++row)
            for (int column = 1; column <= Screen::kColumns; ++column)
                changed[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = writes(row, column);
        // A terminal that scrolls on writing the last cell never has it written.
        if (controls.lastCellScrolls) changed[Screen::kRows][Screen::kColumns] = false;
        return changed;
    };
    const Model model(after, controls);
    int bytes = model.screen(cells([&](int row, int column) {
                                 return !looksSame(before.at(row, column), after.at(row, column), controls.depth);
                             }),
                             mayErase, false);
    if (controls.clear.empty()) return bytes;

    // Cleared first, the cursor left at (1, 1): on a terminal that clears to its own background every cell is written
    // again, in black; otherwise only what is not blank.
    const bool writeEveryCell = colours && !controls.erasesInColour;
    const int clearBytes = sizeOf(controls.clear) + (colours && controls.erasesInColour ? sizeOf(controls.blackBackground) : 0);
    const int cleared = model.screen(
        cells([&](int row, int column) { return writeEveryCell || !blank(after.at(row, column)); }),
        mayErase && !writeEveryCell, true);
    return std::min(bytes, clearBytes + cleared);
}

int smallestGivingBack(const Screen& shown, const TerminalControls& controls) {
    const bool colours = controls.depth != ColourDepth::kNone;
    int lastRow = Screen::kRows;
    while (lastRow > 0 && shown.trimmedRow(lastRow).empty()) --lastRow;
    int bytes = sizeOf(controls.giveBack);
    for (int row = 1; row <= lastRow; ++row) {
        const int length = static_cast<int>(shown.trimmedRow(row).size());
        bytes += 2;
        if (length == 0) continue;
        if (colours) bytes += sizeOf(controls.blackBackground) + sizeOf(controls.reset);
        Look pen{-1, false, false};
        for (int column = 1; column <= length; ++column) {
            const Cell& cell = shown.at(row, column);
            bytes += utf8Bytes(cell.character);
            if (!colours || blank(cell)) continue;
            const Look look = lookOf(cell, controls.depth);
            const int foreground = sizeOf(controls.foreground[static_cast<std::size_t>(look.foreground)]);
            const int bold = look.bold ? sizeOf(controls.bold) : 0, blink = look.blink ? sizeOf(controls.blink) : 0;
            if ((pen.bold && !look.bold) || (pen.blink && !look.blink))
                bytes += sizeOf(controls.reset) + sizeOf(controls.blackBackground) + foreground + bold + blink;
            else
                bytes += (pen.foreground != look.foreground ? foreground : 0) + (pen.bold ? 0 : bold) +
                         (pen.blink ? 0 : blink);
            pen = look;
        }
    }
    return bytes;
}

}  // namespace pennywardston::testing
