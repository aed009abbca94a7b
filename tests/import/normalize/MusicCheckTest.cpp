// A check of the import against the music itself: every MusicXML file of the corpus and the
// demo is read a second time with the XML parser, straight into the pitches struck at each
// moment of each bar, and the imported piece must strike the same chords in the same order.
#include <gtest/gtest.h>
#include <expat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Corpus.h"
#include "ScoreChords.h"
#include "import/musicxml/MusicXmlReader.h"
#include "import/normalize/MusicXmlNormalizer.h"
#include "import/normalize/MxlArchive.h"
#include "score/ScoreModel.h"

namespace tap {
namespace {

namespace fs = std::filesystem;

using Chord = std::set<int>;                 // MIDI keys struck together
using BarChords = std::map<long long, Chord>;  // by onset within the bar, in millionths of a crotchet
using Music = std::map<int, BarChords>;      // by bar number

// The written notes as the parser gives them, with the player's view of each: a note is
// struck, at its part's sounding pitch (<transpose>), unless it is a rest, unpitched, a grace
// note, silent, or the end of a tie whose start of the same pitch in its part ends where it
// begins (bars laid end to end at what they hold, an empty one at its time signature).
class MusicReader {
public:
    Music music;

    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** atts) {
        static_cast<MusicReader*>(self)->Start(name, atts);
    }
    static void XMLCALL OnEnd(void* self, const XML_Char* name) { static_cast<MusicReader*>(self)->End(name); }
    static void XMLCALL OnText(void* self, const XML_Char* text, int length) {
        static_cast<MusicReader*>(self)->text_.append(text, static_cast<std::size_t>(length));
    }

private:
    struct NoteRead {
        bool chord = false, rest = false, unpitched = false, grace = false, silent = false;
        bool tieStart = false, tieStop = false;
        std::string step;
        double alter = 0;
        int octave = 0;
        double duration = 0;
    };

    static const char* Attr(const XML_Char** atts, const char* key) {
        for (int i = 0; atts[i] != nullptr; i += 2)
            if (std::string_view(atts[i]) == key) return atts[i + 1];
        return nullptr;
    }

    void Start(std::string_view name, const XML_Char** atts) {
        text_.clear();
        if (name == "part") {
            openTies_.clear();
            barStart_ = 0;
            transposition_ = 0;
        } else if (name == "transpose") {
            transposition_ = 0;
        } else if (name == "measure") {
            const char* number = Attr(atts, "number");
            bar_ = number != nullptr ? std::atoi(number) : bar_ + 1;
            position_ = 0;
            last_ = 0;
            furthest_ = 0;
        } else if (name == "note") {
            note_ = NoteRead{};
            inNote_ = true;
            if (const char* dynamics = Attr(atts, "dynamics")) note_.silent = !(std::atof(dynamics) > 0);
        } else if (inNote_) {
            if (name == "chord") note_.chord = true;
            if (name == "rest") note_.rest = true;
            if (name == "unpitched") note_.unpitched = true;
            if (name == "grace") note_.grace = true;
            if (name == "tie") {
                const std::string_view type = Attr(atts, "type") ? Attr(atts, "type") : "";
                if (type == "start") note_.tieStart = true;
                if (type == "stop") note_.tieStop = true;
            }
        }
    }

    void End(std::string_view name) {
        const double value = std::atof(text_.c_str());
        if (name == "divisions" && value > 0) divisions_ = value;
        if (name == "chromatic") transposition_ += static_cast<int>(std::lround(value));
        if (name == "octave-change") transposition_ += 12 * static_cast<int>(std::lround(value));
        if (name == "beats") beats_ = value;
        if (name == "beat-type" && value > 0) signature_ = 4 * beats_ / value;
        if (name == "measure") barStart_ += furthest_ > 0 ? furthest_ : signature_;
        if (inNote_) {
            if (name == "step") note_.step = text_;
            if (name == "alter") note_.alter = value;
            if (name == "octave") note_.octave = static_cast<int>(value);
            if (name == "duration") note_.duration = value;
        } else if ((name == "backup" || name == "forward") && lastDuration_ >= 0) {
            position_ += (name == "backup" ? -1 : 1) * lastDuration_ / divisions_;
            furthest_ = std::max(furthest_, position_);
        }
        if (name == "duration" && !inNote_) lastDuration_ = value;
        if (name == "note") {
            inNote_ = false;
            Note();
        }
        text_.clear();
    }

    void Note() {
        const double onset = note_.chord ? last_ : position_;
        const double duration = note_.grace ? 0 : note_.duration / divisions_;
        if (!note_.chord) last_ = position_;
        if (!note_.chord) position_ = onset + duration;
        furthest_ = std::max(furthest_, onset + duration);
        if (note_.rest || note_.unpitched || note_.grace || note_.step.empty()) return;
        static const std::map<char, int> kSteps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
        const int key = 12 * (note_.octave + 1) + kSteps.at(note_.step[0]) + static_cast<int>(std::lround(note_.alter)) +
                        transposition_;
        const auto Micro = [](double crotchets) { return std::llround(crotchets * 1e6); };
        int& open = openTies_[{key, Micro(barStart_ + onset)}];
        const bool continues = note_.tieStop && open > 0;
        if (continues) --open;
        if (note_.tieStart) ++openTies_[{key, Micro(barStart_ + onset + duration)}];
        if (continues || note_.silent) return;
        music[bar_][Micro(onset)].insert(key);
    }

    std::string text_;
    NoteRead note_;
    bool inNote_ = false;
    int bar_ = 0;
    double divisions_ = 1;
    double position_ = 0;  // crotchets from the bar's start
    double last_ = 0;
    double furthest_ = 0;  // how far the bar's notes reach
    double barStart_ = 0;  // crotchets from the part's start
    double beats_ = 4;
    double signature_ = 4;  // crotchets a bar by the time signature
    int transposition_ = 0;
    double lastDuration_ = 0;
    std::map<std::pair<int, long long>, int> openTies_;  // tied notes by key and where they end
};

Music ReadMusic(const std::string& xml) {
    MusicReader reader;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, &MusicReader::OnStart, &MusicReader::OnEnd);
    XML_SetCharacterDataHandler(parser, &MusicReader::OnText);
    const bool parsed = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    EXPECT_TRUE(parsed);
    return reader.music;
}

// The imported piece's presses, by bar, in order; empty presses are no chord.
std::map<int, std::vector<Chord>> PieceChords(const ScoreModel& score) {
    std::map<int, std::vector<Chord>> bars;
    for (const auto& [bar, presses] : test::ChordsByBar(score, kRightHand))
        for (const std::string& pitches : presses)
            if (const Chord chord = test::Keys(pitches); !chord.empty()) bars[bar].push_back(chord);
    return bars;
}

std::string Text(const std::vector<Chord>& chords) {
    std::string text;
    for (const Chord& chord : chords) {
        text += '[';
        for (const int key : chord) text += std::to_string(key) + ' ';
        text += ']';
    }
    return text;
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MusicCheck, EveryBarOfEveryFileStrikesTheChordsItsScoreWrites) {
    const std::vector<fs::path> files =
        test::FilesWithExtensions({test::CorpusFolder(), TAPACCORDO_DEMO_DIR}, {".xml", ".musicxml", ".mxl"});
    ASSERT_FALSE(files.empty()) << "no MusicXML file in the corpus or the demo";
    int allBars = 0;
    int allAgreeing = 0;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::string bytes = Bytes(path);
        if (IsZipArchive(bytes)) bytes = UnpackMxl(bytes, std::size_t{64} << 20).score;
        const Music music = ReadMusic(bytes);
        const NormalizedMusicXml normal = NormalizeMusicXml(bytes);
        ASSERT_TRUE(normal.ok) << normal.error;
        const MusicXmlResult read = ReadMusicXmlLines(normal.lines, MusicXmlOptions{});
        const auto piece = PieceChords(read.score);
        std::set<int> bars;
        for (const auto& [bar, chords] : music) bars.insert(bar);
        for (const auto& [bar, chords] : piece) bars.insert(bar);
        int agreeing = 0;
        for (const int bar : bars) {
            std::vector<Chord> written;
            if (const auto it = music.find(bar); it != music.end())
                for (const auto& [at, chord] : it->second) written.push_back(chord);
            const auto it = piece.find(bar);
            const std::vector<Chord> struck = it == piece.end() ? std::vector<Chord>{} : it->second;
            if (written == struck) {
                ++agreeing;
            } else {
                ADD_FAILURE() << "bar " << bar << ": the score writes " << Text(written) << ", the piece strikes "
                              << Text(struck);
            }
        }
        allBars += static_cast<int>(bars.size());
        allAgreeing += agreeing;
        std::cout << path.filename().string() << ": " << agreeing << " of " << bars.size() << " bars agree\n";
    }
    std::cout << "all files: " << allAgreeing << " of " << allBars << " bars agree\n";
}

}  // namespace
}  // namespace tap
