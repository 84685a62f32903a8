/*
 * Checks how a printer adds output to PRINTOUT.TXT in a folder, and what it reports and leaves
 * behind when a file, FIFO, directory or symlink of that name cannot take the bytes. Some tests
 * write to the printer directly and look at the failure kind. Others go through a Console, which
 * calls a failure handler and then tries the output again, so the handler has to remove the
 * obstacle before it returns. Output grouped by a PrinterJob reaches a FIFO reader as one stream
 * that ends when the job finishes, and after a failure the next reader gets it again from its
 * first line.
 */
#include "printers/spool_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "console/command_interpreter.h"
#include "console/console.h"
#include "console/printer_job.h"
#include "support/temp_folder.h"
#include "support/virtual_device.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

// Returns the kind of the Failure thrown by a single write, or nullopt when the write succeeds, so
// a test that expects a failure also fails when none comes. Other exceptions pass through.
std::optional<FailureKind> failureCode(SpoolPrinter& printer, std::string_view bytes) {
    try {
        printer.write(bytes);
    } catch (const Failure& failure) {
        return failure.kind();
    }
    return std::nullopt;
}

// Caps the size any file of this process may grow to, the way a full disk stops a write part
// way; lifted again by lift() or at the end of the test.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // write() report the error instead, and the printer can turn that into a Failure.
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit cap = saved_;
        // Only the soft limit drops. The hard limit keeps its saved value, so lift() can raise the
        // soft one again without privileges.
        cap.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &cap);
    }
    // Harmless after an explicit lift(): the same saved limit and handler are simply set a second
    // time.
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
    SpoolPrinter printer(folder.handle());
    printer.write("  JANUARY  1,234.56\r\n");
    // The explicit length 3 keeps the leading NUL, at which a plain C string would end. The bytes
    // must arrive unchanged, with no text conversion.
    printer.write(std::string("\0\xB3\xFF", 3));
    printer.write("\f\r\n");
    EXPECT_EQ(folder.readFile("PRINTOUT.TXT"),
              "EARLIER REPORT\r\n\f\r\n  JANUARY  1,234.56\r\n" + std::string("\0\xB3\xFF", 3) + "\f\r\n");

    TempFolder fresh;
    SpoolPrinter first(fresh.handle());
    first.write("A\r\n");
    EXPECT_EQ(fresh.readFile("PRINTOUT.TXT"), "A\r\n");
    // These four bits make 0644. The mask covers all permission bits, so an extra one, such as
    // write for the group, fails the check as well.
    EXPECT_EQ(std::filesystem::status(fresh / "PRINTOUT.TXT").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

TEST(SpoolPrinter, NotReadyWhenTheSpoolCannotBeOpened) {
    TempFolder folder;
    // A folder removed while the program holds it.
    std::filesystem::create_directory(folder / "gone");
    // The folder has to be opened while it still exists; the removal that follows leaves the
    // printer holding a handle to a folder in which no file can be created.
    SpoolPrinter missingFolder(Folder::open(folder / "gone"));
    std::filesystem::remove(folder / "gone");
    EXPECT_EQ(failureCode(missingFolder, "LINE\r\n"), FailureKind::PrinterNotReady);

    // A directory in the spool's place (file permissions would not stop a root user).
    std::filesystem::create_directory(folder / "PRINTOUT.TXT");
    SpoolPrinter blocked(folder.handle());
    EXPECT_EQ(failureCode(blocked, "LINE\r\n"), FailureKind::PrinterNotReady);
}

TEST(SpoolPrinter, AWriteThatFailsPartWayLeavesTheSpoolAsItWas) {
    TempFolder folder;
    folder.writeFile("PRINTOUT.TXT", "OLD\r\n");
    SpoolPrinter printer(folder.handle());
    {
        // "OLD\r\n" takes 5 of the 8 bytes, so the file can grow to "OLD\r\n012" before the write
        // fails. Those 3 bytes must be gone again afterwards.
        FileSizeCap cap(8);  // room for 3 of the 10 bytes
        EXPECT_EQ(failureCode(printer, "0123456789"), FailureKind::PrinterFault);
    }
    EXPECT_EQ(folder.readFile("PRINTOUT.TXT"), "OLD\r\n");
}

TEST(SpoolPrinter, RetryAfterTheFaultMessagePrintsTheLineOnce) {
    TempFolder folder;
    VirtualDevice device;
    CommandInterpreter commands(folder.handle());
    SpoolPrinter printer(folder.handle());
    Console console(device, printer, commands);
    console.printerPrintLine("HEADING");

    FileSizeCap cap(12);  // "HEADING\r\n" and 3 bytes of the next line
    std::vector<FailureKind> messages;
    // The cap must be lifted here, since the line is tried again once the handler returns. If the
    // 3 bytes of the first try stayed in the file, the result would read "TOTTOTAL PAID".
    console.setPrinterFailureHandler([&](FailureKind code) {
        messages.push_back(code);
        cap.lift();  // the user frees the printer and presses a key
    });
    console.printerPrintLine("TOTAL PAID      1,234.56");

    EXPECT_EQ(messages, std::vector<FailureKind>{FailureKind::PrinterFault});
    EXPECT_EQ(folder.readFile("PRINTOUT.TXT"), "HEADING\r\nTOTAL PAID      1,234.56\r\n");
}

// The reading end of a FIFO, opened without waiting for a writer.
class FifoReader {
public:
    explicit FifoReader(const std::filesystem::path& fifo)
        : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~FifoReader() { close(); }
    void close() {
        // The guard and the reset to -1 let close() run twice, by hand and from the destructor,
        // without closing a descriptor number that has since been reused.
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool isOpen() const { return fd_ >= 0; }
    // Makes the FIFO hold at most `bytes` (a page at the least), so a writer meets it full soon.
    bool shrink(int bytes) { return ::fcntl(fd_, F_SETPIPE_SZ, bytes) >= bytes; }
    // What the FIFO holds now; `endOfFile` tells whether every writer has closed it.
    std::string take(bool* endOfFile = nullptr) {
        std::string got;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<std::size_t>(n));
        // The loop ends with 0 when the FIFO is empty and no writer has it open, and with -1 when
        // it is empty but a writer still holds it. Only the first is the end of the job.
        if (endOfFile) *endOfFile = n == 0;
        return got;
    }

private:
    int fd_;
};

// A Console over the spool printer of `folder`, with a printer message that records the code.
struct SpoolConsole {
    explicit SpoolConsole(const TempFolder& folder,
                          std::chrono::seconds stallLimit = std::chrono::seconds(SpoolPrinter::kStalledWriteSeconds))
        : commands(folder.handle()), printer(folder.handle(), stallLimit), console(device, printer, commands) {
        // The handler captures this, so the object must stay where it was built. The code is
        // recorded before onFailure runs, and an empty onFailure is skipped.
        console.setPrinterFailureHandler([this](FailureKind code) {
            codes.push_back(code);
            if (onFailure) onFailure();
        });
    }
    // Members are built in this order whatever the initializer list says: the console takes the
    // device, the printer and the commands, so it has to come after them, and it is destroyed
    // before them.
    VirtualDevice device;
    CommandInterpreter commands;
    SpoolPrinter printer;
    Console console;
    std::vector<FailureKind> codes;
    std::function<void()> onFailure;
};

TEST(SpoolPrinter, AFifoWithoutAReaderIsNotReadyAtOnceUntilOneComes) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "PRINTOUT.TXT").c_str(), 0600), 0);
    SpoolConsole spool(folder);
    std::unique_ptr<FifoReader> reader;
    // Opening the reader inside the handler gives the second try someone to write to.
    spool.onFailure = [&] { reader = std::make_unique<FifoReader>(folder / "PRINTOUT.TXT"); };
    spool.console.printerPrintLine("LINE");
    EXPECT_EQ(spool.codes, std::vector<FailureKind>{FailureKind::PrinterNotReady});
    EXPECT_EQ(spool.console.lastPrinterFailure(), "PRINTOUT.TXT: a FIFO that nothing reads");
    bool endOfFile = false;
    EXPECT_EQ(reader->take(&endOfFile), "LINE\r\n");
    // No PrinterJob is open here, so the single line is a job of its own and the FIFO is closed
    // right after it.
    EXPECT_TRUE(endOfFile);
}

TEST(SpoolPrinter, AFifoReaderReceivesTheWholePrintoutAndItsEndOnlyAtTheEnd) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "PRINTOUT.TXT").c_str(), 0600), 0);
    FifoReader reader(folder / "PRINTOUT.TXT");
    ASSERT_TRUE(reader.isOpen());
    SpoolConsole spool(folder);
    // Starts as true so that the EXPECT_FALSE below can pass only if take() has really set it.
    bool endOfFile = true;
    {
        PrinterJob printout(spool.console);
        spool.console.printerPrintLine("                                       HOUSE");
        EXPECT_EQ(reader.take(&endOfFile), "                                       HOUSE\r\n");
        EXPECT_FALSE(endOfFile) << "the spool was closed after the first piece";
        spool.console.printerBlanks(4);
        spool.console.printerPrintLine("DATE");
        spool.console.printerEject();
        EXPECT_TRUE(spool.printer.isOpen());
        printout.finish();
    }
    // finish() closes the spool, and that close is what the reader then sees as the end of the
    // file.
    EXPECT_FALSE(spool.printer.isOpen());
    EXPECT_EQ(reader.take(&endOfFile), "    DATE\r\n\f\r\n");
    EXPECT_TRUE(endOfFile);
    EXPECT_TRUE(spool.codes.empty());
}

TEST(SpoolPrinter, AReaderThatGoesAwayMidPrintoutIsAFaultAndTheNextReaderGetsTheWholeJob) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "PRINTOUT.TXT").c_str(), 0600), 0);
    auto reader = std::make_unique<FifoReader>(folder / "PRINTOUT.TXT");
    SpoolConsole spool(folder);
    std::unique_ptr<FifoReader> second;
    spool.onFailure = [&] { second = std::make_unique<FifoReader>(folder / "PRINTOUT.TXT"); };
    PrinterJob printout(spool.console);
    spool.console.printerPrintLine("ONE");
    EXPECT_EQ(reader->take(), "ONE\r\n");
    // With its only reader closed, the FIFO makes the next write fail with a broken pipe. "ONE"
    // has already been taken out by then, so the second reader can get it only if the printer
    // sends the job again from its start.
    reader.reset();
    // Without its own guard the write would end this process with SIGPIPE.
    spool.console.printerPrintLine("TWO");
    printout.finish();
    EXPECT_EQ(spool.codes, std::vector<FailureKind>{FailureKind::PrinterFault});
    EXPECT_EQ(spool.console.lastPrinterFailure(), "PRINTOUT.TXT: the program reading the FIFO went away");
    bool endOfFile = false;
    EXPECT_EQ(second->take(&endOfFile), "ONE\r\nTWO\r\n");
    EXPECT_TRUE(endOfFile);
}

TEST(SpoolPrinter, AfterAReaderStalledTheNextReaderGetsTheWholeJobFromItsFirstLine) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "PRINTOUT.TXT").c_str(), 0600), 0);
    auto stalled = std::make_unique<FifoReader>(folder / "PRINTOUT.TXT");
    ASSERT_TRUE(stalled->shrink(4096));
    // One second replaces the default limit, because the test waits out the stall on the real
    // clock.
    SpoolConsole spool(folder, std::chrono::seconds(1));
    std::string stalledGot;
    std::unique_ptr<FifoReader> next;
    // The order matters: taking the bytes first keeps them for the checks below and empties the
    // FIFO, so none of them can reach the next reader ahead of the repeated job.
    spool.onFailure = [&] {
        // The stalled reader takes what it was sent and ends its job; the next one comes.
        stalledGot = stalled->take();
        stalled.reset();
        next = std::make_unique<FifoReader>(folder / "PRINTOUT.TXT");
    };
    const std::string page(5000, 'X');  // more than the stalled reader's FIFO holds
    PrinterJob printout(spool.console);
    spool.console.printerPrintLine("HEADING");
    spool.console.printerPrint(page);
    spool.console.printerPrintLine("END");
    printout.finish();

    EXPECT_EQ(spool.codes, std::vector<FailureKind>{FailureKind::PrinterNotReady});
    EXPECT_EQ(spool.console.lastPrinterFailure(), "PRINTOUT.TXT: took nothing for 1 second");
    // The stalled reader got the start of the job and no end of it.
    EXPECT_EQ(stalledGot.substr(0, 9), "HEADING\r\n");
    // The whole of the heading and page would be 9 + 5000 = 5009 bytes, so a smaller count shows
    // that the stall came in the middle of the page.
    EXPECT_LT(stalledGot.size(), 9 + page.size());
    bool endOfFile = false;
    EXPECT_EQ(next->take(&endOfFile), "HEADING\r\n" + page + "END\r\n");
    EXPECT_TRUE(endOfFile);
}

TEST(SpoolPrinter, ADanglingSymlinkIsNotReadyAndNothingIsCreatedThroughIt) {
    TempFolder folder;
    TempFolder elsewhere;
    std::filesystem::create_symlink(elsewhere / "spool.txt", folder / "PRINTOUT.TXT");
    SpoolConsole spool(folder);
    std::vector<std::string> elsewhereAtMessage;
    spool.onFailure = [&] {
        // The names are noted before the target is made, since afterwards the folder would hold
        // spool.txt in any case.
        elsewhereAtMessage = elsewhere.names();
        elsewhere.writeFile("spool.txt", "");  // the user makes what it points to
    };
    spool.console.printerPrintLine("LINE");
    EXPECT_EQ(spool.codes, std::vector<FailureKind>{FailureKind::PrinterNotReady});
    EXPECT_EQ(spool.console.lastPrinterFailure(),
              "PRINTOUT.TXT: a symlink to something that does not exist (" + (elsewhere / "spool.txt").string() + ")");
    // An empty list would also result if the handler had not run; the check of the codes above
    // rules that out.
    EXPECT_TRUE(elsewhereAtMessage.empty()) << "a file was created outside the folder";
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "PRINTOUT.TXT"));
    EXPECT_EQ(elsewhere.readFile("spool.txt"), "LINE\r\n");
}

TEST(SpoolPrinter, ASymlinkIsFollowedToItsTarget) {
    TempFolder folder;
    TempFolder elsewhere;
    elsewhere.writeFile("spool.txt", "EARLIER\r\n");
    std::filesystem::create_symlink(elsewhere / "spool.txt", folder / "PRINTOUT.TXT");
    SpoolConsole spool(folder);
    PrinterJob printout(spool.console);
    spool.console.printerPrintLine("LINE");
    printout.finish();
    EXPECT_EQ(elsewhere.readFile("spool.txt"), "EARLIER\r\nLINE\r\n");
    // The link must survive: output is appended to the target's earlier text, and no new file
    // takes the place of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "PRINTOUT.TXT"));
}

}  // namespace
}  // namespace pennywardston
