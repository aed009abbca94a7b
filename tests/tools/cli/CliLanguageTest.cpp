// The tool in the person's language: the C locale keeps every text byte for byte, an English
// locale reads English, a Catalan one Catalan; the score model it prints is data, never words.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "SmallPieces.h"
#include "TempFolder.h"

namespace {

using tap::test::ProgramRun;

// The tool run in locale.
ProgramRun RunIn(const std::string& locale, std::vector<std::string> args) {
    // The tool's path goes first as the program name; nothing here checks that the tool exists.
    args.insert(args.begin(), TAPACCORDO_CLI);
    return tap::test::RunInLocale(locale, args);
}

// One case: the locale to run in, the words after the tool's name, and the line expected.
struct SaidCase {
    const char* locale;
    std::vector<std::string> args;
    std::string first;  // the first line of standard error, else of standard output
};

class CliSays : public ::testing::TestWithParam<SaidCase> {};

TEST_P(CliSays, InTheLocalesLanguage) {
    const SaidCase& c = GetParam();
    const ProgramRun r = RunIn(c.locale, c.args);
    // Standard error wins whenever it holds anything, so an error message is checked even if
    // something was printed first; help is read from standard output.
    const std::string& said = r.err.empty() ? r.out : r.err;
    // Only the text before the first line end is compared; output without a line end is compared
    // whole.
    EXPECT_EQ(said.substr(0, said.find('\n')), c.first) << said;
}

// Nine cases, named Case0 to Case8. German has no texts of its own, so de_DE.UTF-8 must fall back
// to the English words.
INSTANTIATE_TEST_SUITE_P(
    Texts, CliSays,
    ::testing::Values(
        SaidCase{"C", {"frob"}, "tapaccordo-cli: unknown command 'frob'"},
        SaidCase{"en_US.UTF-8", {"frob"}, "tapaccordo-cli: unknown command 'frob'"},
        SaidCase{"ca_ES.UTF-8", {"frob"}, "tapaccordo-cli: ordre desconeguda 'frob'"},
        SaidCase{"C", {"listen", "piece.mid", "--tempo", "300"},
                 "tapaccordo-cli listen: --tempo \"300\" lies outside 25 to 200"},
        SaidCase{"ca_ES.UTF-8", {"listen", "piece.mid", "--tempo", "300"},
                 "tapaccordo-cli listen: --tempo \"300\" és fora de l'interval entre 25 i 200"},
        SaidCase{"ca_ES.UTF-8", {"import", "--nope"},
                 "tapaccordo-cli import: '--nope' no és una opció de import ('tapaccordo-cli import --help' en "
                 "llista les opcions)"},
        SaidCase{"C", {"voices", "--help"},
                 "usage: tapaccordo-cli voices PIECE [--right V] [--left V] [--hands-by-pitch NOTE] "
                 "[--note-divisor N] [--time-units T] [--all-notes] [--joined B-E]...   list the right hand's "
                 "notes voice by voice (PIECE: .mid/.midi, .midxml/.xmid, .xml/.musicxml/.mxl or a score dump)"},
        SaidCase{"ca_ES.UTF-8", {"voices", "--help"},
                 "ús: tapaccordo-cli voices PIECE [--right V] [--left V] [--hands-by-pitch NOTE] "
                 "[--note-divisor N] [--time-units T] [--all-notes] [--joined B-E]...   llista les notes de la mà "
                 "dreta veu per veu (PIECE: .mid/.midi, .midxml/.xmid, .xml/.musicxml/.mxl o un bolcat de "
                 "partitura)"},
        SaidCase{"de_DE.UTF-8", {"frob"}, "tapaccordo-cli: unknown command 'frob'"}),
    [](const auto& caseInfo) { return "Case" + std::to_string(caseInfo.index); });

// Every line of every option's help has its Catalan words: none is left in English.
TEST(CliLanguage, TheWholeHelpReadsInCatalan) {
    // C gives the help as written, in English, and each of its lines is paired with the Catalan
    // line at the same position.
    const ProgramRun english = RunIn("C", {"--help"});
    const ProgramRun catalan = RunIn("ca_ES.UTF-8", {"--help"});
    ASSERT_EQ(english.status, 0);
    ASSERT_EQ(catalan.status, 0);
    std::size_t lines = 0;
    std::size_t start = 0;
    std::size_t other = 0;
    while (start < english.out.size()) {
        const std::size_t end = english.out.find('\n', start);
        const std::size_t otherEnd = catalan.out.find('\n', other);
        const std::string line = english.out.substr(start, end - start);
        const std::string words = catalan.out.substr(other, otherEnd - other);
        // Blank lines are the same in every language and are not compared.
        if (!line.empty()) {
            EXPECT_NE(line, words) << "line " << lines << " is not in Catalan";
        }
        ++lines;
        // Both positions step past the line end each found, so the two texts advance in step line
        // by line.
        start = end + 1;
        other = otherEnd + 1;
    }
    // The English line count must equal the Catalan count of line ends, so Catalan has neither a
    // missing nor an extra line.
    EXPECT_EQ(lines, static_cast<std::size_t>(std::count(catalan.out.begin(), catalan.out.end(), '\n')));
}

// The report is put in words, the score model after "----" is the same in every language.
TEST(CliLanguage, TheScoreModelIsTheSameInEveryLanguage) {
    const tap::test::TempFolder folder;
    const std::string piece = folder.Write("two.xml", tap::test::kTwoVoicesMusicXml);
    const ProgramRun asWritten = RunIn("C", {"import", piece});
    ASSERT_EQ(asWritten.status, 0) << asWritten.err;
    // From the line end before the separator to the end of output: the part that must not change
    // with the locale.
    const std::string model = asWritten.out.substr(asWritten.out.find("\n----\n"));
    for (const char* locale : {"en_US.UTF-8", "ca_ES.UTF-8"}) {
        SCOPED_TRACE(locale);
        const ProgramRun r = RunIn(locale, {"import", piece});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.substr(r.out.find("\n----\n")), model);
        // en_US.UTF-8 must give the C output byte for byte, on both streams.
        if (std::string(locale) == "en_US.UTF-8") {
            EXPECT_EQ(r.out, asWritten.out) << "English texts stay as written";
            EXPECT_EQ(r.err, asWritten.err);
        } else {
            EXPECT_NE(r.out.find("Nombre de veus:"), std::string::npos) << r.out;
            // rfind from position 0 returns 0 only when the text starts with these words, so
            // standard error must open with the Catalan message.
            EXPECT_EQ(r.err.rfind("missatge: Si tens un editor de música", 0), 0u) << r.err;
        }
    }
}

}  // namespace
