#include "commands/GatheredMessages.h"

#include <cstddef>
#include <cstdlib>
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

// The English of a text raised in Catalan; the text itself when it has none.
std::string InLanguage(const std::string& text, MessageLanguage language) {
    if (language == MessageLanguage::AsRaised) return text;
    if (text == kTooManyVoicesMessage) return "More than 89 voices: the voices above 89 join voice 89";
    if (text == kNoRoomMessage) return "No room for this note: use a smaller minimum note value";
    return text;
}

}  // namespace

MessageLanguage PlayersLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        const std::string_view locale(value);
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0 || locale.rfind("ca", 0) == 0)
            return MessageLanguage::AsRaised;
        return MessageLanguage::English;
    }
    return MessageLanguage::AsRaised;
}

std::vector<std::string> GatherMessages(const std::vector<std::string>& messages, MessageLanguage language) {
    std::vector<std::string> order;
    std::vector<std::size_t> counts;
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
        order[i] = InLanguage(order[i], language);
        if (counts[i] < 2) continue;
        order[i] += " (" + std::to_string(counts[i]) + " times";
        if (!meaning.empty()) order[i] += ": " + std::string(meaning);
        order[i] += ")";
    }
    return order;
}

void ShowDiagnostics(Ui& ui, const std::vector<Diagnostic>& diagnostics) {
    for (const std::string& text : GatherMessages(DiagnosticTexts(diagnostics), PlayersLanguage())) ui.MsgBox(text);
}

}  // namespace tap
