#pragma once
// The messages one command raises, shown once each. A reader may raise the same text for every
// note group it concerns (a MIDI file of 380 tracks raised "Més de 89 veus pot portar
// problemes" 5210 times, each a modal box in the window); the person needs it once, with how
// often it arose and what it did to the piece. Window thread only.
#include <string>
#include <string_view>
#include <vector>

#include "program/Ui.h"
#include "score/PieceRead.h"

namespace tap {

// Each distinct text of messages once, in the order of its first appearance. A text raised once
// is shown as raised; one raised N > 1 times gets " (N times: what it means for the piece)"
// appended, or " (N times)" for a text without a known meaning. The window and the tool show
// them in the person's language.
std::vector<std::string> GatherMessages(const std::vector<std::string>& messages);

// Tells the person what a read found: the texts of diagnostics, gathered as above, one box each.
void ShowDiagnostics(Ui& ui, const std::vector<Diagnostic>& diagnostics);

}  // namespace tap
