// FormRow: how the two forms (new loan, calculator) and the refinance increment put a field on
// a labelled row.
//   begin():   help text in colour 7 at the help column; the label again at column 2 in colour
//              15; the colour stays 15 for the field.
//   accepted(): the help text blanked, the typing area blanked, colour 7, the accepted look,
//              the label again at column 2 in colour 7.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"

namespace pennywardston {

struct FormRowLayout {
    int row = 1;
    std::string label;
    std::string helpText;
    int helpColumn = 50;
    int typingColumn = 1;   // start of the typing area
    int typingWidth = 0;    // columns blanked on acceptance
};

class FormRow {
public:
    FormRow(Console& console, FormRowLayout layout);

    void begin();
    // `drawAcceptedLook` draws the value (colour 7 already set).
    void accepted(const std::function<void(Console&)>& drawAcceptedLook);
    // Prints `text` over the help text in the given colour (the duplicate-name message); the
    // colour in force before the call is restored, so the field goes on typing in it.
    void showHelp(const std::string& text, int colour);

    const FormRowLayout& layout() const { return layout_; }

private:
    Console& console_;
    FormRowLayout layout_;
    // Length of the text now standing in the help column, blanked on acceptance.
    int shownHelpLength_ = 0;
};

}  // namespace pennywardston
