#pragma once
// What the JACK benchmarks share: a program with a silent Ui, a piece with one single-note slot
// per press, the line of a device list that names a port, and percentiles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "program/Ui.h"

namespace tap::bench {

class QuietUi : public Ui {
public:
    std::string InputBox(std::string_view) override { return {}; }
    void MsgBox(std::string_view text) override {
        std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    std::string OpenFileDialog(std::string_view, std::string_view) override { return {}; }
    std::string SaveFileDialog(std::string_view, std::string_view) override { return {}; }
    void Quit() override {}
};

inline double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// A piece with one single-note slot per press for the right hand, as a score dump; `note` is the
// dump's name of the pitch ("Cn4" middle C).
inline std::string ScoreOfSlots(int slots, const std::string& note = "Cn4") {
    std::string dump = "LastBar 1\nVoiceCount 1\nSlotCount 0 " + std::to_string(slots) + "\nBar 0 0 1 1\nBar 0 1 1 1\n";
    for (int s = 1; s <= slots; ++s) {
        dump += "On 0 " + std::to_string(s) + " [" + note + "-11]\n";
        dump += "Off 0 " + std::to_string(s) + " [" + note + "]\n";
    }
    return dump;
}

inline int LineEndingWith(const std::vector<std::string>& lines, const std::string& name) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() >= name.size() && lines[i].compare(lines[i].size() - name.size(), name.size(), name) == 0)
            return static_cast<int>(i);
    return -1;
}

}  // namespace tap::bench
