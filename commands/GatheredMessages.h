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

// The language system messages are shown in. The readers raise some texts in Catalan; the C
// and POSIX locales keep every text as raised, as stored reports and the tool's users expect.
enum class MessageLanguage { AsRaised, English };

// From the locale the C library would take for messages (LC_ALL, LC_MESSAGES, LANG): unset, C,
// POSIX or Catalan keep the texts as raised; any other language gets them in English.
MessageLanguage PlayersLanguage();

// Each distinct text of messages once, in the order of its first appearance, in language. A
// text raised once is shown as raised (or its English); one raised N > 1 times gets " (N times:
// what it means for the piece)" appended, or " (N times)" for a text without a known meaning.
std::vector<std::string> GatherMessages(const std::vector<std::string>& messages,
                                        MessageLanguage language = MessageLanguage::AsRaised);

// Tells the person what a read found: the texts of diagnostics, gathered as above in the
// player's language, one box each.
void ShowDiagnostics(Ui& ui, const std::vector<Diagnostic>& diagnostics);

}  // namespace tap
