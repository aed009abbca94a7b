// The demo piece as a newcomer plays it: opened from the build tree's copy (which mirrors the
// installed one), tapped through the real engine, and heard through the built-in synthesizer
// rendered offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "TestProgram.h"
#include "TestSoundFont.h"
#include "commands/WindowCommands.h"
#include "play/synth/OfflineRender.h"

namespace tap {
namespace {

namespace fs = std::filesystem;

const fs::path kDemoFolder = fs::path(TAPACCORDO_BINARY_DIR) / "share" / "tapaccordo" / "demo";

// Four right-hand taps, the second and third overlapping; every key released by 1.9 s.
const std::vector<TimedMessage> kTaps = {
    {0, 0x504890},   {400, 0x004880},  {500, 0x504890}, {800, 0x404A90},
    {900, 0x004880}, {1200, 0x004A80}, {1500, 0x504890}, {1900, 0x004880},
};

// Opens a copy of the piece (opening a MIDI file writes its MidiXML beside it), then plays the
// taps; gives what the engine sent, each message at the time of the tap that caused it.
std::vector<TimedMessage> PlayDemo(const std::string& pieceName) {
    // A folder of this test's own: ctest runs the tests of this file side by side.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::temp_directory_path() /
                            ("tapaccordo-demo-" + std::string(test->name()) + "-" + pieceName);
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(kDemoFolder / pieceName, folder / pieceName);

    test::TestProgram t;
    Program& p = t.p;
    WireHandlers(p);
    Form_Load(p);
    t.ui.fileAnswers.push_back((folder / pieceName).string());
    (pieceName.ends_with(".xml") ? p.form.mnuOpenItem : p.form.mnuOpenItem2).PerformClick();
    EXPECT_GT(p.score.SlotCount[kRightHand], 4) << pieceName;

    p.form.List2.SetListIndex(0);
    p.form.List3.SetListIndex(0);
    p.form.Command1.PerformClick();
    EXPECT_TRUE(p.form.Command2.Enabled()) << "playing did not start";
    std::vector<TimedMessage> sent;
    std::size_t seen = 0;
    auto collect = [&](std::int64_t ms) {
        const auto messages = t.midiLog->Sent();
        for (; seen < messages.size(); ++seen) sent.push_back({ms, messages[seen]});
    };
    collect(0);
    for (const TimedMessage& tap : kTaps) {
        t.midiLog->Deliver({tap.message});
        collect(tap.ms);
    }
    p.form.Command2.PerformClick();
    collect(kTaps.back().ms);
    fs::remove_all(folder);
    return sent;
}

std::vector<std::uint32_t> NoteMessages(const std::vector<TimedMessage>& sent) {
    std::vector<std::uint32_t> notes;
    for (const auto& m : sent)
        if ((m.message & 0xE0) == 0x80) notes.push_back(m.message);
    return notes;
}

float Peak(const Rendering& r, std::int64_t fromMs, std::int64_t toMs) {
    const auto frame = [&](std::int64_t ms) { return static_cast<std::size_t>(ms * r.sampleRate / 1000); };
    float peak = 0;
    for (std::size_t i = frame(fromMs) * 2; i < std::min(frame(toMs) * 2, r.samples.size()); ++i)
        peak = std::max(peak, std::fabs(r.samples[i]));
    return peak;
}

TEST(DemoPiece, IsInTheBuildTreeAsBothMidiAndMusicXml) {
    EXPECT_TRUE(fs::is_regular_file(kDemoFolder / "morning-walk.mid"));
    EXPECT_TRUE(fs::is_regular_file(kDemoFolder / "morning-walk.xml"));
}

TEST(DemoPiece, TheMidiAndTheMusicXmlFileSoundTheSameChordsForTheSameTaps) {
    const auto fromMidi = NoteMessages(PlayDemo("morning-walk.mid"));
    const auto fromMusicXml = NoteMessages(PlayDemo("morning-walk.xml"));
    EXPECT_GE(fromMidi.size(), 8u);
    // Within one chord the two readers may order the pitches differently.
    auto sorted = [](std::vector<std::uint32_t> notes) {
        std::sort(notes.begin(), notes.end());
        return notes;
    };
    EXPECT_EQ(sorted(fromMidi), sorted(fromMusicXml));
}

TEST(DemoPiece, TappedAndRenderedItSoundsWhileKeysAreHeldAndFallsSilentAfter) {
    if (test::TestSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    const auto sent = PlayDemo("morning-walk.mid");
    RenderOptions options;
    options.soundFont = test::TestSoundFont();
    options.tailMs = 4000;
    const Rendering r = RenderOffline(sent, options);
    ASSERT_TRUE(r.problem.empty()) << r.problem;

    constexpr float kAudible = 0.01f;
    constexpr float kSilent = 0.0005f;
    EXPECT_GT(Peak(r, 20, 380), kAudible);
    EXPECT_GT(Peak(r, 520, 1180), kAudible);
    EXPECT_GT(Peak(r, 1520, 1880), kAudible);
    EXPECT_LT(Peak(r, 1900 + 3000, 1900 + 4000), kSilent) << "still sounding long after the last release";
}

}  // namespace
}  // namespace tap
