/*
 * Turns the player's taps into a tempo ratio of real time to piece time, which NsAt uses to place
 * a later piece moment in steady-clock nanoseconds. Tap measures each interval, keeps plausible
 * ratios and takes their median. It also counts a run of outliers and adopts them once they agree.
 * Rejoin restarts the timing after a jump without measuring across it.
 */
#include "play/TempoEstimate.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tap {

void TempoEstimate::Take(double ratio) noexcept {
    kept_[keptNext_] = ratio;
    keptNext_ = (keptNext_ + 1) % kKept;
    keptCount_ = std::min(keptCount_ + 1, kKept);
    ratio_ = Median();
}

double TempoEstimate::Median() const noexcept {
    // Five values at most: an insertion sort, in place.
    std::array<double, kKept> sorted = kept_;
    for (std::size_t i = 1; i < keptCount_; ++i)
        for (std::size_t j = i; j > 0 && sorted[j - 1] > sorted[j]; --j) std::swap(sorted[j - 1], sorted[j]);
    // With four kept ratios 0.9, 1.0, 1.1 and 1.2, mid is 2 and the median is (1.0 + 1.1) / 2 =
    // 1.05.
    const std::size_t mid = keptCount_ / 2;
    return keptCount_ % 2 == 1 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

void TempoEstimate::Tap(double pieceMs, std::int64_t ns) noexcept {
    bool anchor = true;
    // A tap that does not advance in piece time gives no interval, so it only moves the anchor.
    if (taps_ > 0 && pieceMs > lastPieceMs_) {
        // For 500 ms of real time over 400 ms of piece time, the ratio is 1.25.
        const double ratio = static_cast<double>(ns - lastNs_) / 1e6 / (pieceMs - lastPieceMs_);
        // Until a ratio has been taken the tempo is a guess: any plausible one is believed.
        const double low = keptCount_ == 0 ? 0.25 : kTooFast;
        const double high = keptCount_ == 0 ? 4.0 : kTooSlow;
        if (ratio >= low * ratio_ && ratio <= high * ratio_) {
            outlierCount_ = 0;
            Take(ratio);
        } else {
            anchor = ratio > ratio_;  // a tap much too early is not where the player is
            outliers_[static_cast<std::size_t>(outlierCount_)] = ratio;
            ++outlierCount_;
            if (outlierCount_ == kChangeAfter) {
                const auto [low3, high3] = std::minmax_element(outliers_.begin(), outliers_.end());
                // Outliers that agree within 25% of each other become the whole kept set, as a new
                // tempo.
                if (*high3 <= *low3 * 1.25) {
                    keptCount_ = 0;
                    keptNext_ = 0;
                    for (double r : outliers_) Take(r);
                    anchor = true;
                    outlierCount_ = 0;
                } else {
                    // When they disagree, the oldest is dropped and the next outlier decides
                    // again.
                    outliers_[0] = outliers_[1];
                    outliers_[1] = outliers_[2];
                    outlierCount_ = kChangeAfter - 1;
                }
            }
        }
    }
    ++taps_;
    lastPieceMs_ = pieceMs;
    lastNs_ = ns;
    if (anchor || taps_ == 1) {
        anchorPieceMs_ = pieceMs;
        anchorNs_ = ns;
    }
}

void TempoEstimate::Rejoin(double pieceMs, std::int64_t ns) noexcept {
    ++taps_;
    outlierCount_ = 0;
    lastPieceMs_ = anchorPieceMs_ = pieceMs;
    lastNs_ = anchorNs_ = ns;
}

// With ratio 1.25, a point 200 ms of piece time past the anchor lands 250 ms after anchorNs_.
std::int64_t TempoEstimate::NsAt(double pieceMs) const noexcept {
    return anchorNs_ + std::llround((pieceMs - anchorPieceMs_) * ratio_ * 1e6);
}

}  // namespace tap
