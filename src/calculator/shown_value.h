// The value an amount shows as under a mask of `decimals` places: rounded half away from zero
// at the last shown digit exactly as PictureFormat rounds it (from the value's 16-digit decimal
// expansion), so a mask ladder tested on it picks the mask the shown digits fit. A value too
// large for any mask is returned as it is.
#pragma once

namespace pennywardston {

double shownValue(double value, int decimals);

}  // namespace pennywardston
