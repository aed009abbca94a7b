/*
 * Tests turn timed MIDI messages into sample buffers with RenderOffline and judge them by the
 * loudest sample in chosen time windows. They also check the rendering's length, the refusal of an
 * unreadable sound font or an over-long rendering, and the exact bytes WriteWav puts in a file.
 * The fixture skips its tests when no General MIDI sound font is installed. The problem and WAV
 * tests run without one.
 */
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "play/synth/BuiltInSynth.h"
#include "play/synth/OfflineRender.h"
#include "TestSoundFont.h"

namespace tap {
namespace {

// Loudest sample between two times, both channels.
float Peak(const Rendering& r, std::int64_t fromMs, std::int64_t toMs) {
    // Converts milliseconds to a frame index by ms * sampleRate / 1000, truncating; at 44100 Hz,
    // 290 ms gives frame 12789. Samples are interleaved stereo, so a frame spans two floats, hence
    // the doubling below.
    const auto frame = [&](std::int64_t ms) { return static_cast<std::size_t>(ms * r.sampleRate / 1000); };
    float peak = 0;
    // The end is held to samples.size(), so a window running past the rendering reads only what
    // exists, and a window wholly past it gives 0.
    for (std::size_t i = frame(fromMs) * 2; i < std::min(frame(toMs) * 2, r.samples.size()); ++i)
        peak = std::max(peak, std::fabs(r.samples[i]));
    return peak;
}

// A window counts as sounding only above kAudible and as silent only below kSilent.
constexpr float kAudible = 0.01f;   // -40 dB
constexpr float kSilent = 0.0005f;  // -66 dB

// The tail is the time rendered after the last message; the options also carry the test font.
RenderOptions WithTail(std::int64_t tailMs) {
    RenderOptions options;
    options.tailMs = tailMs;
    options.soundFont = test::TestSoundFont();
    return options;
}

// Skipping in SetUp stops every TEST_F below from running when no font is found, instead of
// letting it fail.
struct OfflineRendering : ::testing::Test {
    void SetUp() override {
        if (test::TestSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    }
};

TEST_F(OfflineRendering, SoundsWhereNotesSoundAndIsSilentBeforeAndAfter) {
    // What the engine sends around two taps: Local Control Off, a chord, its release, a held
    // pedal that keeps the second note sounding past its release, Local Control On.
    const std::vector<TimedMessage> messages = {
        {0, 0x007AB0},                                   // Local Control Off, channel 1
        {300, 0x643C90}, {300, 0x644090},                // C4 and E4 on
        {700, 0x003C80}, {700, 0x004090},                // released (a note-on at velocity 0)
        {1200, 0x7F40B0}, {1200, 0x504390},              // pedal down, G4 on
        {1400, 0x004380},                                // G4 released, pedal still down
        {2200, 0x0040B0},                                // pedal up
        {2200, 0x7F7AB0},                                // Local Control On
    };
    // The expected length below is the last message time plus the tail: 2200 + 3000 = 5200 ms.
    const Rendering r = RenderOffline(messages, WithTail(3000));
    ASSERT_TRUE(r.problem.empty()) << r.problem;
    ASSERT_EQ(r.Frames(), static_cast<std::size_t>(5200 * r.sampleRate / 1000));

    // The window stops 10 ms short of the first note at 300 ms, so the note's onset is not
    // counted.
    EXPECT_LT(Peak(r, 0, 290), kSilent) << "sound before the first note";
    EXPECT_GT(Peak(r, 320, 690), kAudible) << "the chord";
    EXPECT_GT(Peak(r, 1220, 1390), kAudible) << "the pedalled note";
    // G4 is released at 1400 ms and the pedal lifts at 2200 ms, so sound in 1800 to 2150 can only
    // come from the held pedal.
    EXPECT_GT(Peak(r, 1800, 2150), kAudible) << "the pedal keeps the released note sounding";
    // This window starts 2500 ms after the pedal lifts at 2200 ms.
    EXPECT_LT(Peak(r, 4700, 5200), kSilent) << "sound long after every release";
}

TEST_F(OfflineRendering, MessagesOutOfOrderAreSoundedInTimeOrder) {
    // The release is listed before the note-on. Silence before 500 ms and sound between 520 and
    // 880 ms show the messages are played by time, not by list order.
    const Rendering r = RenderOffline({{900, 0x003C80}, {500, 0x643C90}}, WithTail(2500));
    ASSERT_TRUE(r.problem.empty());
    EXPECT_LT(Peak(r, 0, 490), kSilent);
    EXPECT_GT(Peak(r, 520, 880), kAudible);
}

// No installed font is needed here. The problem must name the unreadable path, and no samples may
// be produced.
TEST(OfflineRenderingProblems, AnUnreadableSoundFontIsReportedAndNothingRendered) {
    RenderOptions options;
    options.soundFont = "/nonexistent/none.sf2";
    const Rendering r = RenderOffline({{0, 0x643C90}}, options);
    EXPECT_NE(r.problem.find("/nonexistent/none.sf2"), std::string::npos) << r.problem;
    EXPECT_TRUE(r.samples.empty());
}

// A rendering longer than the bound, tail included, is refused before any memory is taken, and
// no time, however large, overflows on the way; the bound itself renders.
TEST(OfflineRenderingProblems, ALengthPastTheBoundIsRefusedAndNoTimeOverflows) {
    // Each case puts a release at lastMs after a note at 0. The first two overshoot the bound by
    // exactly 1 ms (kMaxRenderMs - 3000 + 3001 = kMaxRenderMs + 1). The int64 extremes would wrap
    // if added naively.
    const struct {
        std::int64_t lastMs;
        std::int64_t tailMs;
        bool refused;
    } cases[] = {
        {kMaxRenderMs, 1, true},
        {kMaxRenderMs - 3000, 3001, true},
        {86400000, 3000, true},
        {std::numeric_limits<std::int64_t>::max(), 3000, true},
        {std::numeric_limits<std::int64_t>::max() - 1, std::numeric_limits<std::int64_t>::max(), true},
        {1000, std::numeric_limits<std::int64_t>::max(), true},  // a tail as long as the bound leaves no room
        {std::numeric_limits<std::int64_t>::min(), 100, false},   // sounds at 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lastMs) + " + " + std::to_string(c.tailMs));
        RenderOptions options = WithTail(c.tailMs);
        // With no installed font the path is unreadable, yet refused cases still expect the length
        // message. The test therefore expects the length to be judged before the font is read. The
        // accepted case is checked only with a real font.
        options.soundFont = test::TestSoundFont().empty() ? "/nonexistent/none.sf2" : test::TestSoundFont();
        const Rendering r = RenderOffline({{0, 0x643C90}, {c.lastMs, 0x003C80}}, options);
        if (c.refused) {
            EXPECT_NE(r.problem.find("s, the sound's tail included, are rendered"), std::string::npos) << r.problem;
            EXPECT_TRUE(r.samples.empty());
        } else if (!test::TestSoundFont().empty()) {
            EXPECT_EQ(r.problem, "");
            // The release at the lowest int64 time is expected to sound at 0, so the whole
            // rendering is just the 100 ms tail.
            EXPECT_EQ(r.Frames(), static_cast<std::size_t>(100 * r.sampleRate / 1000));
        }
    }
}

// An unopenable file gives an empty string, which fails the size check below.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Builds a little-endian value from the last byte down. Bytes FF 7F give 0x7FFF = 32767. The
// unsigned char cast keeps bytes of 0x80 and above from sign-extending.
std::uint32_t Little(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// A 44-byte header plus six samples of two bytes each gives 12 data bytes. The RIFF size field is
// 36 plus the data size.
TEST(WavFile, HoldsEveryFrameAs16BitStereoWithClipping) {
    Rendering r;
    r.sampleRate = 22050;
    r.samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};  // the last two lie outside the range
    const auto path = std::filesystem::temp_directory_path() / "tapaccordo-wav-test.wav";
    std::string problem;
    ASSERT_TRUE(WriteWav(path.string(), r, &problem)) << problem;
    const std::string bytes = ReadBytes(path);
    std::filesystem::remove(path);

    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(Little(bytes, 4, 4), 36u + 12u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Little(bytes, 20, 2), 1u);      // PCM
    EXPECT_EQ(Little(bytes, 22, 2), 2u);      // stereo
    EXPECT_EQ(Little(bytes, 24, 4), 22050u);
    EXPECT_EQ(Little(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Little(bytes, 40, 4), 12u);
    // 1.0 and -1.0 scale to 32767 and its negative, whose 16-bit pattern is 0x8001. 0.5 gives
    // 16383.5, expected as 16384. 2.0 and -3.0 clip to the same two extremes.
    const std::vector<std::uint32_t> expected = {0, 32767, 0x8001, 16384, 32767, 0x8001};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Little(bytes, 44 + 2 * i, 2), expected[i]) << i;
}

// The folder is not created. The problem must name the file, and the folder must still not exist
// afterwards.
TEST(WavFile, AFolderThatDoesNotExistIsReportedAndLeavesNoFile) {
    const auto path = std::filesystem::temp_directory_path() / "tapaccordo-no-such-folder" / "x.wav";
    std::string problem;
    EXPECT_FALSE(WriteWav(path.string(), Rendering{}, &problem));
    EXPECT_NE(problem.find("x.wav"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

}  // namespace
}  // namespace tap
