// MaskLadder: picks the narrowest of a family of masks by the value's size, so a "$" or a label
// sits right against the digits. Rungs are tested in order, narrowest first; the first whose
// threshold the value passes is used, else the widest (last) mask. Each screen configures its
// own ladder: thresholds, masks, the comparison, and whether it tests the value as held or as
// rounded for display (the caller passes whichever its screen says).
#pragma once

#include <string>
#include <vector>

namespace pennywardston {

class MaskLadder {
public:
    enum class Test {
        Below,   // rung i is used when value < threshold i
        AtMost,  // rung i is used when value <= threshold i
    };

    // `masks` has one more entry than `thresholds`: masks[i] for thresholds[i], the last mask
    // for everything beyond.
    MaskLadder(std::vector<double> thresholds, std::vector<std::string> masks, Test test);

    const std::string& pick(double value) const;

private:
    std::vector<double> thresholds_;
    std::vector<std::string> masks_;
    Test test_;
};

}  // namespace pennywardston
