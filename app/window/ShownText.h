#pragma once
// The program's texts in the person's language. The floors below the window write every text
// (captions, messages, prompts, reports) in one set of words, mostly English with a few
// Catalan messages, and never see a language: the window applies a text catalogue where a text
// reaches the person (Form1's controls, QtUi's boxes, the music view's painted lines), looked up
// through the toolkit's translator and put together as language/Catalogue says. In the C or
// POSIX locale there is no catalogue and every text is shown as written; in a Catalan locale
// every text reads in Catalan, in any other in English. Window thread only.
#include <QString>
#include <string_view>

namespace tap {

// Loads the catalogue of language ("en", "ca"; by default the one the environment names, as
// language/PersonsLanguage reads it), replacing one loaded before; none for "" or a language
// without one. True when loaded.
bool InstallTextCatalogue(std::string_view language);
bool InstallTextCatalogue();

// text as the person reads it; without a catalogue, text itself.
QString InPersonsLanguage(std::string_view text);

}  // namespace tap
