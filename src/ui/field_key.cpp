#include "ui/field_key.h"

namespace pennywardston {

int readFieldKey(Console& console) {
    // Taken whole: the scan code of Left is "K", of Alt-B "0", of Alt-C ".", of Alt-V "/".
    return fieldCode(console.waitAnyKey());
}

int fieldCode(char typed) {
    int code = static_cast<unsigned char>(typed);
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    return code;
}

}  // namespace pennywardston
