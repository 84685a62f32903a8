/*
 * Turns the program's arguments into one CommandLineOutcome: a task with its fields, a text to
 * print, or a refusal with exit status 2. scanOptions first cuts the arguments into options and
 * operands, and readCommandLine then walks them in order, storing values and noting what was
 * given. Which option goes with which task is judged only after that walk, since a task's option
 * may stand after those that depend on it; the operands are shared out last. The first problem met
 * returns at once through usageError. The Option values, kOptions and kTasks lean on each other
 * and must be changed together.
 */
#include "shell/command_line.h"

#include "base/standard_error.h"
#include "base/written_date.h"
#include "loan/payment_frequency.h"
#include "payments/make_payment.h"
#include "statements/statement_columns.h"
#include "ui/amount_entry.h"

namespace pennywardston {
namespace {

// Written by hand and tied to kOptions by nothing, so an option added, renamed or dropped there
// needs the same change here, both in the usage lines and in the list below them. The text ends
// with its own newline because it goes to standard output exactly as it stands.
constexpr std::string_view kHelpText =
    "usage: pennywardston [--printer COMMAND] [FOLDER]\n"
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
    "       pennywardston -h | --help | -V | --version\n"
    "\n"
    "Keeps the payment history of household loans and answers a borrower's\n"
    "questions: balance, interest paid, payoff month, the cost of a shorter term,\n"
    "a new loan or a refinance. A full-screen program for a colour terminal of at\n"
    "least 80 x 24, driven by single keys: Up and Down move in a menu, Enter\n"
    "chooses, Esc backs out one level and, on the main menu, ends the program.\n"
    "\n"
    "It works on the loan files of FOLDER when one is given, else of the folder\n"
    "PENNYWARDSTON_FOLDER names, else of the current folder (NAME.MLY for\n"
    "monthly, NAME.DLY for daily interest; at most twenty).\n"
    "Printed reports are appended to PRINTOUT.TXT in that folder, unless --printer\n"
    "is given.\n"
    "\n"
    "  --printer COMMAND  hand each printout whole to COMMAND on its standard\n"
    "                     input, e.g. --printer \"lp -d office\" (split on blanks,\n"
    "                     run without a shell)\n"
    "  --export NAME      write the payments of loan NAME (HOUSE or HOUSE.MLY, in\n"
    "                     any case) as CSV on standard output\n"
    "  --schedule NAME    write the future payment schedule of loan NAME as CSV\n"
    "  --html NAME        write loan NAME as one web page with charts, no script\n"
    "  --every FREQUENCY  with --schedule or --html: payments every 14 days\n"
    "                     (14-days) or twice a month (half-month), each by default\n"
    "                     half the minimum payment; month is the monthly one\n"
    "  --payment AMOUNT   with --schedule or --html: the schedule at AMOUNT a\n"
    "                     payment (escrow included) instead of the minimum payment;\n"
    "                     with --new: the loan's minimum payment\n"
    "  --import NAME      append the payments of the CSV file FILE (- for standard\n"
    "                     input) to loan NAME, as if each were typed on the screen\n"
    "  --dry-run          with --import: check and show the payments, write nothing\n"
    "  --columns SPEC     with --import or --reconcile: the file's own column\n"
    "                     headers, e.g. --columns date=Posted,payment=Amount; the\n"
    "                     fields are date, payment, principal, interest, escrow,\n"
    "                     balance and rate\n"
    "  --skip COLUMN=TEXT  with --import or --reconcile: leave out the rows whose\n"
    "                      column COLUMN (its header, any case) holds TEXT (any\n"
    "                      case), e.g. --skip Type=\"Escrow Disbursement\";\n"
    "                      repeatable\n"
    "  --reconcile NAME   hold the lender's statement FILE against the payments of\n"
    "                     loan NAME; exit status 1 when anything differs\n"
    "  --from DATE        with --reconcile: the statement's period begins on DATE\n"
    "  --to DATE          with --reconcile: the statement's period ends on DATE\n"
    "                     (without them: from its first row's date less 7 days to\n"
    "                     its last row's plus 7)\n"
    "  --year YEAR        the payments dated in YEAR as CSV, a line per loan of the\n"
    "                     folder (or loan NAME): the interest to hold against the\n"
    "                     lender's Form 1098\n"
    "  --list             with --year and NAME: the year's payments themselves\n"
    "  --payoff NAME      what pays loan NAME off on DATE, as CSV\n"
    "  --through DATE     with --payoff: one line a day from DATE through this DATE\n"
    "  --new NAME         make loan NAME as START A NEW LOAN does, from --balance,\n"
    "                     --rate, --escrow, --payment and --date, all five needed\n"
    "  --balance AMOUNT   with --new: the opening balance\n"
    "  --rate RATE        with --new: the yearly interest rate in per cent\n"
    "  --escrow AMOUNT    with --new: the escrow paid each month\n"
    "  --date MM/DD/YY    with --new: the origination date\n"
    "  --daily            with --new: interest by the day (a DLY loan), not monthly\n"
    "  --check            check every loan file of the folder, one line a loan;\n"
    "                     exit status 1 when one is not whole\n"
    "  -h, --help         show this text and exit\n"
    "  -V, --version      show the version and exit\n"
    "\n"
    "A long option may be shortened while it stays unambiguous (--exp), and its\n"
    "value may follow an equals sign (--export=HOUSE). -- ends the options: a\n"
    "FOLDER after it may begin with a dash.\n"
    "\n"
    "--export, --schedule, --html, --reconcile, --year, --payoff and --check only\n"
    "read: they write nothing in the folder, take no lock and work while the\n"
    "program runs there. --new takes the folder's lock and makes its loan whole or\n"
    "not at all. --import takes the folder's lock and writes its payments as one\n"
    "change; rows it already holds are left out, so a lender's whole download can\n"
    "be imported again each month.\n"
    "Exit status: 0 when all went well, 1 after a failure (or a difference found\n"
    "by --reconcile), 2 for a bad argument. See pennywardston(1).\n";

// Starts from a fresh outcome, so nothing stored from earlier arguments travels with the refusal.
// `what` should be a phrase without a final stop, since the hint about --help is joined to it with
// a semicolon.
CommandLineOutcome usageError(const std::string& what) {
    CommandLineOutcome outcome;
    outcome.exitStatus = 2;
    outcome.standardError = standardErrorLine(what + "; try pennywardston --help");
    return outcome;
}

std::string inQuotes(std::string_view argument) { return "'" + std::string(argument) + "'"; }

// Words separated by runs of blanks or tabs.
std::vector<std::string> splitOnBlanks(std::string_view text) {
    // Quotes mean nothing here: lp -d office gives three words, and a quoted name with a blank in
    // it would still be cut in two. Text of blanks alone gives an empty list, which --printer
    // relies on to refuse it.
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            // Needed after the move as well: a moved-from string holds an unspecified value until
            // it is cleared. With the word already empty, as in a run of blanks, it changes
            // nothing.
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no blank after it to push it, so it is added here; trailing blanks leave
    // nothing to add.
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// The options, by their place in kOptions.
enum Option : std::size_t {
    // Each value is the index of its row in kOptions: kExport is 1 and kOptions[1] is "export".
    // The scanner's option numbers are compared with these names, so a row put into one list must
    // go in at the same place in the other, or each later option would be taken for its neighbour.
    kPrinter, kExport, kSchedule, kHtml, kEvery, kPayment, kImport, kDryRun, kColumns, kSkip, kReconcile, kFrom, kTo,
    kYear, kList, kPayoff, kThrough, kNew, kBalance, kRate, kEscrow, kDate, kDaily, kCheck, kHelp, kVersion
};

// The long names stand without their dashes, which the messages add. An empty third field marks an
// option that takes no value; '\0' marks one without a short letter.
constexpr OptionSpec kOptions[] = {
    {"printer", '\0', "COMMAND"},   {"export", '\0', "NAME"},     {"schedule", '\0', "NAME"},
    {"html", '\0', "NAME"},         {"every", '\0', "FREQUENCY"}, {"payment", '\0', "AMOUNT"},
    {"import", '\0', "NAME"},       {"dry-run", '\0', ""},        {"columns", '\0', "SPEC"},
    {"skip", '\0', "COLUMN=TEXT"},  {"reconcile", '\0', "NAME"},  {"from", '\0', "DATE"},
    {"to", '\0', "DATE"},           {"year", '\0', "YEAR"},       {"list", '\0', ""},
    {"payoff", '\0', "NAME"},       {"through", '\0', "DATE"},    {"new", '\0', "NAME"},
    {"balance", '\0', "AMOUNT"},    {"rate", '\0', "RATE"},       {"escrow", '\0', "AMOUNT"},
    {"date", '\0', "MM/DD/YY"},     {"daily", '\0', ""},          {"check", '\0', ""},
    {"help", 'h', ""},               {"version", 'V', ""},
};

// The tasks, each with the option that asks for it.
struct TaskOption {
    Option option;
    CommandLineTask task;
    TaskKind kind;
    // With its dashes, ready for a message, unlike the long names in kOptions.
    const char* name;
};
// A row here is what makes an option a task: it sets the task and kind of the outcome, keeps the
// option out of optionsAgain, and lets a clash between two tasks be named. RunProgram has no row,
// because no option asks for it.
constexpr TaskOption kTasks[] = {
    {kExport, CommandLineTask::ExportPayments, TaskKind::ExportPayments, "--export"},
    {kSchedule, CommandLineTask::ExportSchedule, TaskKind::ExportSchedule, "--schedule"},
    {kHtml, CommandLineTask::HtmlPage, TaskKind::HtmlPage, "--html"},
    {kImport, CommandLineTask::ImportPayments, TaskKind::ImportPayments, "--import"},
    {kReconcile, CommandLineTask::Reconcile, TaskKind::Reconcile, "--reconcile"},
    {kYear, CommandLineTask::YearTotals, TaskKind::YearTotals, "--year"},
    {kPayoff, CommandLineTask::Payoff, TaskKind::Payoff, "--payoff"},
    {kNew, CommandLineTask::NewLoan, TaskKind::NewLoan, "--new"},
    {kCheck, CommandLineTask::CheckFolder, TaskKind::CheckFolder, "--check"},
};

// A null answer is an ordinary one, meaning that the option only modifies a task; readCommandLine
// uses it as that test.
const TaskOption* taskOf(std::size_t option) {
    for (const TaskOption& task : kTasks)
        if (task.option == option) return &task;
    return nullptr;
}

// The empty string is what RunProgram would get. The callers ask only once they know that another
// task was chosen, so their messages do name an option.
const char* taskOption(CommandLineTask task) {
    for (const TaskOption& each : kTasks)
        if (each.task == task) return each.name;
    return "";
}

// Decides two things at once: whether the first operand is a FILE, and whether --columns and
// --skip are allowed.
bool takesFile(CommandLineTask task) {
    return task == CommandLineTask::ImportPayments || task == CommandLineTask::Reconcile;
}

// Serves two cases: an option the scanner found without a value, and one whose value is there but
// empty, as in --export= with nothing after the sign. The default wording suits only options that
// take a loan's NAME, so a new option with another kind of value needs its own case.
std::string missingValue(const ScannedArgument& argument) {
    switch (argument.option) {
        case kPrinter: return "--printer needs a command";
        case kPayment: return "--payment needs an amount";
        case kColumns: return "--columns needs FIELD=HEADER pairs";
        case kSkip: return "--skip needs COLUMN=TEXT";
        case kFrom: return "--from needs a date";
        case kTo: return "--to needs a date";
        case kEvery: return "--every needs a frequency (14-days, half-month or month)";
        case kYear: return "--year needs a year";
        case kThrough: return "--through needs a date";
        case kBalance: return "--balance needs an amount";
        case kRate: return "--rate needs a rate";
        case kEscrow: return "--escrow needs an amount";
        case kDate: return "--date needs a date";
        default: return argument.named + " needs the name of a loan";
    }
}

// The candidates' long names: "--a or --b", "--a, --b or --c".
std::string alternatives(const std::vector<std::size_t>& candidates, std::span<const OptionSpec> options) {
    std::string text;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // The conditional is worked out before the +=. With three candidates, i = 1 adds a comma
        // and i = 2, the last, adds " or "; with two, i = 1 is already the last, which gives
        // "--payment or --payoff".
        if (i > 0) text += i + 1 == candidates.size() ? " or " : ", ";
        text += "--" + std::string(options[candidates[i]].longName);
    }
    return text;
}

// The refusal of an argument the scanner could not take as an option or an operand.
std::string notAnOption(const ScannedArgument& argument) {
    switch (argument.kind) {
        case ScannedKind::Ambiguous:
            return "ambiguous argument " + inQuotes(argument.text) + ": " + alternatives(argument.candidates, kOptions);
        case ScannedKind::MissingValue: return missingValue(argument);
        case ScannedKind::UnwantedValue:
            return argument.named + " takes no value: " + inQuotes(argument.argument);
        // The caller keeps options and operands away from here, so whatever is not named above is
        // worded as unknown.
        default: {
            std::string what = "unknown argument " + inQuotes(argument.text);
            // One character of a bundle: say which argument it stood in.
            if (argument.argument != argument.text) what += " in " + inQuotes(argument.argument);
            return what;
        }
    }
}

}  // namespace

// PENNYWARDSTON_VERSION is the project version, given by the build.
std::string_view programVersion() { return PENNYWARDSTON_VERSION; }

// The span looks at the constant table itself, which lasts as long as the program, so a caller may
// hold on to it. A position in it is an Option value.
std::span<const OptionSpec> commandLineOptions() { return kOptions; }

CommandLineOutcome readCommandLine(std::span<const std::string_view> arguments) {
    CommandLineOutcome outcome;
    // Also the mark for "no task option yet": the clash test in the loop depends on this value
    // staying until a task replaces it.
    outcome.task = CommandLineTask::RunProgram;
    bool printerGiven = false;
    std::optional<std::string> paymentText;   // read once the task is known: --new takes it as typed
    // Tested only for being there, to catch a second --every or one without a schedule; the
    // frequency itself goes to outcome.every.
    std::optional<std::string> everyGiven;
    std::vector<std::string> operands;
    // --new's fields, each kept as typed for the task to read as the new loan form reads it.
    struct NewLoanOption {
        Option option;
        // A pointer to the member to fill, so that the four options can share one case in the
        // switch and one check for those left out.
        std::string NewLoanFields::*field;
        bool given = false;
    };
    NewLoanOption newLoanOptions[] = {
        {kBalance, &NewLoanFields::balance}, {kRate, &NewLoanFields::rate},
        {kEscrow, &NewLoanFields::escrow}, {kDate, &NewLoanFields::date},
    };
    // Set by --daily too, which has no row above because it takes no value and may be left out.
    bool newLoanOptionGiven = false;

    // Each argument in the order given, as a GNU program reads them: the first that is no option
    // at all, or out of place, is named; --help or --version answers as soon as it is reached
    // (so -hV shows the usage text, and -Vh the version).
    const std::vector<ScannedArgument> scanned = scanOptions(kOptions, arguments);
    for (const ScannedArgument& argument : scanned) {
        // Scan errors are reported when their turn comes, not before the loop, so --help followed
        // by an unknown option still prints the help, while the other order is refused.
        if (argument.kind != ScannedKind::Option && argument.kind != ScannedKind::Operand)
            return usageError(notAnOption(argument));
        if (argument.kind == ScannedKind::Operand) {
            // An empty operand, such as an unset shell variable in quotes leaves behind, would
            // otherwise be taken for a FILE, NAME or FOLDER with no name.
            if (argument.text.empty()) return usageError("unknown argument ''");
            // What an operand means depends on the task, which may not have been reached yet, so
            // they are only collected here.
            operands.push_back(argument.text);
            continue;
        }

        // Every option but the task's own, with its value, to give the command again.
        if (!taskOf(argument.option) && argument.option != kHelp && argument.option != kVersion &&
            argument.option != kPrinter) {
            // Name and value become two entries even when typed as one word: --every=half-month
            // adds "--every" and then "half-month". This happens before the value is checked,
            // which does no harm because a refusal discards this outcome.
            outcome.optionsAgain.push_back(argument.named);
            if (!argument.value.empty()) outcome.optionsAgain.push_back(argument.value);
        }

        switch (argument.option) {
            case kHelp:
            case kVersion: {
                // A new outcome, so that a task or field set by earlier arguments does not come
                // along with the text. An argument already refused has returned before this point,
                // so it wins over a later --help.
                CommandLineOutcome answer;
                answer.standardOutput = argument.option == kHelp
                                            ? std::string(kHelpText)
                                            : "pennywardston " + std::string(programVersion()) + "\n";
                return answer;
            }
            case kExport:
            case kSchedule:
            case kHtml:
            case kImport:
            case kReconcile:
            case kYear:
            case kPayoff:
            case kNew:
            case kCheck: {
                // Each label above has a row in kTasks, so the pointer is not null here; a new
                // task needs both the label and the row.
                const TaskOption& chosen = *taskOf(argument.option);
                const CommandLineTask task = chosen.task;
                // One task per command. --export A --export B is "given twice", while --export A
                // --html B says that --html does not go with --export.
                if (outcome.task == task) return usageError(argument.named + " given twice");
                if (outcome.task != CommandLineTask::RunProgram)
                    return usageError(argument.named + " does not go with " + taskOption(outcome.task));
                outcome.task = task;
                outcome.kind = chosen.kind;
                // --check takes no value, so it has to leave before the test for an empty one,
                // which would refuse it.
                if (task == CommandLineTask::CheckFolder) break;
                if (argument.value.empty()) return usageError(missingValue(argument));
                // For the other tasks the option's value is the loan's name. The value of --year
                // is the year, and its NAME, if there is one, is found among the operands.
                if (task != CommandLineTask::YearTotals) {
                    outcome.loanName = argument.value;
                    break;
                }
                const std::string& year = argument.value;
                // Checked as text first, so std::stoi below gets exactly four digits and cannot
                // throw. What passes is 1000 to 9999: "0999", "+202" and "26" are all refused.
                if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos || year[0] == '0')
                    return usageError("--year " + inQuotes(year) + " is not a year (four digits, e.g. 2026)");
                outcome.year = std::stoi(year);
                break;
            }
            case kPayment:
                if (paymentText) return usageError("--payment given twice");
                if (argument.value.empty()) return usageError(missingValue(argument));
                paymentText = argument.value;
                break;
            case kEvery: {
                if (everyGiven) return usageError("--every given twice");
                if (argument.value.empty()) return usageError(missingValue(argument));
                const std::optional<PaymentFrequency> every = paymentFrequencyOfWord(argument.value);
                if (!every)
                    return usageError("--every " + inQuotes(argument.value) +
                                      " is not a frequency (14-days, half-month or month)");
                everyGiven = argument.value;
                outcome.every = *every;
                break;
            }
            case kDryRun:
                // For the options without a value, the field in the outcome doubles as the record
                // that the option was seen.
                if (outcome.dryRun) return usageError("--dry-run given twice");
                outcome.dryRun = true;
                break;
            case kList:
                if (outcome.listPayments) return usageError("--list given twice");
                outcome.listPayments = true;
                break;
            case kDaily:
                if (outcome.newLoan.daily) return usageError("--daily given twice");
                outcome.newLoan.daily = true;
                newLoanOptionGiven = true;
                break;
            case kBalance:
            case kRate:
            case kEscrow:
            case kDate:
                // Exactly one row matches. The text is stored through its member pointer without a
                // look at its form; only an empty value or a second one is refused here.
                for (NewLoanOption& field : newLoanOptions) {
                    if (field.option != argument.option) continue;
                    if (field.given) return usageError(argument.named + " given twice");
                    if (argument.value.empty()) return usageError(missingValue(argument));
                    outcome.newLoan.*field.field = argument.value;
                    field.given = true;
                }
                newLoanOptionGiven = true;
                break;
            case kColumns: {
                if (outcome.columns) return usageError("--columns given twice");
                if (argument.value.empty()) return usageError(missingValue(argument));
                std::string problem;
                const std::optional<ColumnNames> names = readColumnNames(argument.value, problem);
                if (!names) return usageError(problem);
                // The text is kept beside the names read from it, and its presence is what the
                // "given twice" test above looks at.
                outcome.columns = argument.value;
                outcome.columnNames = *names;
                break;
            }
            case kSkip: {
                if (argument.value.empty()) return usageError(missingValue(argument));
                std::string problem;
                const std::optional<SkipRule> rule = readSkipRule(argument.value, problem);
                if (!rule) return usageError(problem);
                // Repeating --skip is allowed, so there is no "given twice" test; the rules gather
                // in the order typed.
                outcome.skips.push_back(*rule);
                break;
            }
            case kFrom:
            case kTo:
            case kThrough: {
                // A reference into the outcome, so the code below stores the date in the right
                // field for all three options. An optional that already holds a date means the
                // option came before.
                std::optional<CalendarDate>& date = argument.option == kFrom ? outcome.from
                                                    : argument.option == kTo ? outcome.to
                                                                             : outcome.through;
                if (date) return usageError(argument.named + " given twice");
                if (argument.value.empty()) return usageError(missingValue(argument));
                // On a date that cannot be read this leaves the field empty, and the refusal below
                // returns an outcome of its own.
                date = readWrittenDate(argument.value);
                if (!date) return usageError(argument.named + " " + inQuotes(argument.value) + " is not a date (" +
                                             std::string(kWrittenDateForms) + ")");
                break;
            }
            case kPrinter:
                if (printerGiven) return usageError("--printer given twice");
                // The words are tested, not the value, so a command made only of blanks is refused
                // just like an empty one.
                outcome.printerCommand = splitOnBlanks(argument.value);
                if (outcome.printerCommand.empty()) return usageError(missingValue(argument));
                printerGiven = true;
                break;
        }
    }

    // The task is final from here on. The checks below cannot move into the loop: --dry-run may
    // stand before --import, and at that moment the task would still be RunProgram.
    const CommandLineTask task = outcome.task;
    const bool schedules = task == CommandLineTask::ExportSchedule || task == CommandLineTask::HtmlPage;
    if (printerGiven && task != CommandLineTask::RunProgram)
        return usageError(std::string("--printer does not go with ") + taskOption(task));
    if (outcome.dryRun && task != CommandLineTask::ImportPayments)
        return usageError("--dry-run goes only with --import");
    if (outcome.columns && !takesFile(task)) return usageError("--columns goes only with --import or --reconcile");
    if (!outcome.skips.empty() && !takesFile(task)) return usageError("--skip goes only with --import or --reconcile");
    // When both dates are given, the message names --from, whichever was typed first.
    if ((outcome.from || outcome.to) && task != CommandLineTask::Reconcile)
        return usageError(std::string(outcome.from ? "--from" : "--to") + " goes only with --reconcile");
    // Compared only when both are there. Equal dates pass and make a period of one day.
    if (outcome.from && outcome.to && dayNumber(*outcome.to) < dayNumber(*outcome.from))
        return usageError("--to " + isoDate(*outcome.to) + " is before --from " + isoDate(*outcome.from));
    if (paymentText && !schedules && task != CommandLineTask::NewLoan)
        return usageError("--payment goes only with --schedule, --html or --new");
    if (everyGiven && !schedules) return usageError("--every goes only with --schedule or --html");
    if (outcome.listPayments && task != CommandLineTask::YearTotals) return usageError("--list goes only with --year");
    if (outcome.through && task != CommandLineTask::Payoff) return usageError("--through goes only with --payoff");
    // The flag says only that one of the five options was given, so the arguments are gone through
    // again to name the first of them as typed. The flag is set by these five alone, so the loop
    // finds one and returns.
    if (newLoanOptionGiven && task != CommandLineTask::NewLoan) {
        for (const ScannedArgument& argument : scanned)
            if (argument.kind == ScannedKind::Option &&
                (argument.option == kBalance || argument.option == kRate || argument.option == kEscrow ||
                 argument.option == kDate || argument.option == kDaily))
                return usageError(argument.named + " goes only with --new");
    }
    if (task == CommandLineTask::NewLoan) {
        // Missing fields are reported one at a time in the table's order, then --payment: with
        // only --rate given, the message asks for --balance.
        for (const NewLoanOption& field : newLoanOptions)
            if (!field.given) return usageError("--new needs --" + std::string(kOptions[field.option].longName));
        if (!paymentText) return usageError("--new needs --payment");
        outcome.newLoan.payment = *paymentText;
    } else if (paymentText) {
        // Only the two schedule tasks get here with a payment: the others were refused above, and
        // --new took its text unread. No amount back means the text could not be read as one.
        outcome.payment = typedPaymentAmount(*paymentText);
        if (!outcome.payment)
            return usageError("--payment " + inQuotes(*paymentText) +
                              " is not an amount (digits, at most one point and two decimals, at most " +
                              largestTypedFigure(extraPaymentField()) + ")");
    }

    // FILE, or DATE for --payoff, comes first for the tasks that read one, then FOLDER; --year's
    // NAME may be left out.
    std::size_t next = 0;
    if (takesFile(task)) {
        if (operands.empty()) return usageError(std::string(taskOption(task)) + " needs a FILE after the loan's name");
        outcome.file = operands[next++];
    }
    if (task == CommandLineTask::Payoff) {
        if (operands.empty()) return usageError("--payoff needs a DATE after the loan's name");
        // --payoff is not a task that takes a FILE, so next is still 0 and the test for no
        // operands at all is enough.
        const std::string& text = operands[next++];
        outcome.payoffDate = readWrittenDate(text);
        if (!outcome.payoffDate)
            return usageError("--payoff: " + inQuotes(text) + " is not a date (" + std::string(kWrittenDateForms) + ")");
        // Has to wait until here because the payoff date is an operand. The same day for both
        // passes and stands for a single date.
        if (outcome.through && dayNumber(*outcome.through) < dayNumber(*outcome.payoffDate))
            return usageError("--through " + isoDate(*outcome.through) + " is before " + isoDate(*outcome.payoffDate));
    }
    if (task == CommandLineTask::YearTotals && next < operands.size()) {
        outcome.loanName = operands[next++];
        // A lone operand could be either: --year 2026 loans sets the name to "loans" and this flag
        // to true. With --year 2026 HOUSE loans the flag is false, and loans goes on to be the
        // folder.
        outcome.nameMayBeFolder = next == operands.size();
    }
    // Must follow the step above, which is where the loan's name is set for --year. A lone operand
    // is enough to pass, even though it may turn out to be a folder.
    if (outcome.listPayments && outcome.loanName.empty())
        return usageError("--list needs the NAME of a loan after --year YEAR");
    // Without an operand left, the folder stays as the outcome was made. Tasks that take no
    // operand of their own come here with the first one.
    if (next < operands.size()) outcome.folder = operands[next++];
    // Names the first operand too many: --check a b takes a as the folder and complains about 'b'.
    if (next < operands.size()) return usageError("too many arguments: " + inQuotes(operands[next]) + " after the folder");
    return outcome;
}

}  // namespace pennywardston
