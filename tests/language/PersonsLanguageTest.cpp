// Which catalogue the person reads, from the message locale and LANGUAGE.
#include <gtest/gtest.h>

#include <string>

#include "ScopedEnvironment.h"
#include "language/PersonsLanguage.h"

namespace tap {
namespace {

struct LocaleCase {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;  // LANGUAGE
    const char* catalogue;
};

class PersonsLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(PersonsLanguage, FollowsTheMessageLocaleAndCKeepsTheTextsAsWritten) {
    const LocaleCase& c = GetParam();
    test::ScopedEnvironment environment;
    // Each case writes all four variables. The table shows the order of precedence: LC_ALL over
    // LC_MESSAGES over LANG. For example, "C" in LC_ALL with en_GB in LANG gives "", and ca_AD in
    // LC_MESSAGES with en_US in LANG gives "ca".
    environment.Set("LC_ALL", c.all);
    environment.Set("LC_MESSAGES", c.messages);
    environment.Set("LANG", c.lang);
    environment.Set("LANGUAGE", c.language);
    EXPECT_EQ(CatalogueLanguageOfEnvironment(), c.catalogue);
}

// Catalan locales give "ca", and the English and German ones give "en". C, C.UTF-8, POSIX or no
// locale at all give the empty result. When the locale is not C, LANGUAGE's first entry wins:
// "ca_ES:en" gives ca, while "en_GB:ca" over a ca_ES locale gives en. Under C, or with no locale,
// LANGUAGE changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Environments, PersonsLanguage,
    ::testing::Values(LocaleCase{"", "", "", "", ""},
                      LocaleCase{"", "", "C", "", ""},
                      LocaleCase{"", "", "C.UTF-8", "", ""},
                      LocaleCase{"", "", "POSIX", "", ""},
                      LocaleCase{"", "", "ca_ES.UTF-8", "", "ca"},
                      LocaleCase{"", "", "ca_ES.UTF-8@valencia", "", "ca"},
                      LocaleCase{"", "", "en_GB.UTF-8", "", "en"},
                      LocaleCase{"", "", "de_DE.UTF-8", "", "en"},
                      LocaleCase{"C", "", "en_GB.UTF-8", "", ""},
                      LocaleCase{"de_DE.UTF-8", "", "C", "", "en"},
                      LocaleCase{"", "ca_AD.UTF-8", "en_US.UTF-8", "", "ca"},
                      LocaleCase{"", "C", "ca_ES.UTF-8", "", ""},
                      // LANGUAGE chooses among languages, never over C.
                      LocaleCase{"", "", "en_US.UTF-8", "ca", "ca"},
                      LocaleCase{"", "", "en_US.UTF-8", "ca_ES:en", "ca"},
                      LocaleCase{"", "", "ca_ES.UTF-8", "en_GB:ca", "en"},
                      LocaleCase{"", "", "C", "ca", ""},
                      LocaleCase{"", "", "", "ca", ""}));

}  // namespace
}  // namespace tap
