#include "payments/delete_last_payment.h"

#include "base/colours.h"
#include "ui/timed_message.h"
#include "ui/yes_no_question.h"

namespace pennywardston {

namespace {
constexpr ScreenPosition kQuestion{16, 41};
constexpr ScreenPosition kNoPayments{16, 37};
}  // namespace

void deleteLastPayment(LoanContext& context) {
    Console& console = context.console;
    const int stateRecord = context.state.stateRecord;
    console.setColour(colour::kBlinkingBrightWhite);
    console.moveTo(kQuestion);
    console.print("ARE YOU SURE?");
    if (askYesNo(console, YesNoForm::Polled) == Answer::Yes) {
        if (stateRecord > 1) {
            console.moveTo(kQuestion);
            console.print("DELETING LAST PAYMENT");
            console.waitSeconds(3.0f);
            // The last payment becomes the state record again: its balance, rate and escrow are
            // the ones in force before it. Its amount stays, unused.
            LoanRecord last = context.file.read(stateRecord - 1);
            last.monthDay = 0;
            last.year = 0;
            context.file.write(stateRecord - 1, last);
            context.file.flush();
        } else {
            showTimedMessage(console, kNoPayments, "NO PAYMENTS HAVE BEEN MADE", 2.0f);
        }
    }
    console.setColour(colour::kGrey);
}

}  // namespace pennywardston
