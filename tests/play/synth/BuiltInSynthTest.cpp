/*
 * Checks the built-in synthesizer as an output backend: its single port, the order of audio
 * drivers it tries, the text it reports when no audio device opens, and a missing sound font.
 * Tests that need a General MIDI sound font skip when none is installed. The last test puts the
 * synthesizer second in a whole program, with a driver that cannot open, and shows that playing
 * can be stopped and started again on the virtual synth.
 */
#include <gtest/gtest.h>

#include "TestProgram.h"
#include "TestSoundFont.h"
#include "commands/WindowCommands.h"
#include "commands/PlayCommands.h"
#include "play/PlayEngine.h"
#include "play/synth/BuiltInSynth.h"

namespace tap {
namespace {

using test::TestProgram;

// Every options object made here carries the test sound font, so a failure to open can only come
// from the drivers.
SynthOptions WithDrivers(std::vector<std::string> drivers) {
    SynthOptions options;
    options.drivers = std::move(drivers);
    options.soundFont = test::TestSoundFont();
    return options;
}

TEST(BuiltInSynth, OffersOneOutputAndNoInput) {
    BuiltInSynth synth;
    EXPECT_EQ(synth.OutputNames(), std::vector<std::string>{"Built-in synthesizer"});
    EXPECT_TRUE(synth.InputNames().empty());
}

TEST(BuiltInSynth, DriversAreOfferedLowestLatencyFirst) {
    // This machine's list may be shorter than the order below, but every driver in it must appear
    // there, and none may come before one listed ahead of it.
    const auto drivers = AudioDriversToTry();
    const std::vector<std::string> order = {"jack", "alsa", "pipewire", "pulseaudio"};
    std::size_t last = 0;
    for (const auto& driver : drivers) {
        const auto at = std::find(order.begin(), order.end(), driver);
        ASSERT_NE(at, order.end()) << driver;
        const auto index = static_cast<std::size_t>(at - order.begin());
        EXPECT_GE(index, last) << driver;
        last = index;
    }
}

TEST(BuiltInSynth, NoAudioDeviceMessageNamesTheDriversTriedOrThoseItWouldHaveTried) {
    const std::string advice = "\r\nPlaying goes on without its sound: stop, then choose another output device, or "
                               "start the computer's sound and start playing again.";
    // With no drivers tried, the message lists the drivers the synthesizer knows instead.
    EXPECT_EQ(NoAudioDeviceMessage({}, ""),
              "The built-in synthesizer could not open an audio device: this system offers none of JACK (with its "
              "server running), ALSA, PipeWire or PulseAudio." + advice);
    // With drivers tried, they are named in the order tried, and the reason follows on its own
    // line.
    EXPECT_EQ(NoAudioDeviceMessage({"alsa", "pulseaudio"}, "busy"),
              "The built-in synthesizer could not open an audio device (tried alsa, pulseaudio).\r\nbusy" + advice);
}

TEST(BuiltInSynth, AnAudioDeviceThatCannotBeOpenedIsReportedNamingEveryDriverTried) {
    if (test::TestSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    // Neither name is a real driver, so opening must fail after trying both.
    BuiltInSynth synth(WithDrivers({"no-such-driver", "nor-this-one"}));
    const OutputOpening first = synth.OpenOutput(0);
    EXPECT_EQ(first.port, nullptr);
    EXPECT_NE(first.problem.find("could not open an audio device"), std::string::npos) << first.problem;
    EXPECT_NE(first.problem.find("tried no-such-driver, nor-this-one"), std::string::npos) << first.problem;
    // Every attempt says so again: the person may have started the sound in between.
    const OutputOpening second = synth.OpenOutput(0);
    EXPECT_EQ(second.port, nullptr);
    EXPECT_EQ(second.problem, first.problem);
}

TEST(BuiltInSynth, OnThisMachinesDriversItPlaysOrSaysWhatItTried) {
    if (test::TestSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    std::vector<std::string> opened;
    // The callback is handed the text for an opened path; it must be called once on success and
    // never on failure.
    BuiltInSynth synth(WithDrivers(AudioDriversToTry()), [&](const std::string& text) { opened.push_back(text); });
    OutputOpening opening = synth.OpenOutput(0);
    // On a machine with sound the port plays a note on and off; without sound the test checks the
    // report.
    if (opening.port) {
        opening.port->SendShort(0x643C90);
        opening.port->SendShort(0x003C80);
        EXPECT_TRUE(opening.problem.empty());
        EXPECT_FALSE(synth.AudioDriver().empty());
        ASSERT_TRUE(synth.OpenedPath().has_value());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], "Built-in synthesizer: " + DescribeAudioPath(*synth.OpenedPath()));
        return;
    }
    // On failure no path was announced, and the problem names every path that was tried.
    ASSERT_FALSE(opening.problem.empty());
    EXPECT_TRUE(opened.empty());
    // Without a JACK server named in the options, JACK is not among the paths tried.
    for (const auto& path : LowLatencyPaths(AudioDriversToTry(), std::nullopt))
        EXPECT_NE(opening.problem.find(path.driver), std::string::npos) << path.driver;
}

TEST(BuiltInSynth, AMissingSoundFontIsReported) {
    struct Case {
        std::string soundFont;
        std::string expected;
    };
    // An empty path means no sound font was found; a path that does not exist is named in its
    // message.
    for (const Case& c : {Case{"", "found no General MIDI sound font"},
                          Case{"/nonexistent/gm.sf2", "could not read the sound font /nonexistent/gm.sf2"}}) {
        SynthOptions options;
        options.soundFont = c.soundFont;
        BuiltInSynth synth(options);
        const OutputOpening opening = synth.OpenOutput(0);
        EXPECT_EQ(opening.port, nullptr);
        EXPECT_NE(opening.problem.find(c.expected), std::string::npos) << opening.problem;
    }
}

// A program with the virtual devices first and the built-in synthesizer as the second output.
struct ProgramWithSilentSynth : ::testing::Test {
    // The test program with virtual devices, reached as p through t.p.
    TestProgram t;
    Program& p = t.p;

    void SetUp() override {
        if (test::TestSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
        // Added after the virtual backend, so the synthesizer's output is the second entry of
        // List3.
        p.midi.AddBackend(std::make_unique<BuiltInSynth>(WithDrivers({"no-such-driver"})));
        // Device problems go to MsgBox, so they land in t.ui.messages, where the tests count them.
        p.deviceProblem = [this](const std::string&, const std::string& text) { p.ui.MsgBox(text); };
        WireHandlers(p);
        Form_Load(p);
        ASSERT_EQ(p.form.List3.Items(), (std::vector<std::string>{"Virtual synth", "Built-in synthesizer"}));
        // One right-hand slot and no left-hand slot, with the notes it plays on and off.
        p.score.SlotCount = {1, 0};
        p.score.SetSlotNotesOn(kRightHand, 1, "Cn4-11");
        p.score.SetSlotNotesOff(kRightHand, 1, "Cn4");
    }
};

TEST_F(ProgramWithSilentSynth, StartingWithItShowsTheMessageAndThePlayerCanStopAndChooseAnother) {
    p.form.List2.SetListIndex(0);
    p.form.List3.SetListIndex(1);
    // Starting with the synthesizer shows one message naming the driver that would not open.
    p.form.Command1.PerformClick();
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].find("no-such-driver"), std::string::npos);

    // Stopping enables the output list again, so another device can be chosen.
    p.form.Command2.PerformClick();
    EXPECT_TRUE(p.form.List3.Enabled());
    p.form.List3.SetListIndex(0);
    // Clearing the log leaves Sent holding only what the second start sends.
    t.midiLog->ClearRecords();
    p.form.Command1.PerformClick();
    // The virtual synth opens without a new message, and playing goes on, as the enabled Stop
    // button shows.
    EXPECT_EQ(t.ui.messages.size(), 1u);
    EXPECT_TRUE(p.form.Command2.Enabled());
    t.midiLog->Deliver({0x604890});  // a right-hand key
    const auto sent = t.midiLog->Sent();
    ASSERT_EQ(sent.size(), 17u);  // Local Control Off on 16 channels, then the slot's note
    // The key struck was 0x48 but the slot's note is sent, carrying the key's velocity 0x60.
    EXPECT_EQ(sent.back(), 0x603C90u);
    p.form.Command2.PerformClick();
}

}  // namespace
}  // namespace tap
