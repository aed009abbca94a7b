#pragma once
// The program's texts in the person's language. The floors below the window write every text
// (captions, messages, prompts, reports) in one set of words, mostly English with a few
// Catalan messages, and never see a language: the window applies a text catalogue where a text
// reaches the person (Form1's controls, QtUi's boxes). In the C or POSIX locale there is no
// catalogue and every text is shown as written; in an English locale the Catalan messages read
// in English; in a Catalan locale the window's captions and main messages read in Catalan.
// Window thread only.
#include <QLocale>
#include <QString>
#include <string_view>

namespace tap {

// Loads the catalogue of locale's language (by default the one the environment names: LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG), replacing one loaded before; none for C, POSIX or a language
// without one. True when loaded.
bool InstallTextCatalogue(const QLocale& locale = QLocale::system());

// text as the person reads it: the catalogue's words for the whole text, else for each of its
// lines, else with the known parts of composed messages ("en el compàs" 12 " hi ha més notes")
// put in the catalogue's words. Without a catalogue, text itself.
QString InPersonsLanguage(std::string_view text);

}  // namespace tap
