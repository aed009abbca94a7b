// A text put into a catalogue's words: whole, line by line, by patterns around the numbers and
// names a message is composed of, and by the fragments the readers compose in Catalan.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "language/Catalogue.h"

namespace tap {
namespace {

// A small catalogue of its own, to show the ways a text is put together.
const std::map<std::string, std::string, std::less<>> kWords = {
    {"Start", "Comença"},
    {"Stop", "Para"},
    {"Start of Stop", "Inici de Para"},
    {"two words", "dues paraules"},
    {"The %1 %2 is gone", "El %1 %2 ha marxat"},
    {"Two\r\nlines", "Dues\r\nlínies"},
    {"Voice %1 does not exist", "La veu %1 no existeix"},
    {"%1 | %2", "%1 | %2"},
    {"bar %1 of %2", "compàs %1 de %2"},
    {"from %1 to %1", "de %1 a %1"},
    {"%2 before %1", "%1 després de %2"},
    {"Sobrepasada la durada", "Too long"},
    {"[[Bar ", "[[Comp. "},
};
const std::vector<std::string_view> kPatterns = {"The %1 %2 is gone", "Voice %1 does not exist", "bar %1 of %2", "from %1 to %1",
                                                  "%2 before %1", "%1 | %2"};

std::optional<std::string> LookUp(std::string_view source) {
    const auto found = kWords.find(source);
    return found == kWords.end() ? std::nullopt : std::optional<std::string>(found->second);
}

struct WordsCase {
    const char* name;
    std::string text;
    std::string shown;
};

class PutTogether : public ::testing::TestWithParam<WordsCase> {};

TEST_P(PutTogether, AsTheCatalogueSays) {
    EXPECT_EQ(InLanguage(GetParam().text, LookUp, kPatterns), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PutTogether,
    ::testing::Values(
        WordsCase{"Empty", "", ""},
        WordsCase{"Whole", "Start", "Comença"},
        WordsCase{"WholeOfTwoLines", "Two\r\nlines", "Dues\r\nlínies"},
        WordsCase{"LineByLineKeepsEachLineEnd", "Start\r\nStop\nelse\r\n", "Comença\r\nPara\nelse\r\n"},
        WordsCase{"Unknown", "Pause", "Pause"},
        WordsCase{"NotAPrefix", "Starting", "Starting"},
        WordsCase{"Pattern", "Voice 7 does not exist", "La veu 7 no existeix"},
        WordsCase{"PatternNeedsSomethingForItsPlaceholder", "Voice  does not exist", "Voice  does not exist"},
        WordsCase{"PatternNeedsItsEnd", "Voice 7 does not exist yet", "Voice 7 does not exist yet"},
        WordsCase{"TwoPlaceholders", "bar 3 of 12", "compàs 3 de 12"},
        WordsCase{"SamePlaceholderSameText", "from 5 to 5", "de 5 a 5"},
        WordsCase{"SamePlaceholderOtherText", "from 5 to 6", "from 5 to 6"},
        WordsCase{"PlaceholdersInAnotherOrder", "Stop before Start", "Comença després de Para"},
        WordsCase{"KnownCaptureTakenWhole", "The two words here is gone", "El dues paraules here ha marxat"},
        WordsCase{"NoCaptureSpansThePatternsWords", "bar Start of Stop of Start", "compàs Comença de Stop of Start"},
        WordsCase{"CapturesInWordsToo", "bar Start of Stop", "compàs Comença de Para"},
        WordsCase{"JoinedLinesEachInWords", "Start | Voice 2 does not exist | Stop",
                  "Comença | La veu 2 no existeix | Para"},
        WordsCase{"KnownCaptureBesideAPatternsWordInsideAName", "The two words /x/OnlyTheBest is gone",
                  "El dues paraules /x/OnlyTheBest ha marxat"},
        WordsCase{"ComposedFragment", "line 4: Sobrepasada la durada", "line 4: Too long"},
        WordsCase{"ComposedFragmentEveryTime", "]]    [[Bar 2=Cn4,]]    [[Bar 3=Dn4,",
                  "]]    [[Comp. 2=Cn4,]]    [[Comp. 3=Dn4,"},
        WordsCase{"SetInByBlanks", "  Start\r\n Voice 3 does not exist", "  Comença\r\n La veu 3 no existeix"},
        WordsCase{"SetInLineTakenWholeByItsOwnPattern", " Stop before bar 2 of 3", " compàs 2 de 3 després de Para"},
        WordsCase{"OnlyBlanks", "   ", "   "}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The catalogues the program carries, as the person reads them: the C locale has none and
// shows every text as written, byte for byte.
struct CatalogueCase {
    const char* language;  // "" for the C locale
    std::string text;
    std::string shown;
};

class ProgramCatalogues : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(ProgramCatalogues, ReadInTheirLanguage) {
    const CatalogueCase& c = GetParam();
    const Catalogue* catalogue = CatalogueOf(c.language);
    EXPECT_EQ(catalogue == nullptr, std::string(c.language).empty());
    EXPECT_EQ(InLanguage(c.text, catalogue), c.shown);
}

const std::string kTooManyVoices = "Més de 89 veus pot portar problemes";

INSTANTIATE_TEST_SUITE_P(
    Texts, ProgramCatalogues,
    ::testing::Values(
        CatalogueCase{"", kTooManyVoices, kTooManyVoices},
        CatalogueCase{"", "Start playing", "Start playing"},
        CatalogueCase{"", "en el compàs12 hi ha més notes", "en el compàs12 hi ha més notes"},
        CatalogueCase{"en", kTooManyVoices, "More than 89 voices may bring problems"},
        CatalogueCase{"en", "en el compàs12 hi ha més notes", "in bar 12 there are more notes"},
        CatalogueCase{"en", "Start playing", "Start playing"},
        CatalogueCase{"ca", "Start playing", "Comença a tocar"},
        CatalogueCase{"ca", kTooManyVoices, kTooManyVoices},
        CatalogueCase{"ca", kTooManyVoices + " (3 times: notes of voices above 89 play as voice 89)",
                      kTooManyVoices + " (3 vegades: les notes de les veus per sobre de la 89 sonen com la veu 89)"},
        // The status line of a piece opened again: the hands' part holds a comma of its own.
        CatalogueCase{"ca", "As you left this piece: bar 3, loop 2-3, Left hand + Right hand (left hand voices 2, right "
                            "hand voices 1)",
                      "Com vas deixar aquesta peça: compàs 3, bucle 2-3, Mà esquerra + mà dreta (veus de la mà "
                      "esquerra 2, veus de la mà dreta 1)"},
        // The music view's lines.
        CatalogueCase{"ca", "Right hand (the program plays it): bar 2, chord 1 of 4; next: Cn4 En4",
                      "Mà dreta (la toca el programa): compàs 2, acord 1 de 4; següent: Cn4 En4"},
        CatalogueCase{"ca", "Left hand: bar 1, chord 2 of 2; next: (rest)",
                      "Mà esquerra: compàs 1, acord 2 de 2; següent: (silenci)"},
        CatalogueCase{"ca", "The left hand is 2 bars ahead", "La mà esquerra va 2 compassos per davant"},
        CatalogueCase{"ca",
                      "Computer keyboard: rows 1 2 3 .. and Q W E .. play the right hand; rows A S D .. and Z X C .. "
                      "play the left hand",
                      "Teclat de l'ordinador: les files 1 2 3 .. i Q W E .. toquen la mà dreta; les files A S D .. i "
                      "Z X C .. toquen la mà esquerra"},
        // A hand question: its voices first, each line in words.
        CatalogueCase{"ca", "Voices of the piece:\r\nVoice 1: Piano, 12 notes, Cn4-Gn5\r\nVoice 2: no notes\r\n",
                      "Veus de la peça:\r\nVeu 1: Piano, 12 notes, Cn4-Gn5\r\nVeu 2: cap nota\r\n"},
        // A capture the catalogue holds is taken whole, though shorter ones would match.
        CatalogueCase{"ca", "The MIDI file /tmp/a.mid is a folder, not a regular file: it is not read.",
                      "El fitxer MIDI /tmp/a.mid és una carpeta, no un fitxer normal: no es llegeix."},
        // A feminine kind of file has its own article; the others keep theirs.
        CatalogueCase{"ca", "The piece /tmp/a is a folder, not a regular file: it is not read.",
                      "La peça /tmp/a és una carpeta, no un fitxer normal: no es llegeix."},
        CatalogueCase{"ca", "The piece /tmp/a cannot be read (x).", "No es pot llegir la peça /tmp/a (x)."},
        CatalogueCase{"ca", "The score dump /tmp/a is a socket, not a regular file: it is not read.",
                      "El bolcat de partitura /tmp/a és un sòcol, no un fitxer normal: no es llegeix."},
        // A reader's refusal within a message, and a report line set in by a blank: each message's own
        // pattern takes it whole, the refused value's pattern its part.
        CatalogueCase{"ca", "message: Line 3: Channel \"17\" lies outside 1 to 16: the piece cannot be read",
                      "missatge: Línia 3: Channel \"17\" és fora de l'interval entre 1 i 16: no es pot llegir la peça"},
        CatalogueCase{"ca", " Bar 2: <octave> \"12\" lies outside 0 to 9: the value is not used",
                      " Compàs 2: <octave> \"12\" és fora de l'interval entre 0 i 9: el valor no es fa servir"},
        CatalogueCase{"en", " Bar 2: <octave> \"12\" lies outside 0 to 9: the value is not used",
                      " Bar 2: <octave> \"12\" lies outside 0 to 9: the value is not used"},
        // The staff's label over the hand the program plays.
        CatalogueCase{"ca", "L: the program", "E: el programa"},
        // A score dump line is data: no pattern takes it.
        CatalogueCase{"ca", "Bar 0 0 1 1", "Bar 0 0 1 1"},
        CatalogueCase{"en", "On 0 1 [Cn4-11]", "On 0 1 [Cn4-11]"}),
    [](const auto& caseInfo) {
        return (std::string(caseInfo.param.language).empty() ? "C" : caseInfo.param.language) + std::string("_") +
               std::to_string(caseInfo.index);
    });

}  // namespace
}  // namespace tap
