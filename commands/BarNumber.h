#pragma once
// The bar a typed number names.
#include "score/NumberText.h"
#include "score/ScoreModel.h"

namespace tap {

// Kept inside the bar table: rounded halves to even, numbers below 0 give bar 0 and numbers
// above 2000 give bar 2000.
inline int BarInTable(double value) { return static_cast<int>(ClampToRange(value, 0, kMaxBar)); }

}  // namespace tap
