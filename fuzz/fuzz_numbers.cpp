// Any text into the leading-number reader, and any double through the shortest decimal text and
// back. Every number the player types and every number in a file goes through these.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "score/NumberText.h"

namespace {

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = tap::LeadingNumber(text);
    // Blanks before a number and a character that cannot continue one after it change nothing.
    if (!Same(tap::LeadingNumber(" \t" + std::string(text)), value)) tap::fuzz::Broken("leading blanks change the number");
    if (!Same(tap::LeadingNumber(std::string(text) + "z"), value)) tap::fuzz::Broken("a trailing letter changes the number");

    const std::int64_t rounded = tap::RoundHalfEven(value);
    if (std::isfinite(value) && std::fabs(value) < 4e15) {
        const double distance = std::fabs(static_cast<double>(rounded) - value);
        if (distance > 0.5 || (distance == 0.5 && rounded % 2 != 0)) tap::fuzz::Broken("rounding is not half to even");
    }
    const std::int64_t clamped = tap::ClampToRange(value, -32768, 32767);
    if (clamped < -32768 || clamped > 32767) tap::fuzz::Broken("clamp leaves its range");

    // The first eight bytes as a double: its shortest text must read back as the same value.
    if (size >= sizeof(double)) {
        double any = 0;
        std::memcpy(&any, data, sizeof any);
        if (std::isfinite(any)) {
            const std::string shortest = tap::ShortestDecimal(any);
            if (tap::LeadingNumber(shortest) != any) tap::fuzz::Broken("shortest text does not read back: " + shortest);
            if (tap::LeadingNumber(tap::SignedNumberText(any)) != any) tap::fuzz::Broken("signed text does not read back");
        }
    }
    return 0;
}
