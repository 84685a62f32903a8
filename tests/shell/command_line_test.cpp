/*
 * Checks how the words of a command line become a CommandLineOutcome, without carrying out the
 * task that was asked for. A reading ends in one of two ways: a task with its values filled in and
 * both output texts empty, or Task::Answer with a text to show and an exit status, 0 for help and
 * version, 2 for a mistake. Most tests are tables of argument lists with the expected fields or
 * message, run through read. Mistakes are compared as whole messages, so a change of wording in
 * the reader has to be made in these tables too.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pennywardston {
namespace {

using Task = CommandLineTask;

// Taking a vector gives a braced list of words at the call something to initialise. The views do
// not own their text; here they point at literals, which outlive the call.
CommandLineOutcome read(std::vector<std::string_view> arguments) { return readCommandLine(arguments); }

// Covers the tasks that need no FILE, with the folder, loan name and printer command in different
// orders. The words begin after the program's own name, so an empty list is a plain start of the
// program.
TEST(CommandLine, TasksTheirFolderLoanAndPrinterCommand) {
    struct Case {
        std::vector<std::string_view> arguments;
        Task task;
        // Without a value no folder was named, which is kept apart from a folder given as text;
        // the reader does not put in a default of its own.
        std::optional<std::string> folder;
        std::string loanName;
        std::vector<std::string> printer;
    };
    // The printer command is split at runs of spaces and tabs, with those at either end dropped: "
    // lp\t-d  office " becomes lp, -d, office. Folder and loan name are passed on as typed,
    // without a look at the disk. After "--" a word beginning with a dash is an operand, so
    // "--check -- --help" checks a folder named "--help" and shows no help.
    const std::vector<Case> cases = {
        {{}, Task::RunProgram, std::nullopt, "", {}},
        {{"/home/ann/loans"}, Task::RunProgram, "/home/ann/loans", "", {}},
        {{"HOUSE.MLY"}, Task::RunProgram, "HOUSE.MLY", "", {}},  // a folder, found missing later
        {{"--printer", "lp -d office"}, Task::RunProgram, std::nullopt, "", {"lp", "-d", "office"}},
        {{"--printer", "  lp\t-d  office "}, Task::RunProgram, std::nullopt, "", {"lp", "-d", "office"}},
        {{"loans", "--printer", "lp"}, Task::RunProgram, "loans", "", {"lp"}},
        {{"--printer", "lp", "loans"}, Task::RunProgram, "loans", "", {"lp"}},
        {{"--export", "HOUSE"}, Task::ExportPayments, std::nullopt, "HOUSE", {}},
        {{"--export", "HOUSE.MLY", "loans"}, Task::ExportPayments, "loans", "HOUSE.MLY", {}},
        {{"loans", "--export", "HOUSE"}, Task::ExportPayments, "loans", "HOUSE", {}},
        {{"--schedule", "CAR", "loans"}, Task::ExportSchedule, "loans", "CAR", {}},
        // the value of --export is taken as it is, even when it looks like an option
        {{"--export", "--check"}, Task::ExportPayments, std::nullopt, "--check", {}},
        {{"--check"}, Task::CheckFolder, std::nullopt, "", {}},
        {{"--check", "/mnt/backup/loans"}, Task::CheckFolder, "/mnt/backup/loans", "", {}},
        // the GNU forms: a value after '=', prefixes, operands anywhere, "--" before a FOLDER
        {{"--export=HOUSE"}, Task::ExportPayments, std::nullopt, "HOUSE", {}},
        {{"--exp", "HOUSE", "loans"}, Task::ExportPayments, "loans", "HOUSE", {}},
        {{"--ex=HOUSE.MLY"}, Task::ExportPayments, std::nullopt, "HOUSE.MLY", {}},
        {{"--sch=CAR", "loans"}, Task::ExportSchedule, "loans", "CAR", {}},
        {{"--ch", "loans"}, Task::CheckFolder, "loans", "", {}},
        {{"--printer=lp -d office"}, Task::RunProgram, std::nullopt, "", {"lp", "-d", "office"}},
        {{"--pr", "lp"}, Task::RunProgram, std::nullopt, "", {"lp"}},
        {{"--", "-loans"}, Task::RunProgram, "-loans", "", {}},
        {{"--check", "--", "--help"}, Task::CheckFolder, "--help", "", {}},
        {{"--export", "house", "--", "-x"}, Task::ExportPayments, "-x", "house", {}},
        {{"-"}, Task::RunProgram, "-", "", {}},  // a folder named "-", as GNU programs take it
        // the name as typed: the export matches it without regard to case
        {{"--export", "house.mly"}, Task::ExportPayments, std::nullopt, "house.mly", {}},
    };
    for (const Case& c : cases) {
        std::string trace;
        // Brackets keep the word boundaries visible in a failure's trace: [--printer][lp -d
        // office] is two arguments, not four.
        for (std::string_view argument : c.arguments) trace += "[" + std::string(argument) + "]";
        SCOPED_TRACE(trace);
        const CommandLineOutcome outcome = read(c.arguments);
        EXPECT_EQ(outcome.task, c.task);
        EXPECT_EQ(outcome.folder, c.folder);
        EXPECT_EQ(outcome.loanName, c.loanName);
        EXPECT_EQ(outcome.printerCommand, c.printer);
        // A command that leads to a task says nothing while it is read; text on either stream
        // would mean it had been answered or refused.
        EXPECT_EQ(outcome.standardOutput, "");
        EXPECT_EQ(outcome.standardError, "");
    }
}

TEST(CommandLine, VersionInBothFormsIsOneLineOnStandardOutput) {
    // A long option may be cut to a beginning it shares with no other option. "--v" is enough for
    // --version, whereas "--h" would fit both --html and --help and is refused further down.
    for (std::string_view option : {"--version", "-V", "--vers", "--v"}) {
        const CommandLineOutcome outcome = read({option});
        EXPECT_EQ(outcome.task, Task::Answer);
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(outcome.standardOutput, "pennywardston 3.0\n");
        EXPECT_EQ(outcome.standardError, "");
    }
}

TEST(CommandLine, HelpInBothFormsShowsEveryFormOfTheCommandAndEveryOption) {
    const CommandLineOutcome outcome = read({"--help"});
    EXPECT_EQ(outcome.task, Task::Answer);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.standardError, "");
    // The reference stays valid because outcome lives to the end of the test; the later readings
    // produce outcomes of their own to compare with it.
    const std::string& help = outcome.standardOutput;
    // Searching backwards from position 0 can match at the very start and nowhere else, so a
    // result of 0 means the help begins with this text. The synopsis is compared letter for
    // letter: a new option or another line break in it must be repeated here.
    EXPECT_EQ(help.rfind("usage: pennywardston [--printer COMMAND] [FOLDER]\n"
                         "       pennywardston --export NAME [FOLDER]\n"
                         "       pennywardston --schedule NAME [--every FREQUENCY] [--payment AMOUNT]\n"
                         "                     [FOLDER]\n"
                         "       pennywardston --html NAME [--every FREQUENCY] [--payment AMOUNT] [FOLDER]\n"
                         "       pennywardston --import NAME FILE [--dry-run] [--columns SPEC]\n"
                         "                     [--skip COLUMN=TEXT]... [FOLDER]\n"
                         "       pennywardston --reconcile NAME FILE [--columns SPEC]\n"
                         "                     [--skip COLUMN=TEXT]... [--from DATE] [--to DATE] [FOLDER]\n"
                         "       pennywardston --year YEAR [NAME [--list]] [FOLDER]\n"
                         "       pennywardston --payoff NAME DATE [--through DATE] [FOLDER]\n"
                         "       pennywardston --new NAME --balance AMOUNT --rate RATE --escrow AMOUNT\n"
                         "                     --payment AMOUNT --date MM/DD/YY [--daily] [FOLDER]\n"
                         "       pennywardston --check [FOLDER]\n"
                         "       pennywardston -h | --help | -V | --version\n",
                         0),
              0u);
    // The line break and two spaces before an option tie the match to the start of its own entry
    // in the list. Without them "--check" would already be found in the synopsis above, and a
    // missing entry would go unnoticed.
    for (const char* text : {"\n  --printer COMMAND ", "\n  --export NAME ", "\n  --schedule NAME ", "\n  --check ",
                             "fields are date, payment, principal, interest, escrow,", "\n  --skip COLUMN=TEXT ",
                             "\n  -h, --help ", "\n  -V, --version ", "Esc backs out one level",
                             "on the main menu, ends the program", "the current folder", "PRINTOUT.TXT"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    std::size_t start = 0;
    // The length leaves out the line break itself, so a line of 80 characters passes and one of 81
    // fails, which keeps the help unbroken on an 80-column terminal.
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
    EXPECT_EQ(read({"-h"}).standardOutput, help);
    // "--he" is the shortest beginning that tells --help from --html.
    EXPECT_EQ(read({"--he"}).standardOutput, help);
}

// Each mistake ends in Task::Answer, so a caller that goes by the task starts no work on a command
// that was only partly understood.
TEST(CommandLine, ABadArgumentIsOneLineOnStandardErrorWithStatusTwo) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string what;
    };
    // When two tasks collide, the later one is named first: --export followed by --check gives
    // "--check does not go with --export". With --printer the order makes no difference, and
    // --printer is named first either way. Shortened options appear under their whole name, so
    // "--exp" without a value is reported as --export. Bytes that could disturb the terminal are
    // written as \x and two hex digits, which also keeps a line break in an argument from
    // splitting the message.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"-x"}, "unknown argument '-x'"},
        {{""}, "unknown argument ''"},
        {{"one", "two"}, "too many arguments: 'two' after the folder"},
        {{"--export"}, "--export needs the name of a loan"},
        {{"--export", ""}, "--export needs the name of a loan"},
        {{"--schedule"}, "--schedule needs the name of a loan"},
        {{"--export", "HOUSE", "--check"}, "--check does not go with --export"},
        {{"--check", "--schedule", "CAR"}, "--schedule does not go with --check"},
        {{"--printer"}, "--printer needs a command"},
        {{"--printer", "  \t "}, "--printer needs a command"},
        {{"--printer", "lp", "--printer", "cat"}, "--printer given twice"},
        {{"--printer", "lp", "--check"}, "--printer does not go with --check"},
        {{"--export", "HOUSE", "--printer", "lp"}, "--printer does not go with --export"},
        // a control sequence typed as an argument is shown, never sent to the terminal
        {{"--\x1b[2J\n\xff"}, "unknown argument '--\\x1B[2J\\x0A\\xFF'"},
        // the GNU forms refused, each naming the argument
        {{"--bogus=1"}, "unknown argument '--bogus=1'"},
        {{"--EXPORT", "HOUSE"}, "unknown argument '--EXPORT'"},  // options keep their case
        {{"--=HOUSE"}, "unknown argument '--=HOUSE'"},
        {{"-xh"}, "unknown argument '-x' in '-xh'"},
        {{"--bogus", "--help"}, "unknown argument '--bogus'"},  // in order: the mistake comes first
        {{"--check=now"}, "--check takes no value: '--check=now'"},
        {{"--he=1"}, "--help takes no value: '--he=1'"},
        {{"--exp"}, "--export needs the name of a loan"},
        {{"--export="}, "--export needs the name of a loan"},
        {{"--sch="}, "--schedule needs the name of a loan"},
        {{"--printer="}, "--printer needs a command"},
        {{"--export=A", "--exp=B"}, "--export given twice"},
        {{"--check", "--ch"}, "--check given twice"},
        {{"--exp=A", "--sch", "B"}, "--schedule does not go with --export"},
        {{"--pr=lp", "--ch"}, "--printer does not go with --check"},
        {{"--", "one", "two"}, "too many arguments: 'two' after the folder"},
        {{"--", ""}, "unknown argument ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLineOutcome outcome = read(c.arguments);
        EXPECT_EQ(outcome.task, Task::Answer);
        // Status 2 sets a mistake in the command apart from the 0 of help and version.
        EXPECT_EQ(outcome.exitStatus, 2);
        EXPECT_EQ(outcome.standardOutput, "");
        // The table holds just the part that differs; the program's name in front and the hint at
        // the end are the same for each mistake.
        EXPECT_EQ(outcome.standardError, "pennywardston: " + c.what + "; try pennywardston --help\n");
    }
}

// The tasks on a FILE, and the options that go only with some tasks: FILE is the first word that
// is no option, FOLDER the next; --payment taken as PAY EXTRA takes it typed.
TEST(CommandLine, TheTasksOnAFileAndTheOptionsOfOneTask) {
    // The members from file onwards have defaults, so a row names the ones it expects to be set
    // and the rest are checked to be untouched. Designated initialisers must follow the order of
    // declaration, so moving a member here means reordering it in the rows.
    struct Case {
        std::vector<std::string_view> arguments;
        Task task;
        std::string loanName;
        std::string file = "";
        std::optional<std::string> folder = std::nullopt;
        bool dryRun = false;
        std::optional<std::string> columns = std::nullopt;
        // Exact comparison of singles works here because 1500, 1234.5 and 0.75 have no rounding in
        // binary; an amount such as 0.10 would have to be written as the same single.
        std::optional<float> payment = std::nullopt;
        std::optional<CalendarDate> from = std::nullopt;
        std::optional<CalendarDate> to = std::nullopt;
        std::vector<SkipRule> skips = {};
    };
    // Options may come before the task they belong to, as "--dry" before "--imp=house" does, so
    // whether they fit together cannot be judged until the task is known. A value after "=" starts
    // at the first one and keeps the others: "--col=date=Posted" gives "date=Posted". A skip rule
    // is divided into column and text with the spaces left in place, so " Description " keeps both
    // of its own. Dates may be written in different forms: 08/01/19 and 2019-09-30 both become a
    // CalendarDate.
    const std::vector<Case> cases = {
        {.arguments = {"--import", "HOUSE", "lender.csv"}, .task = Task::ImportPayments, .loanName = "HOUSE",
         .file = "lender.csv"},
        {.arguments = {"--import", "HOUSE", "-", "loans", "--dry-run"}, .task = Task::ImportPayments, .loanName = "HOUSE",
         .file = "-", .folder = "loans", .dryRun = true},
        {.arguments = {"--dry", "--imp=house", "lender.csv", "--columns", "date=Posted,payment=Amount", "loans"},
         .task = Task::ImportPayments, .loanName = "house", .file = "lender.csv", .folder = "loans", .dryRun = true,
         .columns = "date=Posted,payment=Amount"},
        {.arguments = {"--reconcile", "HOUSE", "statement.csv", "loans"}, .task = Task::Reconcile, .loanName = "HOUSE",
         .file = "statement.csv", .folder = "loans"},
        {.arguments = {"--rec=CAR", "--col=date=Posted", "--", "-statement.csv"}, .task = Task::Reconcile,
         .loanName = "CAR", .file = "-statement.csv", .columns = "date=Posted"},
        {.arguments = {"--html", "HOUSE", "loans"}, .task = Task::HtmlPage, .loanName = "HOUSE", .folder = "loans"},
        {.arguments = {"--ht=HOUSE", "--payment", "1500"}, .task = Task::HtmlPage, .loanName = "HOUSE",
         .payment = 1500.0f},
        {.arguments = {"--schedule", "HOUSE", "--paym=1234.5", "loans"}, .task = Task::ExportSchedule, .loanName = "HOUSE",
         .folder = "loans", .payment = 1234.5f},
        {.arguments = {"--schedule", "HOUSE", "--payment", ".75"}, .task = Task::ExportSchedule, .loanName = "HOUSE",
         .payment = 0.75f},
        {.arguments = {"--reconcile", "HOUSE", "s.csv", "--from", "08/01/19", "--to=2019-09-30", "--skip",
                       "Type=Escrow Disbursement", "--sk= Description =Late fee"},
         .task = Task::Reconcile, .loanName = "HOUSE", .file = "s.csv", .from = CalendarDate{8, 1, 2019},
         .to = CalendarDate{9, 30, 2019},
         .skips = {{"Type", "Escrow Disbursement"}, {" Description ", "Late fee"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const CommandLineOutcome outcome = read(c.arguments);
        EXPECT_EQ(outcome.standardError, "");
        EXPECT_EQ(outcome.task, c.task);
        EXPECT_EQ(outcome.loanName, c.loanName);
        EXPECT_EQ(outcome.file, c.file);
        EXPECT_EQ(outcome.folder, c.folder);
        EXPECT_EQ(outcome.dryRun, c.dryRun);
        EXPECT_EQ(outcome.columns, c.columns);
        EXPECT_EQ(outcome.payment, c.payment);
        EXPECT_EQ(outcome.from, c.from);
        EXPECT_EQ(outcome.to, c.to);
        // The loop below indexes the outcome's rules by the expected count, so a shorter list has
        // to stop the test here before it is read past its end.
        ASSERT_EQ(outcome.skips.size(), c.skips.size());
        for (std::size_t k = 0; k < c.skips.size(); ++k) {
            // The two parts are compared one by one, so a failure tells whether the column or the
            // text was divided wrongly.
            EXPECT_EQ(outcome.skips[k].column, c.skips[k].column);
            EXPECT_EQ(outcome.skips[k].text, c.skips[k].text);
        }
    }
    // The rows cover a missing FILE, options given to a task they do not belong to, values that
    // cannot be read and beginnings that fit several options. "--payment 1500" alone is refused as
    // well, because starting the program is not one of its tasks. An amount may not hold a comma,
    // and 100000 lies above the limit of 99999.99. The order of --from and --to is judged on the
    // dates, not the text: 08/31/2019 is before 2019-09-01, and the message shows both in the
    // year-first form.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> refused = {
        {{"--import", "HOUSE"}, "--import needs a FILE after the loan's name"},
        {{"--reconcile", "HOUSE", "a.csv", "loans", "more"}, "too many arguments: 'more' after the folder"},
        {{"--export", "HOUSE", "--dry-run"}, "--dry-run goes only with --import"},
        {{"--reconcile", "HOUSE", "a.csv", "--dry-run"}, "--dry-run goes only with --import"},
        {{"--export", "HOUSE", "--columns", "date=Posted"}, "--columns goes only with --import or --reconcile"},
        {{"--export", "HOUSE", "--payment", "1500"}, "--payment goes only with --schedule, --html or --new"},
        {{"--payment", "1500"}, "--payment goes only with --schedule, --html or --new"},
        {{"--schedule", "HOUSE", "--payment", "1,500"},
         "--payment '1,500' is not an amount (digits, at most one point and two decimals, at most 99999.99)"},
        {{"--schedule", "HOUSE", "--payment", "100000"},
         "--payment '100000' is not an amount (digits, at most one point and two decimals, at most 99999.99)"},
        {{"--schedule", "HOUSE", "--payment="}, "--payment needs an amount"},
        {{"--import", "HOUSE", "a.csv", "--columns", "pmt=Amount"},
         "--columns: unknown field pmt (date, payment, principal, interest, escrow, balance or rate)"},
        {{"--import", "A", "a.csv", "--reconcile", "B"}, "--reconcile does not go with --import"},
        {{"--c", "loans"}, "ambiguous argument '--c': --columns or --check"},
        {{"--p=1"}, "ambiguous argument '--p=1': --printer, --payment or --payoff"},
        {{"--h"}, "ambiguous argument '--h': --html or --help"},
        {{"--export", "HOUSE", "--skip", "Type=Fee"}, "--skip goes only with --import or --reconcile"},
        {{"--import", "HOUSE", "a.csv", "--skip", "Type"},
         "--skip: Type names no column (write COLUMN=TEXT, e.g. --skip Type=Disbursement)"},
        {{"--import", "HOUSE", "a.csv", "--skip", "=Fee"},
         "--skip: =Fee names no column (write COLUMN=TEXT, e.g. --skip Type=Disbursement)"},
        {{"--import", "HOUSE", "a.csv", "--skip="}, "--skip needs COLUMN=TEXT"},
        {{"--import", "HOUSE", "a.csv", "--from", "2019-08-01"}, "--from goes only with --reconcile"},
        {{"--import", "HOUSE", "a.csv", "--to", "2019-08-01"}, "--to goes only with --reconcile"},
        {{"--reconcile", "HOUSE", "a.csv", "--from", "2019-02-30"},
         "--from '2019-02-30' is not a date (YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or Apr 15, 2019)"},
        {{"--reconcile", "HOUSE", "a.csv", "--to="}, "--to needs a date"},
        {{"--reconcile", "HOUSE", "a.csv", "--from", "2019-08-01", "--from", "2019-09-01"}, "--from given twice"},
        {{"--reconcile", "HOUSE", "a.csv", "--from", "2019-09-01", "--to", "08/31/2019"},
         "--to 2019-08-31 is before --from 2019-09-01"},
        {{"--s=x"}, "ambiguous argument '--s=x': --schedule or --skip"},
    };
    for (const auto& [arguments, what] : refused) {
        SCOPED_TRACE(what);
        const CommandLineOutcome outcome = read(arguments);
        // The exit status and the whole message are enough to recognise a refusal; the other
        // fields of such an outcome are left unchecked.
        EXPECT_EQ(outcome.exitStatus, 2);
        EXPECT_EQ(outcome.standardError, "pennywardston: " + what + "; try pennywardston --help\n");
    }
}

// The tasks of the household's questions: --year with its NAME left out or given, --payoff with
// its DATE, --new with its fields as typed, --every with the schedules.
// The options besides the task's own, each by its whole name and with its value, in the order
// given: a folder typed in place of NAME is answered with the command again, which must keep them.
TEST(CommandLine, KeepsTheOtherOptionsToGiveTheCommandAgain) {
    // Shortened names come back whole and a value joined with "=" comes back as a word of its own:
    // "--col=date=Posted" turns into "--columns" and "date=Posted". The task option, its name and
    // the FILE are absent, since the repeated command supplies those itself.
    EXPECT_EQ(read({"--imp", "loans", "lender.csv", "--dry", "--col=date=Posted", "--skip", "Type=Fee"}).optionsAgain,
              (std::vector<std::string>{"--dry-run", "--columns", "date=Posted", "--skip", "Type=Fee"}));
    // The amount returns as the typed "600", not as the number it was read into, so reading it a
    // second time gives the same result.
    EXPECT_EQ(read({"--schedule=loans", "--ev", "14-days", "--payment=600"}).optionsAgain,
              (std::vector<std::string>{"--every", "14-days", "--payment", "600"}));
    // The payoff DATE is an operand and is left out like the loan and the folder; --through is an
    // option and stays.
    EXPECT_EQ(read({"--payoff", "loans", "2027-03-01", "--th", "2027-03-05", "there"}).optionsAgain,
              (std::vector<std::string>{"--through", "2027-03-05"}));
    EXPECT_TRUE(read({"--export", "HOUSE", "loans"}).optionsAgain.empty());
}

// Goes through --year, --payoff, --new and --every in turn, first the commands that are accepted
// and then a table of refusals. The blocks keep each group's outcomes apart.
TEST(CommandLine, TheYearThePayoffANewLoanAndTheFrequency) {
    {
        const CommandLineOutcome year = read({"--year", "2026"});
        EXPECT_EQ(year.task, Task::YearTotals);
        EXPECT_EQ(year.kind, TaskKind::YearTotals);
        EXPECT_EQ(year.year, 2026);
        EXPECT_EQ(year.loanName, "");
        // With no word after the year there is nothing to be in doubt about, so the mark stays off
        // and the name is empty.
        EXPECT_FALSE(year.nameMayBeFolder);
        EXPECT_EQ(year.folder, std::nullopt);
    }
    {
        // a lone word may be a loan or a folder: the task tells which
        const CommandLineOutcome lone = read({"--year=2026", "HOUSE"});
        EXPECT_EQ(lone.loanName, "HOUSE");
        EXPECT_TRUE(lone.nameMayBeFolder);
        // Two words settle the question: the first is the loan and the second the folder, even
        // when the loan stands before --year.
        const CommandLineOutcome both = read({"HOUSE", "--ye", "2026", "loans"});
        EXPECT_EQ(both.loanName, "HOUSE");
        EXPECT_FALSE(both.nameMayBeFolder);
        EXPECT_EQ(both.folder, "loans");
        const CommandLineOutcome listed = read({"--year", "2026", "HOUSE", "--list"});
        EXPECT_TRUE(listed.listPayments);
        // a folder there is NAME forgotten, which the task refuses as such
        EXPECT_TRUE(listed.nameMayBeFolder);
        EXPECT_EQ(listed.standardError, "");
    }
    {
        const CommandLineOutcome payoff = read({"--payoff", "HOUSE", "03/01/27", "--through", "2027-03-31", "loans"});
        EXPECT_EQ(payoff.standardError, "");
        EXPECT_EQ(payoff.task, Task::Payoff);
        EXPECT_EQ(payoff.kind, TaskKind::Payoff);
        EXPECT_EQ(payoff.loanName, "HOUSE");
        // CalendarDate is filled in the order month, day, year, so 03/01/27 is {3, 1, 2027}. The
        // parentheses around it keep the macro from taking the commas inside the braces as
        // separators between its own arguments.
        EXPECT_EQ(payoff.payoffDate, (CalendarDate{3, 1, 2027}));
        EXPECT_EQ(payoff.through, (CalendarDate{3, 31, 2027}));
        EXPECT_EQ(payoff.folder, "loans");
        // A date written with spaces and a comma works as long as it is one argument. Without
        // --through the second date is absent, not set equal to the first.
        EXPECT_EQ(read({"--payoff=HOUSE", "Mar 1, 2027"}).through, std::nullopt);
    }
    {
        // each value kept exactly as typed, for the task to read as the form does
        const CommandLineOutcome made = read({"--new", "CAR", "--balance", "18500", "--rate=6.9", "--esc", "0",
                                              "--payment", "1,2", "--date", "07/01/26", "--daily", "loans"});
        EXPECT_EQ(made.standardError, "");
        EXPECT_EQ(made.task, Task::NewLoan);
        EXPECT_EQ(made.kind, TaskKind::NewLoan);
        EXPECT_EQ(made.loanName, "CAR");
        EXPECT_EQ(made.newLoan.balance, "18500");
        EXPECT_EQ(made.newLoan.rate, "6.9");
        EXPECT_EQ(made.newLoan.escrow, "0");
        EXPECT_EQ(made.newLoan.payment, "1,2");
        EXPECT_EQ(made.newLoan.date, "07/01/26");
        EXPECT_TRUE(made.newLoan.daily);
        // The same option fills a different field depending on the task: with --new the text goes
        // to newLoan.payment, and the number that --schedule and --html use stays empty.
        EXPECT_EQ(made.payment, std::nullopt);
        EXPECT_EQ(made.folder, "loans");
        // Leaving out --daily must give false, since the flag is the one part of a new loan that
        // may be missing without a refusal.
        EXPECT_FALSE(read({"--new", "CAR", "--balance", "1", "--rate", "1", "--escrow", "0", "--payment", "1",
                           "--date", "07/01/26"})
                         .newLoan.daily);
    }
    // Each word is tried with both tasks that accept a frequency, once under the full option and
    // once shortened to "--ev", the shortest beginning that excludes --export and --escrow.
    for (const auto& [word, every] : std::vector<std::pair<std::string_view, PaymentFrequency>>{
             {"14-days", PaymentFrequency::EveryFourteenDays},
             {"half-month", PaymentFrequency::TwiceAMonth},
             {"month", PaymentFrequency::Monthly}}) {
        const CommandLineOutcome schedule = read({"--schedule", "HOUSE", "--every", word, "--payment", "600"});
        EXPECT_EQ(schedule.standardError, "");
        EXPECT_EQ(schedule.every, every);
        EXPECT_EQ(schedule.payment, 600.0f);
        EXPECT_EQ(read({"--html", "HOUSE", "--ev", word}).every, every);
    }
    // Without --every a schedule is monthly, so commands that do not mention a frequency keep that
    // meaning.
    EXPECT_EQ(read({"--schedule", "HOUSE"}).every, PaymentFrequency::Monthly);

    // A year has exactly four digits and does not begin with 0, so 0999 and 20260 are both
    // refused. The end of a payoff range may not precede its start, not even by the one day from
    // 03/10/27 to 03/09/27. A new loan lacking a field is told which one. Giving an option twice
    // is refused even if the value is the same, as with 14-days, and for flags such as --daily. A
    // longer beginning narrows the choice: "--p" fits three options, "--pay" still two, and
    // "--paym" one.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> refused = {
        {{"--year"}, "--year needs a year"},
        {{"--year", "26"}, "--year '26' is not a year (four digits, e.g. 2026)"},
        {{"--year", "0999"}, "--year '0999' is not a year (four digits, e.g. 2026)"},
        {{"--year", "202"}, "--year '202' is not a year (four digits, e.g. 2026)"},
        {{"--year", "20260"}, "--year '20260' is not a year (four digits, e.g. 2026)"},
        {{"--year", "2026x"}, "--year '2026x' is not a year (four digits, e.g. 2026)"},
        {{"--year", "2026", "--list"}, "--list needs the NAME of a loan after --year YEAR"},
        {{"--export", "HOUSE", "--list"}, "--list goes only with --year"},
        {{"--year", "2026", "HOUSE", "loans", "more"}, "too many arguments: 'more' after the folder"},
        {{"--year", "2026", "--export", "HOUSE"}, "--export does not go with --year"},
        {{"--payoff", "HOUSE"}, "--payoff needs a DATE after the loan's name"},
        {{"--payoff"}, "--payoff needs the name of a loan"},
        {{"--payoff", "HOUSE", "02/30/27"},
         "--payoff: '02/30/27' is not a date (YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or Apr 15, 2019)"},
        {{"--payoff", "HOUSE", "03/10/27", "--through", "03/09/27"}, "--through 2027-03-09 is before 2027-03-10"},
        {{"--export", "HOUSE", "--through", "03/09/27"}, "--through goes only with --payoff"},
        {{"--year", "2026", "--through", "03/09/27"}, "--through goes only with --payoff"},
        {{"--payoff", "HOUSE", "03/10/27", "--through="}, "--through needs a date"},
        {{"--new", "CAR", "--rate", "1", "--escrow", "0", "--payment", "1", "--date", "07/01/26"},
         "--new needs --balance"},
        {{"--new", "CAR", "--balance", "1", "--rate", "1", "--escrow", "0", "--date", "07/01/26"},
         "--new needs --payment"},
        {{"--new", "CAR", "--balance", "1", "--rate", "1", "--escrow", "0", "--payment", "1"}, "--new needs --date"},
        {{"--new", "CAR", "--balance", "1", "--balance", "2"}, "--balance given twice"},
        {{"--new", "CAR", "--balance="}, "--balance needs an amount"},
        {{"--export", "HOUSE", "--rate", "5"}, "--rate goes only with --new"},
        {{"--daily"}, "--daily goes only with --new"},
        {{"--new", "CAR", "--daily", "--daily"}, "--daily given twice"},
        {{"--schedule", "HOUSE", "--every", "fortnight"},
         "--every 'fortnight' is not a frequency (14-days, half-month or month)"},
        {{"--schedule", "HOUSE", "--every="}, "--every needs a frequency (14-days, half-month or month)"},
        {{"--export", "HOUSE", "--every", "14-days"}, "--every goes only with --schedule or --html"},
        {{"--payoff", "HOUSE", "03/10/27", "--every", "14-days"}, "--every goes only with --schedule or --html"},
        {{"--schedule", "HOUSE", "--every", "14-days", "--every", "14-days"}, "--every given twice"},
        {{"--e=HOUSE"}, "ambiguous argument '--e=HOUSE': --export, --every or --escrow"},
        {{"--pay", "1"}, "ambiguous argument '--pay': --payment or --payoff"},
        {{"--d"}, "ambiguous argument '--d': --dry-run, --date or --daily"},
        {{"--pa", "1"}, "ambiguous argument '--pa': --payment or --payoff"},
        {{"--r", "HOUSE"}, "ambiguous argument '--r': --reconcile or --rate"},
        {{"--t", "2020-01-01"}, "ambiguous argument '--t': --to or --through"},
    };
    for (const auto& [arguments, what] : refused) {
        SCOPED_TRACE(what);
        const CommandLineOutcome outcome = read(arguments);
        EXPECT_EQ(outcome.exitStatus, 2);
        EXPECT_EQ(outcome.standardError, "pennywardston: " + what + "; try pennywardston --help\n");
    }
}

// --help and --version answer as soon as they are reached, whatever follows them.
TEST(CommandLine, TheFirstHelpOrVersionAnswers) {
    // The expected help is taken from a reading of its own, since its wording is checked
    // elsewhere; here it matters which of the two answers is given.
    const std::string version = "pennywardston 3.0\n";
    const std::string help = read({"--help"}).standardOutput;
    struct Case {
        std::vector<std::string_view> arguments;
        std::string output;
    };
    // In a bundle the letters are taken from left to right, so "-hV" shows the help and "-Vh" the
    // version. "-hx" is answered at the h before the unknown x is reached, while "-xh" is refused
    // in the tests around this one. A task already begun gives way too: "--export HOUSE -V" prints
    // the version and exports nothing.
    const std::vector<Case> cases = {
        {{"-hV"}, help},           {{"-Vh"}, version},          {{"--help", "--version"}, help},
        {{"loans", "-V"}, version}, {{"-h", "loans"}, help},     {{"--he", "loans"}, help},
        {{"-hx"}, help},           {{"--help", "--bogus"}, help}, {{"--export", "HOUSE", "-V"}, version},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const CommandLineOutcome outcome = read(c.arguments);
        EXPECT_EQ(outcome.task, Task::Answer);
        // The status is 0 even where the unread rest holds a mistake, as in "--help --bogus".
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(outcome.standardOutput, c.output);
        EXPECT_EQ(outcome.standardError, "");
    }
}

TEST(CommandLine, ReadsTheSameOutcomeHoweverOftenItIsAsked) {
    // getopt_long's state lives in globals: a reading that stopped on a mistake, in the middle
    // of a bundle, must leave nothing for the next.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(read({"-xh"}).standardError, "pennywardston: unknown argument '-x' in '-xh'; try pennywardston --help\n");
        // A shortened option and a folder follow directly on the refusal, so both the name and the
        // operand would come out wrong if the reading did not start at the first word.
        const CommandLineOutcome outcome = read({"--exp=HOUSE", "loans"});
        EXPECT_EQ(outcome.task, Task::ExportPayments);
        EXPECT_EQ(outcome.loanName, "HOUSE");
        EXPECT_EQ(outcome.folder, "loans");
        EXPECT_EQ(read({"-V"}).standardOutput, "pennywardston 3.0\n");
    }
}

}  // namespace
}  // namespace pennywardston
