#include "console/spool_printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/command_interpreter.h"
#include "console/console.h"
#include "console/failure.h"
#include "console/virtual_device.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

// Gives the code of the Failure that write() throws, or 0 when it returns normally. An exception
// of another type is not caught here.
int failureCode(SpoolPrinter& printer, std::string_view bytes) {
    try {
        printer.write(bytes);
    } catch (const Failure& failure) {
        return failure.code();
    }
    return 0;
}

// Caps the size any file of this process may grow to, the way a full disk stops a write part
// way; lifted again by lift() or at the end of the test.
class FileSizeCap {
public:
    // The cap is on the whole size of a file, not on what is added: with 5 bytes already there, a
    // cap of 8 leaves room for 3.
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // A write past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error that the printer can report.
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit cap = saved_;
        // Lowers only the soft limit. The hard limit stays as it was, so lift() can raise the soft
        // one again without privileges.
        cap.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &cap);
    }
    // May follow an earlier lift(): the same saved values are simply set again.
    ~FileSizeCap() { lift(); }
    void lift() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }

private:
    struct rlimit saved_ {};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST(SpoolPrinter, AppendsEveryWriteExactlyToPrintoutTxt) {
    TempFolder folder;
    folder.writeFile("PRINTOUT.TXT", "EARLIER REPORT\r\n\f\r\n");
    SpoolPrinter printer(folder.path());
    printer.write("  JANUARY  1,234.56\r\n");
    // The length is passed because the first byte is NUL, where a C string would end. The other
    // two bytes lie outside ASCII and must reach the file unchanged.
    printer.write(std::string("\0\xB3\xFF", 3));
    printer.write("\f\r\n");
    EXPECT_EQ(folder.readFile("PRINTOUT.TXT"),
              "EARLIER REPORT\r\n\f\r\n  JANUARY  1,234.56\r\n" + std::string("\0\xB3\xFF", 3) + "\f\r\n");

    // Without an earlier spool the first write creates one, which everyone may read and only the
    // owner may write.
    TempFolder fresh;
    SpoolPrinter first(fresh.path());
    first.write("A\r\n");
    EXPECT_EQ(fresh.readFile("PRINTOUT.TXT"), "A\r\n");
    EXPECT_EQ(std::filesystem::status(fresh / "PRINTOUT.TXT").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

TEST(SpoolPrinter, NotReadyWhenTheSpoolCannotBeOpened) {
    TempFolder folder;
    // Making the printer must succeed even though the folder is missing; the first write is what
    // reports it.
    SpoolPrinter missingFolder(folder / "gone");
    EXPECT_EQ(failureCode(missingFolder, "LINE\r\n"), kPrinterNotReady);

    // A directory in the spool's place (file permissions would not stop a root user).
    std::filesystem::create_directory(folder / "PRINTOUT.TXT");
    SpoolPrinter blocked(folder.path());
    EXPECT_EQ(failureCode(blocked, "LINE\r\n"), kPrinterNotReady);
}

TEST(SpoolPrinter, AWriteThatFailsPartWayLeavesTheSpoolAsItWas) {
    TempFolder folder;
    folder.writeFile("PRINTOUT.TXT", "OLD\r\n");
    SpoolPrinter printer(folder.path());
    {
        FileSizeCap cap(8);  // room for 3 of the 10 bytes
        EXPECT_EQ(failureCode(printer, "0123456789"), kPrinterFault);
    }
    // The 3 bytes that fitted have to be taken out again, or the file would end in "012".
    EXPECT_EQ(folder.readFile("PRINTOUT.TXT"), "OLD\r\n");
}

TEST(SpoolPrinter, RetryAfterTheFaultMessagePrintsTheLineOnce) {
    TempFolder folder;
    VirtualDevice device;
    CommandInterpreter commands(folder.path());
    SpoolPrinter printer(folder.path());
    Console console(device, printer, commands);
    console.printerPrintLine("HEADING");

    FileSizeCap cap(12);  // "HEADING\r\n" and 3 bytes of the next line
    std::vector<int> messages;
    console.setPrinterFailureHandler([&](int code) {
        messages.push_back(code);
        cap.lift();  // the user frees the printer and presses a key
    });
    // The handler runs inside this call, between the failed write and the retry, so the cap is
    // gone when the line is written again.
    console.printerPrintLine("TOTAL PAID      1,234.56");

    EXPECT_EQ(messages, std::vector<int>{kPrinterFault});
    // Had the first attempt left its 3 bytes behind, the second line would start with "TOTTOTAL
    // PAID".
    EXPECT_EQ(folder.readFile("PRINTOUT.TXT"), "HEADING\r\nTOTAL PAID      1,234.56\r\n");
}

}  // namespace
}  // namespace pennywardston
