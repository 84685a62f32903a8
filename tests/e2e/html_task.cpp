// html_task NAME FOLDER [AMOUNT]: the HTML page of loan NAME of FOLDER, at the payment AMOUNT
// too when one is given, on standard output: the task behind "pennywardston --html NAME
// [--payment AMOUNT] FOLDER", run as the program runs it, for the README's picture and the
// browser test. Refusals as the task gives them: one line on standard error, status 1; an AMOUNT
// the payment field would not take, status 2.
#include <cstdio>
#include <exception>
#include <optional>

#include "os/folder.h"
#include "payments/make_payment.h"
#include "shell/loan_html.h"

using namespace pennywardston;

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: html_task NAME FOLDER [AMOUNT]\n", stderr);
        return 2;
    }
    std::optional<float> payment;
    if (argc == 4) {
        payment = typedPaymentAmount(argv[3]);
        if (!payment) {
            std::fprintf(stderr, "html_task: %s: not an amount the payment field takes\n", argv[3]);
            return 2;
        }
    }
    try {
        const Folder folder = Folder::open(argv[2]);
        const TaskResult result = loanHtml(folder, argv[1], payment);
        std::fwrite(result.standardOutput.data(), 1, result.standardOutput.size(), stdout);
        std::fputs(result.standardError.c_str(), stderr);
        return std::fflush(stdout) == 0 ? result.exitStatus : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "html_task: %s\n", failure.what());
        return 1;
    }
}
