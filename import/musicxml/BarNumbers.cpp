#include "import/musicxml/BarNumbers.h"

#include <limits>

namespace tap {
namespace {

constexpr std::string_view kNumberMarker = "number=\"";
// Plain numbers beyond this are no bar of any piece; kept as such, they are refused as bars
// outside the tables.
constexpr std::int64_t kLargestNumber = 1000000000;

// The value of a text of digits alone; -1 for any other text.
std::int64_t PlainNumber(std::string_view text) {
    if (text.empty()) return -1;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        if (value > kLargestNumber) value = kLargestNumber;
    }
    return value;
}

}  // namespace

std::optional<std::string_view> BarNumbers::NumberText(std::string_view line) {
    const auto at = line.find(kNumberMarker);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t start = at + kNumberMarker.size();
    const auto end = line.find('"', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

void BarNumbers::StartPart() {
    partStarted_ = false;
    lastNumber_ = -1;
}

std::int64_t BarNumbers::Next(std::optional<std::string_view> numberText) {
    const std::int64_t following = partStarted_ ? bar_ + 1 : 1;
    if (!numberText) {
        bar_ = following;
        partStarted_ = true;
        return bar_;
    }
    const std::int64_t number = PlainNumber(*numberText);
    const bool inOrder = number >= 0 && number > lastNumber_;
    if (inOrder && (!partStarted_ || number > bar_)) {
        bar_ = number;
    } else {
        bar_ = following;
    }
    if (!inOrder) {
        if (misnumbered_ == 0) {
            firstBar_ = bar_;
            firstText_ = std::string(*numberText);
        }
        if (misnumbered_ < std::numeric_limits<int>::max()) ++misnumbered_;
    }
    if (number >= 0 && number > lastNumber_) lastNumber_ = number;
    partStarted_ = true;
    return bar_;
}

}  // namespace tap
