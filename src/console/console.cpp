/*
 * Drawing changes only the screen buffer and cursor; the waits hand that buffer to the device
 * before they look for keys or let time pass. Printed text meets in sendToPrinter, which opens a
 * job when none is open and repeats a failed write through retryPrinter. The nesting depth decides
 * which begin, end or abandon reaches the port, and the held-back scan code links one waitKey to
 * the next.
 */
#include "console/console.h"

#include "base/failure.h"
#include "console/printer_job.h"

namespace pennywardston {

namespace {
constexpr float kSecondsPerDay = 86400.0f;
constexpr int kPollMilliseconds = 10;
constexpr int kIdleWaitMilliseconds = 1000;
}  // namespace

Console::Console(Device& device, PrinterPort& printer, CommandInterpreter& commands)
    : device_(device), printer_(printer), commands_(commands) {
    screen_.clear();
}

void Console::clearScreen() {
    screen_.clear(static_cast<std::uint8_t>(colour_));
    row_ = 1;
    column_ = 1;
}

void Console::setColour(int colour) { colour_ = colour & colour::kAllColours; }

void Console::moveTo(int row, int column) {
    row_ = row < 1 ? 1 : (row > Screen::kRows ? Screen::kRows : row);
    moveToColumn(column);
}

void Console::moveToColumn(int column) {
    column_ = column < 1 ? 1 : (column > Screen::kColumns ? Screen::kColumns : column);
}

void Console::putCharacter(char character) {
    if (column_ <= Screen::kColumns) {
        screen_.at(row_, column_) =
            Cell{static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(colour_)};
    }
    // The column runs on past 80, so the rest is dropped, not wrapped: 85 characters from column 1
    // leave it at 86.
    ++column_;
}

void Console::print(std::string_view text) {
    for (char c : text) putCharacter(c);
}

void Console::printLine(std::string_view text) {
    print(text);
    column_ = 1;
    if (row_ < Screen::kRows) ++row_;
}

void Console::printBlanks(int count) {
    for (int i = 0; i < count; ++i) putCharacter(' ');
}

void Console::present() { device_.present(screen_); }

std::string Console::readKeyNoWait() {
    present();
    if (!device_.keyWaiting(kPollMilliseconds)) return {};
    return device_.takeKey();
}

char Console::waitKey() {
    // A held-back scan code is answered before anything is presented or read, so both halves of a
    // key stay in order.
    if (!heldBack_.empty()) {
        char scanCode = heldBack_.front();
        heldBack_.clear();
        return scanCode;
    }
    present();
    std::string key;
    while (key.empty()) {
        if (device_.keyWaiting(100)) key = device_.takeKey();
    }
    if (key.size() > 1) heldBack_ = key.substr(1, 1);
    return key.front();
}

char Console::waitAnyKey() {
    char first = waitKey();
    heldBack_.clear();
    return first;
}

std::string Console::pollUntilKey() {
    // Only a key ends this wait, and the device returns as soon as one comes, so each poll may
    // block long: an idle menu wakes once a second instead of a hundred times.
    std::string key;
    while (key.empty()) {
        present();
        if (device_.keyWaiting(kIdleWaitMilliseconds)) key = device_.takeKey();
    }
    return key;
}

float Console::readClock() { return device_.clock(); }

float Console::elapsed(float start, float now) {
    float difference = now - start;
    // Past midnight the clock restarts: from 86390 to 5 the difference is -86385, and adding a day
    // gives 15.
    if (difference < 0.0f) difference += kSecondsPerDay;
    return difference;
}

void Console::pause(int seconds) {
    present();
    float start = readClock();
    while (!device_.keyWaiting(0)) {
        if (elapsed(start, readClock()) >= static_cast<float>(seconds)) return;
        // Returns early when a key comes but does not take it, so the loop test ends the pause and
        // the next read gets it.
        device_.keyWaiting(kPollMilliseconds);
    }
}

void Console::waitSeconds(float seconds) {
    present();
    float start = readClock();
    while (elapsed(start, readClock()) < seconds) device_.sleep(kPollMilliseconds);
}

template <typename Step>
void Console::retryPrinter(Step step) {
    for (;;) {
        try {
            step();
            return;
        } catch (const Failure& failure) {
            // Other kinds, or a missing handler, pass on unchanged; a handler that returns leads
            // to another try.
            if (!failure.isPrinterFailure() || !printerFailure_) throw;
            lastPrinterFailure_ = failure.what();
            printerFailure_(failure.kind());
        }
    }
}

void Console::beginPrinterJob() {
    if (printerJobDepth_++ == 0) printer_.beginJob();
}

void Console::endPrinterJob() {
    if (printerJobDepth_ == 0) return;
    if (printerJobDepth_ == 1) retryPrinter([this] { printer_.endJob(); });
    // Lowered only once endJob has succeeded: if the handler throws, the depth is still 1 and
    // abandonPrinterJob can reach the port.
    --printerJobDepth_;
}

void Console::abandonPrinterJob() noexcept {
    if (printerJobDepth_ == 0) return;
    if (--printerJobDepth_ == 0) printer_.abandonJob();
}

void Console::sendToPrinter(std::string_view bytes) {
    if (printerJobDepth_ == 0) {
        // The guard raises the depth to 1, so the inner call writes; if that throws, its
        // destructor abandons the job.
        PrinterJob job(*this);
        sendToPrinter(bytes);
        job.finish();
        return;
    }
    retryPrinter([this, bytes] { printer_.write(bytes); });
}

void Console::printerPrint(std::string_view text) { sendToPrinter(text); }

void Console::printerPrintLine(std::string_view text) {
    std::string line(text);
    // Joined into one write, so a retry repeats text and line end together.
    line += "\r\n";
    sendToPrinter(line);
}

void Console::printerBlanks(int count) { sendToPrinter(std::string(static_cast<std::size_t>(count), ' ')); }

void Console::printerEject() { sendToPrinter("\f\r\n"); }

void Console::runCommand(std::string_view commandLine) { commands_.run(commandLine); }

}  // namespace pennywardston
