/*
 * Tests check three things. BuiltInSynth::UseSoundFont refuses files that are not sound fonts,
 * with a message, and keeps its current font. It takes a readable font for the next OpenOutput.
 * ChooseSoundFont shows a refusal through the scripted UI and returns only a font that was taken.
 * Each synthesizer is built with a driver name no audio system has. An opening that gets past the
 * font therefore fails at the audio device, and that message shows the font loaded.
 */
#include <gtest/gtest.h>

#include "ScriptedUi.h"
#include "TempFolder.h"
#include "TestProgram.h"
#include "TestSoundFont.h"
#include "commands/SoundFontCommand.h"
#include "play/synth/BuiltInSynth.h"

namespace tap {
namespace {

// The only driver listed is a made-up name, so no opening can reach real audio.
SynthOptions SilentWith(const std::string& soundFont) {
    SynthOptions options;
    options.drivers = {"no-such-driver"};
    options.soundFont = soundFont;
    return options;
}

// Files a person might pick by mistake: each is refused, saying so, and the sound stays.
TEST(SoundFontChoice, AFileThatIsNotASoundFontIsRefusedAndThePreviousSoundStays) {
    const std::string font = test::TestSoundFont();
    if (font.empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    test::TempFolder folder;
    struct Case {
        std::string path;
        std::string expected;
    };
    // The length argument keeps all twelve bytes. Built from the literal alone, the string would
    // stop at the first NUL byte.
    const std::string riffHeaderOnly = std::string("RIFF\x04\x00\x00\x00sfbk", 12);
    // A text file and a missing file both count as not a sound font. A RIFF header with nothing
    // after it fails later, when the font is read.
    for (const Case& c : {
             Case{folder.Write("notes.sf2", "C D E F G\n"), "is not a SoundFont file"},
             Case{folder / "missing.sf2", "is not a SoundFont file"},
             Case{folder.Write("cut.sf2", riffHeaderOnly), "could not read the sound font"},
         }) {
        BuiltInSynth synth(SilentWith(font));
        const std::string refused = synth.UseSoundFont(c.path);
        EXPECT_NE(refused.find(c.expected), std::string::npos) << c.path << ": " << refused;
        EXPECT_NE(refused.find("keeps the sound it has"), std::string::npos) << refused;
        EXPECT_EQ(synth.SoundFont(), font);
        // The old font still plays: an opening gets as far as the audio device.
        const OutputOpening opening = synth.OpenOutput(0);
        EXPECT_NE(opening.problem.find("could not open an audio device"), std::string::npos) << opening.problem;
    }
}

TEST(SoundFontChoice, ASoundFontIsTakenForTheNextOpening) {
    const std::string font = test::TestSoundFont();
    if (font.empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    // The synthesizer starts from an unreadable path, so the font in use afterwards can only come
    // from UseSoundFont.
    BuiltInSynth synth(SilentWith("/nonexistent/gm.sf2"));
    EXPECT_EQ(synth.UseSoundFont(font), "");
    EXPECT_EQ(synth.SoundFont(), font);
    const OutputOpening opening = synth.OpenOutput(0);
    EXPECT_NE(opening.problem.find("could not open an audio device"), std::string::npos) << opening.problem;
}

TEST(SoundFontChoice, TheCommandShowsTheRefusalAndReturnsOnlyAFileTaken) {
    const std::string font = test::TestSoundFont();
    if (font.empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    test::TempFolder folder;
    const std::string text = folder.Write("notes.sf2", "C D E F G\n");
    test::TestProgram t;
    BuiltInSynth synth(SilentWith(font));
    // The three calls below take these answers in order: the text file, the real font, and an
    // empty answer as a cancel.
    t.ui.fileAnswers = {text, font, ""};

    EXPECT_EQ(ChooseSoundFont(t.p, synth), "");
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0], "\"" + text + "\" is not a SoundFont file (.sf2 or .sf3). The built-in synthesizer "
                                "keeps the sound it has.");
    EXPECT_EQ(ChooseSoundFont(t.p, synth), font);
    EXPECT_EQ(ChooseSoundFont(t.p, synth), "");  // cancelled
    // The cancel adds no message; only the text file's refusal was shown.
    EXPECT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(synth.SoundFont(), font);
}

}  // namespace
}  // namespace tap
