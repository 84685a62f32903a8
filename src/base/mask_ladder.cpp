/*
 * Returns the mask of the first threshold the value passes, so the thresholds must ascend for the
 * narrowest fit.
 */
#include "base/mask_ladder.h"

namespace pennywardston {

MaskLadder::MaskLadder(std::vector<double> thresholds, std::vector<std::string> masks, Test test)
    : thresholds_(std::move(thresholds)), masks_(std::move(masks)), test_(test) {}

const std::string& MaskLadder::pick(double value) const {
    for (std::size_t i = 0; i < thresholds_.size() && i + 1 < masks_.size(); ++i) {
        bool passes = test_ == Test::Below ? value < thresholds_[i] : value <= thresholds_[i];
        if (passes) return masks_[i];
    }
    // NaN fails either comparison and ends here; masks_ must not be empty.
    return masks_.back();
}

}  // namespace pennywardston
