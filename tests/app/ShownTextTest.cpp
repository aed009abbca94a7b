// The window's texts in the person's language: as written in the C locale, English in an English
// one, Catalan in a Catalan one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/ShownText.h"
#include "language/PersonsLanguage.h"

namespace tap {
namespace {

struct ShownCase {
    const char* locale;
    std::string text;   // as the program writes it
    std::string shown;  // as the person reads it
};

class ShownTextInLocale : public ::testing::TestWithParam<ShownCase> {
protected:
    void TearDown() override { InstallTextCatalogue(""); }
};

TEST_P(ShownTextInLocale, ReadsInTheLocalesLanguage) {
    const ShownCase& c = GetParam();
    InstallTextCatalogue(CatalogueLanguageFor(c.locale, ""));
    EXPECT_EQ(InPersonsLanguage(c.text).toStdString(), c.shown);
}

const std::string kTooManyVoices = "Més de 89 veus pot portar problemes";

INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextInLocale,
    ::testing::Values(
        // The C locale shows every text exactly as written, Catalan messages included.
        ShownCase{"C", kTooManyVoices, kTooManyVoices},
        ShownCase{"C", "Start playing", "Start playing"},
        ShownCase{"C", "en el compàs12 hi ha més notes", "en el compàs12 hi ha més notes"},
        // English: the Catalan messages, whole, repeated with a count, or composed around a bar.
        ShownCase{"en_US", kTooManyVoices, "More than 89 voices may bring problems"},
        ShownCase{"en_GB", kTooManyVoices + " (3 times: notes of voices above 89 play as voice 89)",
                  "More than 89 voices may bring problems (3 times: notes of voices above 89 play as voice 89)"},
        ShownCase{"en_US", "Sobrepasada la durada", "The piece is too long"},
        ShownCase{"en_US", "conflicte amb <divisions>", "conflict with <divisions>"},
        ShownCase{"en_US", "en el compàs12 hi ha més notes", "in bar 12 there are more notes"},
        ShownCase{"en_US", "Start playing", "Start playing"},
        // Catalan: the captions and the main messages, line by line in a prompt.
        ShownCase{"ca_ES", "Start playing", "Comença a tocar"},
        ShownCase{"ca_ES", "First Open a File", "Primer obre un fitxer"},
        ShownCase{"ca_ES", "Voices of the piece:\r\nRight hand: Voice or from voice - to voice (none=0)",
                  "Veus de la peça:\r\nMà dreta: veu o de la veu - a la veu (cap=0)"},
        ShownCase{"ca_ES", kTooManyVoices, kTooManyVoices}),
    [](const auto& caseInfo) {
        return std::string(caseInfo.param.locale) + "_" + std::to_string(caseInfo.index);
    });

}  // namespace
}  // namespace tap
