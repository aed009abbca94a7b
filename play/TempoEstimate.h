#pragma once
// The player's tempo, from their taps against the times of the chords they sounded: how many
// real milliseconds one millisecond of the piece takes them, and when a later moment of the
// piece will come. Fixed-size state, no allocation: a timer thread updates it at every tap.
//
// The tempo is the median of the last few ratios of real to piece time between consecutive
// taps; a ratio far from the tempo in force (below 0.6 or above 1.7 times it) is not taken:
// a doubled tap gives a tiny ratio, a pause or a missed chord a large one. Three such ratios in
// a row that agree with each other are a real change of tempo and are taken. Times are counted
// from the latest tap, except one that came much too early (a doubled or wrong key), so a pause
// moves the whole accompaniment on rather than making it hurry to catch up.
#include <array>
#include <cstdint>

namespace tap {

class TempoEstimate {
public:
    // realPerPiece: the tempo assumed until the taps tell (1 = the piece's own tempo).
    explicit TempoEstimate(double realPerPiece = 1.0) : ratio_(realPerPiece) {}

    void Tap(double pieceMs, std::int64_t ns) noexcept;
    // A tap where the player went on from somewhere else (a loop's wrap): times hang on it from
    // now, and the tempo stays as it was, since no ratio to the tap before means anything.
    void Rejoin(double pieceMs, std::int64_t ns) noexcept;

    bool Ready() const { return taps_ > 0; }
    // Real milliseconds per millisecond of the piece.
    double RealPerPiece() const { return ratio_; }
    // When pieceMs will come at the tempo in force, counted from the tap the times hang on.
    std::int64_t NsAt(double pieceMs) const noexcept;

private:
    static constexpr std::size_t kKept = 5;       // ratios the median is taken over
    static constexpr double kTooFast = 0.6;        // a ratio below this times the tempo is not taken
    static constexpr double kTooSlow = 1.7;        // nor one above this
    static constexpr int kChangeAfter = 3;         // agreeing outliers in a row that change the tempo

    void Take(double ratio) noexcept;
    double Median() const noexcept;

    double ratio_;
    std::array<double, kKept> kept_{};
    std::size_t keptCount_ = 0;
    std::size_t keptNext_ = 0;
    std::array<double, kChangeAfter> outliers_{};
    int outlierCount_ = 0;
    int taps_ = 0;
    double lastPieceMs_ = 0;  // the previous tap
    std::int64_t lastNs_ = 0;
    double anchorPieceMs_ = 0;  // the tap times hang on
    std::int64_t anchorNs_ = 0;
};

}  // namespace tap
