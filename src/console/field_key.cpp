/*
 * Folds a to z by subtracting 32, even in a held-back scan code.
 */
#include "console/field_key.h"

namespace pennywardston {

int readFieldKey(Console& console) {
    int code = static_cast<unsigned char>(console.waitKey());
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    return code;
}

}  // namespace pennywardston
