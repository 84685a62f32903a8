#include "terminal/terminal_key_decoder.h"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "base/pc_keys.h"

namespace pennywardston {

namespace {

// DEL, the character most terminals send for the Backspace key.
constexpr int kAsciiDelete = 127;

bool isLetter(int code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

int letterScanCode(int code) {
    int index = code >= 'a' ? code - 'a' : code - 'A';
    return pc_key::kAltLetter[index];
}

// Scan code of a key the terminal library recognised; 0 for one without a PC meaning.
int scanCodeOf(int code) {
    switch (code) {
        case KEY_UP: return pc_key::kUp;
        case KEY_DOWN: return pc_key::kDown;
        case KEY_LEFT: return pc_key::kLeft;
        case KEY_RIGHT: return pc_key::kRight;
        case KEY_HOME:
        case KEY_A1: return pc_key::kHome;
        case KEY_END:
        case KEY_C1: return pc_key::kEnd;
        case KEY_PPAGE:
        case KEY_A3: return pc_key::kPageUp;
        case KEY_NPAGE:
        case KEY_C3: return pc_key::kPageDown;
        case KEY_B2: return pc_key::kKeypadCentre;
        case KEY_IC: return pc_key::kInsert;
        case KEY_DC: return pc_key::kDelete;
        default: break;
    }
    if (code >= KEY_F(1) && code <= KEY_F(10)) return pc_key::kF1 + (code - KEY_F(1));
    return 0;
}

}  // namespace

void TerminalKeyDecoder::emitExtended(int scanCode) {
    std::string key(1, pc_key::kExtended);
    key += static_cast<char>(scanCode);
    keys_.push_back(std::move(key));
}

void TerminalKeyDecoder::feed(int code) {
    switch (state_) {
        case State::Ground:
            feedGround(code);
            return;
        case State::Escape:
            if (code == '[') {
                state_ = State::ControlSequence;
            } else if (code == 'O') {
                state_ = State::SingleShift;
            } else if (isLetter(code)) {
                state_ = State::Ground;
                emitExtended(letterScanCode(code));
            } else {
                // Esc, then an unrelated key in the same burst: both count.
                state_ = State::Ground;
                keys_.push_back(std::string(1, pc_key::kEscape));
                feedGround(code);
            }
            return;
        case State::ControlSequence:
            // Parameters and intermediates go on; a final character ends the sequence, unread.
            if (code >= 0x20 && code <= 0x3f) return;
            state_ = State::Ground;
            if (code >= 0x40 && code <= 0x7e) return;
            feedGround(code);
            return;
        case State::SingleShift:
            state_ = State::Ground;
            if (code >= 0x20 && code <= 0x7e) return;
            emitExtended(letterScanCode('O'));
            feedGround(code);
            return;
    }
}

void TerminalKeyDecoder::feedGround(int code) {
    if (code == pc_key::kEscape) {
        state_ = State::Escape;
        return;
    }
    if (code == '\r' || code == '\n' || code == KEY_ENTER) {
        keys_.push_back(std::string(1, pc_key::kEnter));
    } else if (code == '\b' || code == kAsciiDelete || code == KEY_BACKSPACE) {
        keys_.push_back(std::string(1, pc_key::kBackspace));
    } else if (code >= 32 && code <= 126) {
        keys_.push_back(std::string(1, static_cast<char>(code)));
    } else if (int scanCode = scanCodeOf(code); scanCode != 0) {
        emitExtended(scanCode);
    }
    // Anything else (bytes of UTF-8 text, other control characters, keys without a PC code)
    // is not a key of this program.
}

void TerminalKeyDecoder::endOfBurst() {
    if (state_ == State::Escape) {
        keys_.push_back(std::string(1, pc_key::kEscape));
    } else if (state_ == State::SingleShift) {
        emitExtended(letterScanCode('O'));
    }
    state_ = State::Ground;
}

std::string TerminalKeyDecoder::take() {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

}  // namespace pennywardston
