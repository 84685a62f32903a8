/*
 * Checks the bytes a painter sends to turn the picture on a terminal into the next one. The
 * painter remembers the last picture, the cursor and the pen, so most tests paint a first screen
 * only to set that memory and then compare the bytes of the next paint exactly. Others pass the
 * bytes to a small model of a terminal and look at the cells it ends up with. The model keeps its
 * state too, so it must receive every paint of its painter, in order.
 */
#include "terminal/terminal_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <random>
#include <string>
#include <vector>

#include "base/colours.h"

namespace pennywardston {
namespace {

// A terminal of the ANSI kind the controls below describe (xterm, screen), as far as the painter
// speaks to it: what each cell shows, with its attributes.
class AnsiTerminal {
public:
    // Serves for a cell and for the pen alike. The default is a blank in the terminal's own
    // colours, not on black.
    struct Shown {
        std::string glyph = " ";
        int foreground = -1;   // -1 the default
        int background = -1;
        bool bold = false;
        bool blink = false;
        bool lineDrawing = false;
        // Compares every field, so a plain q and a q of the line-drawing set are different cells.
        bool operator==(const Shown&) const = default;
    };

    // The cells start with background -1, so a 0 found later shows that the painter's bytes
    // reached that cell.
    AnsiTerminal(int lines, int columns, bool erasesInColour)
        : lines_(lines), columns_(columns), erasesInColour_(erasesInColour),
          cells_(static_cast<std::size_t>(lines * columns)) {}

    // Pen, cursor and pending wrap last from call to call, but the place inside a control does
    // not: each call must bring whole controls and whole characters.
    void receive(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const char byte = bytes[i];
            if (byte == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '(') {
                // ESC ( 0 enters the line-drawing set and ESC ( B leaves it; both are three bytes
                // long.
                pen_.lineDrawing = bytes[i + 2] == '0';
                i += 3;
            } else if (byte == '\x1b') {
                // Skips ESC and the bracket, then runs to the first byte from @ to ~, which ends
                // the control. In "\x1b[10;9H" the parameters are "10;9" and the final byte is H.
                std::size_t end = i + 2;
                while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
                control(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
            } else if (byte == '\x0e' || byte == '\x0f') {
                // Shift-out and shift-in are the one-byte way in and out of the same set.
                pen_.lineDrawing = byte == '\x0e';
                ++i;
            } else if (byte == '\b') {
                // A backspace only moves the cursor: it erases nothing and stops at column 1.
                if (column_ > 1) --column_;
                ++i;
            } else {
                // The lead byte tells how many bytes make up one glyph, so a box character of
                // three bytes, led by 0xE2, still fills a single cell. Forms of four bytes are not
                // read.
                std::size_t length = 1;
                const auto lead = static_cast<unsigned char>(byte);
                if (lead >= 0xE0) length = 3;
                else if (lead >= 0xC0) length = 2;
                put(bytes.substr(i, length));
                i += length;
            }
        }
    }

    const Shown& at(int row, int column) const {
        // Rows and columns count from 1: on 80 columns, row 2, column 1 is index 80.
        return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    }
    // Only the cells count. Two ways of drawing a picture may leave the cursor and the pen in
    // different states and still be equal.
    bool operator==(const AnsiTerminal& other) const { return cells_ == other.cells_; }
    int scrolls() const { return scrolls_; }

private:
    void control(const std::string& parameters, char final) {
        std::vector<int> numbers;
        std::size_t start = 0;
        // With <= the loop runs once even for empty parameters and gives a single 0, which is how
        // "\x1b[m" comes to be a reset.
        while (start <= parameters.size()) {
            std::size_t end = parameters.find(';', start);
            if (end == std::string::npos) end = parameters.size();
            numbers.push_back(end > start ? std::stoi(parameters.substr(start, end - start)) : 0);
            start = end + 1;
        }
        // A number left out or given as 0 takes the default: "\x1b[C" moves by 1 and "\x1b[H" goes
        // to row 1, column 1.
        auto number = [&numbers](std::size_t index, int otherwise) {
            return index < numbers.size() && numbers[index] != 0 ? numbers[index] : otherwise;
        };
        // Every control, a colour change included, cancels a pending wrap, so after a glyph in the
        // last column a move starts from that column and nothing scrolls.
        pendingWrap_ = false;
        switch (final) {
            case 'H': row_ = number(0, 1); column_ = number(1, 1); break;
            case 'G': column_ = number(0, 1); break;
            case 'C': column_ += number(0, 1); break;
            // Erases the whole terminal whatever the parameter and the cursor, which is right for
            // "\x1b[J" only directly after a move to the top left, as in "\x1b[H\x1b[J".
            case 'J': for (int row = 1; row <= lines_; ++row) erase(row, 1); break;
            case 'K': erase(row_, column_); break;
            case 'm':
                for (int code : numbers) {
                    // A reset takes colours, bold and blink but leaves the character set as it is,
                    // so a painter that forgets to leave line drawing shows up in the cells.
                    if (code == 0) pen_ = Shown{.lineDrawing = pen_.lineDrawing};
                    else if (code == 1) pen_.bold = true;
                    else if (code == 5) pen_.blink = true;
                    else if (code >= 30 && code <= 37) pen_.foreground = code - 30;
                    else if (code >= 90 && code <= 97) pen_.foreground = code - 90 + 8;
                    else if (code >= 40 && code <= 47) pen_.background = code - 40;
                    else ADD_FAILURE() << "unexpected attribute " << code;
                }
                break;
            default: ADD_FAILURE() << "unexpected control " << parameters << final;
        }
    }
    // An erased cell keeps nothing of what it showed. It takes the pen's background where the
    // terminal erases in colour, otherwise -1, which the tests for a black background then catch.
    void erase(int row, int from) {
        for (int column = from; column <= columns_; ++column)
            cell(row, column) = Shown{.background = erasesInColour_ ? pen_.background : -1};
    }
    void put(const std::string& glyph) {
        // The wrap waits for the next glyph. After a glyph at row 24, column 80 of 24 lines the
        // cursor stays there; one more glyph would go to row 25, so the row is held at 24 and a
        // scroll is counted. The cells themselves are not moved up.
        if (pendingWrap_) {
            pendingWrap_ = false;
            column_ = 1;
            if (++row_ > lines_) {
                row_ = lines_;
                ++scrolls_;
            }
        }
        Shown& shown = cell(row_, column_);
        // The glyph must be set after the pen is copied, as the copy overwrites it with the pen's
        // blank.
        shown = pen_;
        shown.glyph = glyph;
        if (column_ == columns_) pendingWrap_ = true;
        else ++column_;
    }
    Shown& cell(int row, int column) { return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)]; }

    int lines_, columns_;
    bool erasesInColour_;
    std::vector<Shown> cells_;
    Shown pen_;
    int row_ = 1, column_ = 1;
    bool pendingWrap_ = false;
    int scrolls_ = 0;
};

// The painter of a terminal type, in a UTF-8 locale.
class TerminalPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept as a string because the next setlocale may overwrite what the returned pointer
        // shows. The locale belongs to the whole process, so TearDown has to put it back for the
        // tests that follow.
        saved_ = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    }
    void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }

    static GlyphTable glyphs(bool utf8) {
        // Hands every letter back unchanged, so the expected bytes can name the line-drawing
        // letters themselves.
        return glyphTable(utf8, [](char letter) { return LineDrawingCharacter{letter, true}; });
    }
    static TerminalPainter painterFor(const std::string& type, bool utf8 = true) {
        return TerminalPainter(terminalControlsFor(type), glyphs(utf8));
    }

private:
    std::string saved_;
};

Screen blankScreen() {
    Screen screen;
    screen.clear(colour::kGrey);
    return screen;
}

// Each byte fills one cell and is a PC character code, so "\xC4" is one box character. Nothing
// wraps: the text has to end by column 80.
void put(Screen& screen, int row, int column, const std::string& text, std::uint8_t colour) {
    for (std::size_t i = 0; i < text.size(); ++i)
        screen.at(row, column + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(text[i]), colour};
}

// Two menus with different highlights differ in exactly two items; the title and the third item
// give the painter nothing to send.
Screen mainMenu(int highlighted) {
    Screen screen = blankScreen();
    put(screen, 1, 31, "PROGRAM MAIN MENU", colour::kBrightWhite);
    const char* items[] = {"SELECT A LOAN", "START A NEW LOAN", "USE LOAN CALCULATOR"};
    for (int item = 0; item < 3; ++item)
        put(screen, 3 + item, 31, items[item], item == highlighted ? colour::kYellow : colour::kGrey);
    return screen;
}

TEST_F(TerminalPainterTest, AMenuMoveSendsTheTwoItemsWithOnlyTheColoursTheyChangeTo) {
    TerminalPainter painter = painterFor("xterm-256color");
    painter.paint(mainMenu(0), 25);
    // The pen was left grey by the last item drawn: the first item needs no colour of its own.
    EXPECT_EQ(painter.paint(mainMenu(1), 25), "\x1b[3;31HSELECT A LOAN\x1b[4;31H\x1b[93mSTART A NEW LOAN");
    // The same screen again sends no bytes at all, not even a cursor move.
    EXPECT_EQ(painter.paint(mainMenu(1), 25), "");
    // Now the pen was left yellow by START A NEW LOAN, so this time it is the highlighted item
    // that needs no colour.
    EXPECT_EQ(painter.paint(mainMenu(0), 25), "\x1b[3;31HSELECT A LOAN\x1b[4;31H\x1b[37mSTART A NEW LOAN");
}

TEST_F(TerminalPainterTest, ABrightColourOnEightColoursIsBoldAndOnlyTheResetTakesBoldAway) {
    TerminalPainter painter = painterFor("xterm");
    painter.paint(mainMenu(0), 25);
    EXPECT_EQ(painter.paint(mainMenu(1), 25),
              "\x1b[3;31HSELECT A LOAN\x1b[4;31H\x1b[33m\x1b[1mSTART A NEW LOAN");
    // The reset that ends bold takes the colours too, so the black background and the grey must be
    // sent again.
    EXPECT_EQ(painter.paint(mainMenu(0), 25),
              "\x1b[3;31HSELECT A LOAN\x1b[4;31H\x1b(B\x1b[m\x1b[40m\x1b[37mSTART A NEW LOAN");
}

// The text ends at column 29, which leaves the cursor at column 30 of row 10. From column 10 to
// 11, writing the one cell again costs one byte. From 3 to 30 both a column move and a move right
// take five bytes, and the column move is used. From 10 to 14 a move right takes four bytes, as
// many as the cells between, and the move is used.
TEST_F(TerminalPainterTest, ACursorMoveIsTheShortestTheTerminalHasOrTheCellsBetweenWrittenAgain) {
    TerminalPainter painter = painterFor("xterm-256color");
    Screen before = blankScreen();
    put(before, 10, 1, "AMOUNT $0.00 OF $1,050.00 DUE", colour::kGrey);
    painter.paint(before, 25);
    const struct {
        const char* what;
        std::vector<int> columns;   // changed to 'X'
        std::string bytes;
    } cases[] = {
        {"one cell, the cursor on its row", {9}, "\x1b[9GX"},
        {"two cells one apart: the one between again", {9, 11}, "\x1b[9GX.X"},
        {"two cells far apart: a column move", {2, 30}, "\x1b[2GX\x1b[30GX"},
        {"four cells apart: a move right is as short", {9, 14}, "\x1b[9GX\x1b[4CX"},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.what);
        // A new painter for each case makes every case start with the cursor just after the text.
        TerminalPainter fresh = painterFor("xterm-256color");
        fresh.paint(before, 25);
        Screen after = before;
        for (int column : change.columns) after.at(10, column).character = 'X';
        EXPECT_EQ(fresh.paint(after, 25), change.bytes);
    }
    // From another row, only the full move reaches it.
    Screen other = before;
    put(other, 11, 1, "Y", colour::kGrey);
    // The Y is the last text drawn, so the cursor is left on row 11.
    painter.paint(other, 25);
    Screen after = other;
    after.at(10, 9).character = 'X';
    EXPECT_EQ(painter.paint(after, 25), "\x1b[10;9HX");
}

TEST_F(TerminalPainterTest, WhereTheTerminalWrapsAtTheLastColumnTheNextMoveToThatRowIsAFullOne) {
    // ansi wraps at once after its last column (automatic margins without the delayed wrap): the
    // cursor is then on the next row, where a move on the same row would land.
    TerminalPainter painter = painterFor("ansi");
    Screen before = blankScreen();
    put(before, 10, 1, "AMOUNT $0.00 OF $1,050.00 DUE", colour::kGrey);
    painter.paint(before, 25);
    Screen last = before;
    last.at(10, 80).character = 'X';
    EXPECT_EQ(painter.paint(last, 25), "\x1b[10;80HX");
    Screen after = last;
    after.at(10, 5).character = 'X';
    // The shorter "\x1b[5G" would put the X on row 11.
    EXPECT_EQ(painter.paint(after, 25), "\x1b[10;5HX");
}

TEST_F(TerminalPainterTest, BlanksAtTheLineEndAreErasedOnlyWhereTheEraseKeepsTheBlackBackground) {
    Screen before = blankScreen();
    put(before, 12, 20, "THERE ARE NO LOANS TO SELECT", colour::kBrightWhite);
    Screen after = blankScreen();
    put(after, 12, 20, "THERE", colour::kBrightWhite);

    TerminalPainter bce = painterFor("xterm-256color");
    bce.paint(before, 25);
    // Column 25 was a blank already; the cursor is still on the row.
    EXPECT_EQ(bce.paint(after, 25), "\x1b[26G\x1b[K");

    // Without colours every cell is on the terminal's own background, which the erase leaves.
    TerminalPainter mono = painterFor("vt100");
    mono.paint(before, 25);
    // vt100 has no column move, so the full move is sent although the cursor is on that row.
    EXPECT_EQ(mono.paint(after, 25), "\x1b[12;26H\x1b[K");

    // screen erases to the terminal's own background, which need not be black: blanks are written,
    // in their colour, from the blank between the words that was white.
    TerminalPainter plain = painterFor("screen-256color");
    plain.paint(before, 25);
    // The old text filled columns 20 to 47 and THERE keeps 20 to 24, which leaves 23 blanks from
    // 25 to 47.
    EXPECT_EQ(plain.paint(after, 25), "\x1b[12;25H" + std::string(23, ' '));
}

TEST_F(TerminalPainterTest, AForgottenTerminalIsClearedAndDrawnWhole) {
    Screen screen = blankScreen();
    put(screen, 2, 3, "HI", colour::kYellow);
    TerminalPainter bce = painterFor("xterm-256color");
    bce.paint(screen, 25);
    bce.forget();
    // The pen is not known: reset, the black background the clear takes, then the text alone.
    EXPECT_EQ(bce.paint(screen, 25), "\x1b(B\x1b[m\x1b[40m\x1b[H\x1b[2J\x1b[2;3H\x1b[93mHI");

    TerminalPainter plain = painterFor("screen-256color");
    plain.forget();
    const std::string whole = plain.paint(screen, 24);
    // Its clear leaves the terminal's own background: every cell is written, blanks too.
    EXPECT_EQ(whole.substr(0, 21), "\x1b[H\x1b[J\x1b[m\x0f\x1b[40m\x1b[37m ");
    // The model starts without a black cell and does not erase in colour, so each background of 0
    // below proves that the cell was written.
    AnsiTerminal terminal(24, 80, false);
    terminal.receive(whole);
    for (int row = 1; row <= 24; ++row)
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(terminal.at(row, column).background, 0) << "row " << row << " column " << column;

    // Its reset leaves the line-drawing set as it is, and the terminal may be in it: it is left
    // before the reset, once.
    TerminalPainter apart = painterFor("xterm-color");
    apart.paint(screen, 25);
    apart.forget();
    // Only one row is asked for, so HI on row 2 is not drawn and the picture is 80 blanks.
    EXPECT_EQ(apart.paint(screen, 1), "\x1b[H\x1b[2J\x0f\x1b[m\x1b[40m\x1b[37m" + std::string(80, ' '));
}

TEST_F(TerminalPainterTest, BoxCharactersWithoutUtf8ComeFromTheLineDrawingSet) {
    TerminalPainter painter = painterFor("xterm-256color", false);
    painter.paint(blankScreen(), 25);
    Screen box = blankScreen();
    put(box, 5, 5, "\xDA\xC4\xBF", colour::kGrey);
    put(box, 6, 5, "\xB3", colour::kGrey);
    // The A needs a call of its own: in "\xB3A" it would be read as one more hex digit.
    put(box, 6, 6, "A", colour::kGrey);
    // The line-drawing set is entered once, stays on through the move to row 6 and is left just
    // before the A.
    EXPECT_EQ(painter.paint(box, 25), "\x1b[5;5H\x1b[37m\x1b(0lqk\x1b[6;5Hx\x1b(BA");
}

TEST_F(TerminalPainterTest, TheBottomRightCellIsNeverWrittenWhereWritingItWouldScroll) {
    TerminalControls controls = terminalControlsFor("xterm-256color");
    controls.lastCellScrolls = true;
    TerminalPainter painter(controls, glyphs(true));
    // Gives the painter the size before it paints, so that its last cell is row 24, column 80.
    painter.resize(24, 80);
    Screen full = blankScreen();
    for (int column = 1; column <= 80; ++column) full.at(24, column) = Cell{'=', colour::kGrey};
    AnsiTerminal terminal(24, 80, true);
    terminal.receive(painter.paint(full, 24));
    EXPECT_EQ(terminal.scrolls(), 0);
    EXPECT_EQ(terminal.at(24, 79).glyph, "=");
    // This is the check that the cell was left out: in the model, writing it last would only leave
    // a wrap pending and count no scroll.
    EXPECT_EQ(terminal.at(24, 80).glyph, " ");
}

// Screens of runs of text in the screens' colours, each a few changes away from the one before.
std::vector<Screen> screenSequence(unsigned seed) {
    // A seed gives the same screens on every run with one standard library; another library's
    // distributions may draw other numbers from it.
    std::mt19937 random(seed);
    const std::uint8_t colours[] = {colour::kGrey, colour::kBrightWhite, colour::kYellow, 4, colour::kLightRed,
                                    colour::kBlinkingBrightWhite, colour::kGrey + colour::kBlink, 3};
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Screen> screens;
    // Carried from step to step and copied into the list each time, so a screen keeps all that its
    // runs did not overwrite.
    Screen screen = blankScreen();
    for (int step = 0; step < 40; ++step) {
        if (pick(0, 9) == 0) screen.clear(colours[pick(0, 7)]);
        for (int run = pick(1, 12); run > 0; --run) {
            const int row = pick(1, 25);
            const int column = pick(1, 80);
            const std::uint8_t colour = colours[pick(0, 7)];
            // The length is drawn again for every cell, so a run goes on only while a new draw
            // reaches the next column. It has at least one cell and at most 31, and never passes
            // column 80.
            for (int c = column; c <= std::min(80, column + pick(0, 30)); ++c) {
                // Three in ten are blanks, one in ten is a box character and the rest are letters.
                // The blanks take the run's colour, so screens also differ in blanks that look
                // alike.
                const int kind = pick(0, 9);
                const std::uint8_t character = kind < 3 ? ' ' : kind == 3 ? static_cast<std::uint8_t>(0xC4)
                                                                          : static_cast<std::uint8_t>(pick('A', 'Z'));
                screen.at(row, c) = Cell{character, colour};
            }
        }
        screens.push_back(screen);
    }
    return screens;
}

// Each picture drawn on a terminal in steps shows what the screen holds, and on a terminal that
// is never erased to black it is, cell for cell and attribute for attribute, the picture drawn
// whole: a redraw changes nothing anyone could see or read back.
TEST_F(TerminalPainterTest, PicturesDrawnInStepsAreThePicturesDrawnWhole) {
    const GlyphTable utf8 = glyphs(true);
    for (const char* type : {"xterm-256color", "xterm", "screen-256color"}) {
        const TerminalControls controls = terminalControlsFor(type);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::string(type) + " seed " + std::to_string(seed));
            // This painter and its terminal live through all 40 screens of a seed, so an error in
            // one step stays visible in later ones. The pair made inside the loop is new for each
            // screen and draws it from nothing.
            TerminalPainter painter(controls, utf8);
            AnsiTerminal steps(25, 80, controls.erasesInColour);
            for (const Screen& screen : screenSequence(seed)) {
                steps.receive(painter.paint(screen, 25));
                TerminalPainter whole(controls, utf8);
                AnsiTerminal wholeTerminal(25, 80, controls.erasesInColour);
                wholeTerminal.receive(whole.paint(screen, 25));
                for (int row = 1; row <= 25; ++row) {
                    for (int column = 1; column <= 80; ++column) {
                        const Cell& cell = screen.at(row, column);
                        const AnsiTerminal::Shown& shown = steps.at(row, column);
                        // The expected look depends on the depth: with eight colours a bright
                        // colour is its plain one with bold.
                        const CursesColour look = cursesColourOf(cell.colour, controls.depth);
                        ASSERT_EQ(shown.background, 0) << row << "," << column;
                        // A blank shows only its background. Its foreground, bold and blink are
                        // not compared because an erased blank has lost them while a written one
                        // has them.
                        if (cell.character == ' ') {
                            ASSERT_EQ(shown.glyph, " ") << row << "," << column;
                            continue;
                        }
                        ASSERT_EQ(shown.glyph, utf8[cell.character].bytes) << row << "," << column;
                        ASSERT_EQ(shown.foreground, look.foreground) << row << "," << column;
                        ASSERT_EQ(shown.bold, look.bold) << row << "," << column;
                        ASSERT_EQ(shown.blink, look.blink) << row << "," << column;
                    }
                }
                // Where the erase keeps black, a blank may be erased in one drawing and written in
                // the other, so their unseen attributes can differ and the full comparison would
                // fail.
                if (!controls.erasesInColour) {
                    ASSERT_TRUE(steps == wholeTerminal);
                }
            }
        }
    }
}

}  // namespace
}  // namespace pennywardston
