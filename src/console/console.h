// Console: the one facade for the screen, keyboard, clock, printer and command interpreter.
//
// Every screen of the program draws through it and takes its keys, time and printer through it;
// nothing else touches the terminal, the clock or the printer. It owns the screen buffer, the
// cursor, the current colour and the held-back scan code of a two-character key. It does not
// own the device, the printer port or the command interpreter, which must outlive it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/colours.h"
#include "console/device.h"
#include "base/failure.h"
#include "console/printer_port.h"
#include "console/screen.h"
#include "console/command_interpreter.h"

namespace pennywardston {

class Console {
public:
    // Shown on a printer failure 24 or 25; returns to retry the failed printer operation, or
    // throws to end the program. Installed by the program's error recovery.
    using PrinterFailureHandler = std::function<void(FailureKind kind)>;

    Console(Device& device, PrinterPort& printer, CommandInterpreter& commands);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Screen. Rows 1 to 25, columns 1 to 80; text past column 80 is dropped.
    void clearScreen();
    void setColour(int colour);
    int colour() const { return colour_; }
    void moveTo(int row, int column);
    void moveTo(ScreenPosition position) { moveTo(position.row, position.column); }
    void moveToColumn(int column);
    void print(std::string_view text);
    void printLine(std::string_view text = {});
    void printBlanks(int count);
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_ > Screen::kColumns ? Screen::kColumns : column_; }
    const Screen& screen() const { return screen_; }

    // Keyboard.
    // The oldest waiting key, whole (one or two characters), or "" at once when none waits.
    // Does not see a scan code held back by waitKey.
    std::string readKeyNoWait();
    // Waits for a key and returns one character. For a two-character key this is character 0;
    // its scan code is held back and returned by the next waitKey at once.
    char waitKey();
    // Waits for any key to go on and returns its first character; the scan code of a
    // two-character key is taken too, so it never reaches a later field as a typed letter.
    char waitAnyKey();
    // Reads without waiting, again and again, until a key arrives; returns it whole. The polling
    // loop of menus and polled questions; blocks briefly between polls.
    std::string pollUntilKey();
    // True while the scan code of a two-character key waits for the next waitKey, so a reader
    // that takes the character 0 as a whole answer can take the scan code with it.
    bool holdsBackScanCode() const { return !heldBack_.empty(); }

    // Clock.
    float readClock();
    // Seconds from `start` to `now`, two clock readings; a reading past midnight counts on.
    static float elapsed(float start, float now);
    // Waits until `seconds` whole seconds have passed or a key is pressed; the key stays waiting.
    void pause(int seconds);
    // Waits until `seconds` have passed by the clock, not reading the keyboard.
    void waitSeconds(float seconds);

    // Printer. Each call is one print operation: on failure 24 or 25 the handler runs and the
    // same operation is tried again whole; nothing printed before it is sent again. A printout
    // is one job (see PrinterJob); an operation outside any job is a job of its own.
    void printerPrint(std::string_view text);
    void printerPrintLine(std::string_view text = {});
    void printerBlanks(int count);
    void printerEject();
    void setPrinterFailureHandler(PrinterFailureHandler handler) { printerFailure_ = std::move(handler); }
    // The job's begin and end, as PrinterJob calls them. Ending retries after the handler like
    // a print operation; abandoning never throws.
    void beginPrinterJob();
    void endPrinterJob();
    void abandonPrinterJob() noexcept;
    // What the last printer failure said (the printer and the system's reason), "" before one.
    const std::string& lastPrinterFailure() const { return lastPrinterFailure_; }
    // The printer command's last words after its last failure (PrinterPort::lastWords); "" for
    // a printer that is not a command.
    std::string printerLastWords() const { return printer_.lastWords(); }

    // Command interpreter.
    void runCommand(std::string_view commandLine);
    const Folder& workingFolder() const { return commands_.workingFolder(); }

    // Sends the screen to the device now (done by every wait; screens rarely need it).
    void present();

private:
    void putCharacter(char character);
    void sendToPrinter(std::string_view bytes);
    // Runs a printer step until it succeeds, showing the printer message after each 24 or 25.
    template <typename Step>
    void retryPrinter(Step step);

    Device& device_;
    PrinterPort& printer_;
    CommandInterpreter& commands_;
    PrinterFailureHandler printerFailure_;
    std::string lastPrinterFailure_;
    int printerJobDepth_ = 0;
    Screen screen_;
    int row_ = 1;
    int column_ = 1;
    int colour_ = colour::kGrey;
    std::string heldBack_;
};

}  // namespace pennywardston
