// No line the tool prints is left in the program's own words when the person reads another
// language: the tool runs in a locale over its help, its usage errors, small pieces that make the
// readers report and the corpus, and no line of what it says may hold a word that only the
// catalogue's sources use (an English "lies" or "outside" in Catalan, a Catalan-born "veus" in
// English). A new text without its catalogue entry is found here, not by a list kept by hand.
// What the person gave (the arguments, the words of the files read) is data, never such a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "CatalogueWords.h"
#include "Corpus.h"
#include "RunProgram.h"
#include "SmallPieces.h"
#include "TempFolder.h"

namespace tap::test {
namespace {

namespace fs = std::filesystem;

// line without the system's words for a failed call ("No such file or directory"), which the
// program passes on as the system gives them.
std::string WithoutSystemErrors(std::string line) {
    for (int error = 1; error < 256; ++error) {
        const std::string system = std::strerror(error);
        for (auto at = line.find(system); at != std::string::npos; at = line.find(system, at)) line.erase(at, system.size());
    }
    return line;
}

struct Said {
    std::string text;            // what the tool printed that is put in words
    std::string what;            // the run, for the failure
    std::set<std::string> data;  // the words of the arguments and of the files they name
};

// The tool's subcommands: names, whatever the language.
constexpr const char* kCommands[] = {"import", "voices", "play", "view", "normalize", "devices", "listen"};

// The words of the arguments and of the files among them, and of the file that holds what a
// compressed one does.
std::set<std::string> WordsGiven(std::vector<std::string> args, const std::string& unpacked) {
    std::set<std::string> given(std::begin(kCommands), std::end(kCommands));
    if (!unpacked.empty()) args.push_back(unpacked);
    for (const std::string& arg : args) {
        for (std::string& word : LowerCaseWords(arg)) given.insert(std::move(word));
        std::error_code error;
        if (!fs::is_regular_file(arg, error)) continue;
        std::ifstream in(arg, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::string& word : LowerCaseWords(bytes)) given.insert(std::move(word));
    }
    return given;
}

// The tool run in locale; runtime is the toolkit's runtime folder (the view paints through it).
ProgramRun RunIn(const std::string& locale, const std::string& runtime, std::vector<std::string> args) {
    args.insert(args.begin(), TAPACCORDO_CLI);
    return RunInLocale(locale, args, {"XDG_RUNTIME_DIR=" + runtime});
}

// Small pieces each made to draw a report line or a refusal from a reader.
const struct {
    const char* name;
    const char* text;
} kReportingPieces[] = {
    {"ticks-zero.midxml", R"(<MidiFile Format="0" TrackCount="1" Ticks="0">
  <TrackChunk Number="1">
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="3C 40"/>
  </TrackChunk>
</MidiFile>
)"},
    {"delta-huge.midxml", R"(<MidiFile Format="0" TrackCount="1" Ticks="480">
  <TrackChunk Number="1">
    <Event DeltaTimeTicks="1e400" Type="NoteOn" Channel="1" Data="3C 40"/>
  </TrackChunk>
</MidiFile>
)"},
    {"delta-word.midxml", R"(<MidiFile Format="0" TrackCount="1" Ticks="480">
  <TrackChunk Number="1">
    <Event DeltaTimeTicks="soon" Type="NoteOn" Channel="1" Data="3C 40"/>
  </TrackChunk>
</MidiFile>
)"},
    {"channel-17.midxml", R"(<MidiFile Format="0" TrackCount="1" Ticks="480">
  <TrackChunk Number="1">
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="17" Data="3C 40"/>
  </TrackChunk>
</MidiFile>
)"},
    {"channel-half.midxml", R"(<MidiFile Format="0" TrackCount="1" Ticks="480">
  <TrackChunk Number="1">
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1.5" Data="3C 40"/>
  </TrackChunk>
</MidiFile>
)"},
    {"data-word.midxml", R"(<MidiFile Format="0" TrackCount="1" Ticks="480">
  <TrackChunk Number="1">
    <Event DeltaTimeTicks="0" Type="NoteOn" Channel="1" Data="3C4 zz"/>
  </TrackChunk>
</MidiFile>
)"},
    {"fields.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
  <part-list>
    <score-part id="P1">
      <part-name>Piano</part-name>
      </score-part>
    </part-list>
  <part id="P1">
    <measure number="1">
      <attributes>
        <divisions>2</divisions>
        <key>
          <fifths>9</fifths>
          </key>
        <time>
          <beats>4.5</beats>
          <beat-type>4</beat-type>
          </time>
        </attributes>
      <sound tempo="fast"/>
      <note>
        <pitch>
          <step>C</step>
          <alter>x</alter>
          <octave>5</octave>
          </pitch>
        <duration>4</duration>
        <voice>1</voice>
        </note>
      <note>
        <pitch>
          <step>D</step>
          <octave>12</octave>
          </pitch>
        <duration>4</duration>
        <voice>1</voice>
        </note>
      </measure>
    </part>
  </score-partwise>
)"},
};

// Every subcommand's help and usage errors, the reporting pieces read and the corpus imported in
// locale: the texts the tool puts in words (standard error, and standard output but for the score
// model after "----", the messages sent and the staff view's description, which are data).
std::vector<Said> WhatTheToolSays(const std::string& locale, const TempFolder& folder) {
    std::vector<Said> said;
    const fs::path runtime = folder / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    auto run = [&](std::vector<std::string> args, bool outputIsWords, const std::string& unpacked = {}) {
        const ProgramRun r = RunIn(locale, runtime.string(), args);
        std::string what;
        for (const std::string& arg : args) what += arg + ' ';
        EXPECT_NE(r.status, -1) << "the tool did not start: " << what;
        std::string out = outputIsWords ? r.out.substr(0, r.out.find("\n----\n")) : std::string();
        said.push_back({out + '\n' + r.err, what, WordsGiven(args, unpacked)});
    };
    const std::string taps = folder.Write("taps.txt", "0 90 3C 40\n250 80 3C 00\n");
    const std::string piece = folder.Write("two.midxml", kTwoVoicesMidiXml);
    run({"--help"}, true);
    for (const char* command : kCommands) run({command, "--help"}, true);
    run({"frob"}, true);
    run({"import"}, true);
    run({"import", "--nope"}, true);
    run({"listen", piece, "--tempo", "300"}, true);
    run({"listen", piece, "--from", "x"}, true);
    run({"play", piece, taps, "--accompany", "x1"}, true);
    run({"play", piece, taps, "--accompany", "left"}, true);
    run({"play", piece, taps, "--count-in"}, true);
    run({"play", piece, taps, "--bar", "99"}, true);
    run({"play", piece, folder.Write("short.txt", "0 90 3C\n")}, true);
    run({"play", piece, folder.Write("slow.txt", "99999999999 90 3C 40\n")}, true);
    run({"play", piece, folder.Write("status.txt", "0 70 3C 40\n")}, true);
    run({"play", piece, folder.Write("data.txt", "0 90 3C 80\n")}, true);
    run({"view", piece, "--accompany", "left"}, true);
    run({"view", piece}, true);
    run({"view", piece, "--png", folder / "v.png", "--size", "50x50"}, true);
    run({"view", piece, "--roll", "--describe"}, true);
    run({"listen", piece, "--wav", folder / "l.wav", "--mid", folder / "l.mid"}, true);
    run({"import", piece, "--hands-by-pitch", "H9"}, true);
    run({"import", piece, "--joined", "x"}, true);
    run({"import", folder / "x1.mid"}, true);
    run({"import", folder.Write("d1.midxml/x1", "")}, true);
    run({"import", folder / "d1.midxml"}, true);
    for (const auto& p : kReportingPieces) run({"import", folder.Write(p.name, p.text)}, true);
    run({"voices", piece}, true);
    run({"play", piece, taps, "--two-hands", "60", "--accompany", "left", "--count-in", "--metronome"}, false);
    run({"view", piece, "--taps", taps, "--two-hands", "60", "--accompany", "right", "--describe"}, false);
    run({"listen", piece, "--count-in", "--metronome"}, false);
    // A copy of each corpus piece, so that the MidiXML the import writes beside a MIDI file stays
    // in the test's folder.
    for (const fs::path& file : CorpusFiles({".mid", ".xml", ".mxl"})) {
        const fs::path copy = fs::path(folder / "corpus") / file.filename();
        fs::create_directories(copy.parent_path());
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
        std::string unpacked;
        if (file.extension() == ".mxl") {
            unpacked = copy.string() + ".xml";
            EXPECT_EQ(RunIn("C", runtime.string(), {"normalize", copy.string(), unpacked}).status, 0) << copy;
        }
        run({"import", copy.string()}, true, unpacked);
        run({"voices", copy.string()}, true, unpacked);
    }
    return said;
}

class CliWordsLeft : public ::testing::TestWithParam<const char*> {};

TEST_P(CliWordsLeft, NoLineHoldsAWordOnlyTheCataloguesSourcesUse) {
    const std::string locale = GetParam();
    const std::set<std::string> foreign = WordsOnlyTheSourcesUse(locale.substr(0, 2));
    ASSERT_FALSE(foreign.empty()) << locale;
    const TempFolder folder;
    for (const Said& s : WhatTheToolSays(locale, folder)) {
        std::size_t start = 0;
        while (start < s.text.size()) {
            const std::size_t end = std::min(s.text.find('\n', start), s.text.size());
            const std::string line = s.text.substr(start, end - start);
            const std::string left = WordsLeft(WithoutSystemErrors(line), foreign, s.data);
            EXPECT_TRUE(left.empty()) << s.what << "\n  " << line << "\n  words left:" << left;
            start = end + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, CliWordsLeft, ::testing::Values("ca_ES.UTF-8", "en_US.UTF-8"),
                         [](const auto& localeInfo) { return std::string(localeInfo.param).substr(0, 2); });

}  // namespace
}  // namespace tap::test
