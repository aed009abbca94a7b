/*
 * Maps a message locale and a LANGUAGE list to a catalogue name: the locale's language part
 * decides whether to translate at all, and the list's first entry, when present, decides which.
 * CatalogueLanguageOfEnvironment only gathers the variables and hands them to
 * CatalogueLanguageFor.
 */
#include "language/PersonsLanguage.h"

#include <cstdlib>

namespace tap {
namespace {

// "ca" of "ca_ES.UTF-8@valencia".
std::string_view LanguagePart(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

}  // namespace

std::string CatalogueLanguageFor(std::string_view messageLocale, std::string_view languageList) {
    const std::string_view language = LanguagePart(messageLocale);
    if (language.empty() || language == "C" || language == "POSIX") return {};
    const std::string_view chosen = LanguagePart(languageList.substr(0, languageList.find(':')));
    // Locale "ca_ES.UTF-8" with LANGUAGE "fr:ca" gives "en", since only the first list entry
    // counts; with LANGUAGE unset it gives "ca".
    return (chosen.empty() ? language : chosen) == "ca" ? "ca" : "en";
}

std::string CatalogueLanguageOfEnvironment() {
    std::string_view locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    const char* list = std::getenv("LANGUAGE");
    return CatalogueLanguageFor(locale, list == nullptr ? "" : list);
}

}  // namespace tap
