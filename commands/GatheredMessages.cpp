/*
 * GatherMessages counts each distinct text in one pass, keeping the order of first appearance. It
 * then appends the count, and any MeaningOf text, to those raised more than once. ShowDiagnostics
 * runs the diagnostics' texts through it and shows one box per result.
 */
#include "commands/GatheredMessages.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>

#include "import/midixml/MidiSlotBuilder.h"

namespace tap {
namespace {

// What a repeated message did to the piece, said once for all its repeats.
std::string_view MeaningOf(std::string_view text) {
    if (text == kTooManyVoicesMessage) return "notes of voices above 89 play as voice 89";
    if (text == kNoRoomMessage) return "those notes of split chords are left out";
    return {};
}

}  // namespace

std::vector<std::string> GatherMessages(const std::vector<std::string>& messages) {
    std::vector<std::string> order;
    std::vector<std::size_t> counts;
    // The keys view the strings of messages, not of order, so growing order or appending to its
    // strings leaves them valid; each value is the text's position in order and counts.
    std::unordered_map<std::string_view, std::size_t> index;
    for (const std::string& message : messages) {
        const auto [at, added] = index.try_emplace(message, order.size());
        if (added) {
            order.push_back(message);
            counts.push_back(0);
        }
        ++counts[at->second];
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string_view meaning = MeaningOf(order[i]);
        if (counts[i] < 2) continue;
        // A text raised 3 times with a known meaning becomes "text (3 times: meaning)".
        order[i] += " (" + std::to_string(counts[i]) + " times";
        if (!meaning.empty()) order[i] += ": " + std::string(meaning);
        order[i] += ")";
    }
    return order;
}

void ShowDiagnostics(Ui& ui, const std::vector<Diagnostic>& diagnostics) {
    for (const std::string& text : GatherMessages(DiagnosticTexts(diagnostics))) ui.MsgBox(text);
}

}  // namespace tap
