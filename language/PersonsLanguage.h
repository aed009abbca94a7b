#pragma once
// Which catalogue the person reads: from the locale the C library takes for messages (LC_ALL,
// else LC_MESSAGES, else LANG) and, when that is a language at all, the first of LANGUAGE's
// list. Unset, C and POSIX keep every text as written (what the tests and stored files rely
// on); Catalan reads Catalan; any other language English, the one every text has. Without the
// toolkit, for the window and the command-line tool alike.
#include <string>
#include <string_view>

namespace tap {

// "" (as written), "ca" or "en" for the message locale and LANGUAGE's value.
std::string CatalogueLanguageFor(std::string_view messageLocale, std::string_view languageList);

// The same from the environment.
std::string CatalogueLanguageOfEnvironment();

}  // namespace tap
