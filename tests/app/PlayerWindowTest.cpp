// The window as a newcomer meets it with the computer keyboard and the built-in synthesizer:
// where the keys go, where "<" and ">" count from, how a device problem is told, and what is
// remembered from one start to the next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <vector>

#include "MusicXmlPiece.h"
#include "SmallPieces.h"
#include "ScriptedUi.h"
#include "TempFolder.h"
#include "TestProgram.h"
#include "app/window/DeviceNotices.h"
#include "app/window/Form1.h"
#include "app/window/QtUi.h"
#include "app/window/RememberedSettings.h"
#include "commands/Readouts.h"
#include "commands/PlayCommands.h"
#include "commands/PlayerDevices.h"
#include "commands/PracticeCommands.h"
#include "commands/HandCommands.h"
#include "score/NumberText.h"
#include "files/PieceMemory.h"
#include "play/LoopBars.h"
#include "commands/WindowCommands.h"
#include "play/devices/ComputerKeyboard.h"
#include "play/devices/VirtualMidi.h"
#include "ScoreDumps.h"

namespace tap {
namespace {

// Eight bars; the right hand plays one note per bar, C4 in bar 1 up to C5 in bar 8.
std::string EightBars() {
    // Indexed by bar - 1, so bar 5 takes notes[4], "Gn4", which is the note the tests expect "q"
    // to sound after a jump to bar 5.
    const char* notes[] = {"Cn4", "Dn4", "En4", "Fn4", "Gn4", "An4", "Bn4", "Cn5"};
    std::string dump = "LastBar 8\nVoiceCount 1\nSlotCount 0 8\n";
    for (int bar = 1; bar <= 8; ++bar) {
        const std::string b = std::to_string(bar);
        // For bar 5 these two statements append the lines "Bar 0 0 5 5", "Bar 0 1 5 5", "On 0 5
        // [Gn4-11]" and "Off 0 5 [Gn4]".
        dump += "Bar 0 0 " + b + " " + b + "\nBar 0 1 " + b + " " + b + "\n";
        dump += "On 0 " + b + " [" + notes[bar - 1] + "-11]\nOff 0 " + b + " [" + notes[bar - 1] + "]\n";
    }
    return dump;
}

// Each test gets a fresh program, window and scripted UI. Members are built in declaration order,
// so ui exists before p takes it, and statusLines exists before the callback in notices can push
// into it.
struct PlayerWindow : ::testing::Test {
    test::ScriptedUi ui;
    Program p{ui};
    std::unique_ptr<Form1> window;
    std::vector<std::string> statusLines;
    // Every status text that notices produce lands in statusLines, which the device-problem test
    // counts.
    DeviceNotices notices{ui, [this](const std::string& text) { statusLines.push_back(text); }};
    // Set in SetUp from what AddPlayerDevices returns; the fixture only reads through it and never
    // deletes it.
    ComputerKeyboard* keys = nullptr;

    // Devices are added and deviceProblem is wired before the window is built and loaded, so any
    // problem reported from Form_Load on goes through notices. The score is loaded after the
    // window, and both device lists are then pointed at their first entries.
    void SetUp() override {
        SynthOptions silent;
        silent.drivers = {};  // no audio device: every opening of the synthesizer fails
        silent.soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
        keys = AddPlayerDevices(p.midi, silent).keys;
        // Routes every device problem to notices, which decides between a message box and the
        // status line.
        p.deviceProblem = [this](const std::string& device, const std::string& text) { notices.Problem(device, text); };
        WireHandlers(p);
        window = std::make_unique<Form1>(p, keys);
        Form_Load(p);
        window->show();
        // Showing and activating the window lets a clicked widget become
        // QApplication::focusWidget(), which is where Type and Press send their keys.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(test::LoadScoreDump(EightBars(), p.score));
        p.form.List2.SetListIndex(0);  // Computer keyboard
        p.form.List3.SetListIndex(0);  // Built-in synthesizer
    }
    // The form is unloaded while the window still exists, and the window is destroyed before
    // members such as p and ui go away.
    void TearDown() override {
        Form_Unload(p);
        window.reset();
    }

    // findChild returns nullptr when no child has that name; the tests use the result directly.
    QLineEdit* BarBox() { return window->findChild<QLineEdit*>("Text5"); }
    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(name); }
    // Types at whatever has the keys, as the person's keyboard does.
    void Type(const char* typed) {
        QWidget* focus = QApplication::focusWidget();
        // With no focused widget the keys go to the window itself.
        QTest::keyClicks(focus != nullptr ? focus : window.get(), typed);
    }
    void Press(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window.get(), key);
    }
    // What the right hand's last tap sounded, once the keyboard's thread has delivered it.
    // A key's release waits a moment for a press that would make it a repeat: the readout is
    // read once the release has sounded.
    std::string RightHandReadout() {
        // qWaitFor re-runs the lambda, processing events between tries, until it returns true or
        // 2000 ms pass. Each try first waits for the keyboard thread to go idle and drains the
        // pending readouts into Text1, so the text it checks holds everything delivered so far.
        const bool released = QTest::qWaitFor([this] {
            keys->WaitIdle();
            DrainReadouts(p);
            return p.form.Text1.Text().ends_with(" off");
        }, 2000);
        // On timeout the failure shows the last readout, and that text is still returned so the
        // caller's own comparison reports as well.
        EXPECT_TRUE(released) << p.form.Text1.Text();
        return p.form.Text1.Text();
    }
};

// Clicking the bar box gives it the keys. Typing "5" sets the next bar to 5, and "q" then sounds
// bar 5's Gn4, while both the widget and the form's Text5 keep "5".
TEST_F(PlayerWindow, AfterAJumpWithTheBarBoxLettersPlayAndAreNeverTyped) {
    QTest::mouseClick(BarBox(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), BarBox());
    Type("5");
    EXPECT_EQ(p.live.NextBar, 5);
    Type("q");
    EXPECT_EQ(RightHandReadout(), "Gn4 off") << "q sounded bar 5's note";
    EXPECT_EQ(BarBox()->text(), "5");
    EXPECT_EQ(p.form.Text5.Text(), "5");
    Type(" w");
    EXPECT_EQ(BarBox()->text(), "5") << "the space bar and letters are never typed into the box";
}

// Each case types "2" into the box, leaves it one way, then types "3", which must play rather than
// type. Enter, keypad Enter and Escape leave the next bar at 2, so Dn4 sounds. Clicking ">" steps
// on to bar 3, so En4 sounds.
TEST_F(PlayerWindow, EnterEscapeOrAButtonGivesTheKeysBackToPlaying) {
    struct Case {
        const char* how;
        std::function<void(PlayerWindow&)> leave;
        const char* sounded;  // by the digit typed afterwards
    };
    const Case cases[] = {
        {"Enter", [](PlayerWindow& w) { w.Press(Qt::Key_Return); }, "Dn4"},
        {"keypad Enter", [](PlayerWindow& w) { w.Press(Qt::Key_Enter); }, "Dn4"},
        {"Escape", [](PlayerWindow& w) { w.Press(Qt::Key_Escape); }, "Dn4"},
        {">", [](PlayerWindow& w) { QTest::mouseClick(w.Button("CompasEndavant"), Qt::LeftButton); }, "En4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Empties the form's box so that every case starts from an empty box, whatever the
        // previous case left.
        p.form.Text5.SetText("");
        QTest::mouseClick(BarBox(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), BarBox());
        Type("2");
        ASSERT_EQ(BarBox()->text(), "2");
        c.leave(*this);
        EXPECT_NE(QApplication::focusWidget(), BarBox());
        EXPECT_EQ(BarBox()->text(), "") << "the box is emptied once it gives the keys back";
        Type("3");
        EXPECT_EQ(BarBox()->text(), "") << "digits play once the box has given the keys back";
        EXPECT_EQ(RightHandReadout(), std::string(c.sounded) + " off");
    }
}

// The bar display Text3 is read-only, frameless and never takes focus, so only the labelled box
// Text5 takes typed bars.
TEST_F(PlayerWindow, TheBarShownIsADisplayAndTheLabelledBarBoxEmptiesOnceLeft) {
    auto* shown = window->findChild<QLineEdit*>("Text3");
    EXPECT_TRUE(shown->isReadOnly());
    EXPECT_FALSE(shown->hasFrame());
    EXPECT_EQ(shown->focusPolicy(), Qt::NoFocus);
    auto* label = window->findChild<QLabel*>("BarBoxLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Go to bar:");
    EXPECT_EQ(label->buddy(), BarBox());
    // The bar typed is where the display goes; the box, once left, keeps no stale number, and
    // the same bar typed again jumps there again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QTest::mouseClick(BarBox(), Qt::LeftButton);
        Type("3");
        // The display shows the bar with a leading space: " 3" after typing 3, then " 4" after one
        // ">".
        EXPECT_EQ(p.form.Text3.Text(), " 3");
        Press(Qt::Key_Return);
        EXPECT_EQ(BarBox()->text(), "");
        QTest::mouseClick(Button("CompasEndavant"), Qt::LeftButton);
        EXPECT_EQ(p.form.Text3.Text(), " 4");
    }
}

// Starting with Command1 and no click on the box leaves digits as playing keys: "1" sounds bar 1's
// Cn4, and the box stays empty.
TEST_F(PlayerWindow, DigitsPlayUnlessTheBarBoxWasClicked) {
    Command1_Click(p);
    Type("1");
    EXPECT_EQ(RightHandReadout(), "Cn4 off");
    EXPECT_EQ(BarBox()->text(), "");
}

// ">" and "<" count from the bar typed, not from bar 1. Bar 5 plus one step is bar 6, whose note
// is An4; two steps back from bar 6 is bar 4, whose note is Fn4.
TEST_F(PlayerWindow, StepsCountFromTheBarTypedIntoTheBarBox) {
    QTest::mouseClick(BarBox(), Qt::LeftButton);
    Type("5");
    Press(Qt::Key_Return);
    QTest::mouseClick(Button("CompasEndavant"), Qt::LeftButton);
    EXPECT_EQ(p.form.Text3.Text(), " 6");
    Type("q");
    EXPECT_EQ(RightHandReadout(), "An4 off");
    QTest::mouseClick(Button("CompasEnrera"), Qt::LeftButton);
    QTest::mouseClick(Button("CompasEnrera"), Qt::LeftButton);
    EXPECT_EQ(p.form.Text3.Text(), " 4");
    Type("q");
    EXPECT_EQ(RightHandReadout(), "Fn4 off");
}

// Command1 and then three ">" clicks open the synthesizer 1 + 3 = 4 times, and each opening fails
// because SetUp gave it no drivers. Only the first failure shows a message box, all four reach the
// status line, and the last status line is that box's text in status-line form.
TEST_F(PlayerWindow, AnAudioDeviceProblemIsToldOnceThenOnlyInTheStatusLine) {
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
    for (int jump = 0; jump < 3; ++jump) QTest::mouseClick(Button("CompasEndavant"), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("built-in synthesizer"), std::string::npos) << ui.messages[0];
    EXPECT_EQ(statusLines.size(), 4u) << "every opening says it in the status line";
    EXPECT_EQ(statusLines.back(), StatusLineText(ui.messages[0]));
}

TEST_F(PlayerWindow, AReportAddedBelowIsScrolledIntoView) {
    auto* box = window->findChild<QPlainTextEdit*>("Text2");
    std::string report;
    for (int line = 1; line <= 60; ++line) report += "line " + std::to_string(line) + "\r\n";
    p.form.Text2.SetText(report);
    ASSERT_EQ(box->cursorForPosition(QPoint(2, 2)).block().text(), "line 1");
    p.form.Text2.AppendText("Begin map...............................\r\nEnd map\r\n");
    const QTextBlock added = box->document()->findBlockByNumber(60);
    ASSERT_EQ(added.text(), "Begin map...............................");
    EXPECT_TRUE(box->viewport()->rect().contains(box->cursorRect(QTextCursor(added))))
        << "the first line of the new report is in view";
}

// The label must be at least as tall as one line of its bold font at size 12, so descenders and
// underscores in the file name are not cut off.
TEST_F(PlayerWindow, TheBoldFileHeadingShowsDescendersAndUnderscoresWhole) {
    auto* heading = window->findChild<QLabel*>("Label4");
    p.form.Label4.SetFont(12, true);
    p.form.Label4.SetText("Midi File: gypsy_jig.mid");
    EXPECT_LE(QFontMetrics(heading->font()).height(), heading->height());
    EXPECT_TRUE(heading->font().bold());
}

// The first problem of each device shows a box; every problem, and the Opened text, goes to the
// status line. Two problems of the same device give one box, and another device gets its own. In
// the status line "no sound\r\nstart it" becomes "no sound | start it".
TEST(DeviceNotices, EachDevicesProblemGetsOneBoxPerRun) {
    test::ScriptedUi ui;
    std::vector<std::string> status;
    DeviceNotices notices(ui, [&](const std::string& text) { status.push_back(text); });
    notices.Problem("Built-in synthesizer", "no sound\r\nstart it");
    notices.Problem("Built-in synthesizer", "still no sound");
    notices.Problem("Other synth", "gone");
    notices.Opened("Built-in synthesizer: ALSA, 2 x 64 frames at 48000 Hz: 2.7 ms");
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"no sound\r\nstart it", "gone"}));
    EXPECT_EQ(status, (std::vector<std::string>{"no sound | start it", "still no sound", "gone",
                                                "Built-in synthesizer: ALSA, 2 x 64 frames at 48000 Hz: 2.7 ms"}));
}

// Two starts of the program against one private configuration folder.
struct Remembered : ::testing::Test {
    test::TempFolder config;
    // Native and INI user-scope settings are both pointed at the test's temp folder, so what one
    // Run saves the next Run reads, within this test only.
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(config.Path().string()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(config.Path().string()));
    }

    // One run: the lists hold these devices; act is what the person does before quitting.
    void Run(std::vector<std::string> inputs, std::vector<std::string> outputs,
             const std::function<void(Program&, Form1&, QtUi&)>& act) {
        // Everything built here is destroyed when Run returns, so only what was written to disk
        // carries over to the next Run.
        QtUi ui;
        ui.SetUnattended(true);
        Program p(ui);
        // The device lists in this Run offer exactly these names, in this order, which is what the
        // tests' list indices refer to.
        p.midi.AddBackend(std::make_unique<VirtualMidi>(std::make_shared<VirtualMidiLog>(), std::move(inputs),
                                                        std::move(outputs)));
        WireHandlers(p);
        Form1 window(p);
        Form_Load(p);
        // Restoring happens after Form_Load and saving happens after act, so whatever act changes
        // is what the next Run restores.
        RestoreRemembered(p, window, ui);
        window.show();
        act(p, window, ui);
        SaveRemembered(p, window, ui);
    }
};

TEST_F(Remembered, DevicesByNameWindowSizeAndFolderComeBackAtTheNextStart) {
    const QString folder = QString::fromStdString(config.Path().string());
    // The first run picks Keyboard B at index 1 and Synth X at index 0. The second run swaps both
    // orders, so the same names are expected at indices 0 and 1.
    Run({"Keyboard A", "Keyboard B"}, {"Synth X", "Synth Y"}, [&](Program& p, Form1& window, QtUi& ui) {
        EXPECT_EQ(p.form.List2.ListIndex(), -1) << "nothing remembered at the first start";
        p.form.List2.SetListIndex(1);
        p.form.List3.SetListIndex(0);
        window.resize(820, 760);
        ui.SetStartFolder(folder);
    });
    // The keyboard is on another port now: it is found by its name.
    Run({"Keyboard B", "Keyboard A"}, {"Synth Y", "Synth X"}, [&](Program& p, Form1& window, QtUi& ui) {
        EXPECT_EQ(p.form.List2.ListIndex(), 0);
        EXPECT_EQ(p.form.List3.ListIndex(), 1);
        EXPECT_EQ(window.size(), QSize(820, 760));
        EXPECT_EQ(ui.Folder(), folder);
    });
    // Left at home for one start: nothing is chosen, and it is still remembered.
    Run({"Keyboard A"}, {"Synth X"}, [&](Program& p, Form1&, QtUi&) {
        EXPECT_EQ(p.form.List2.ListIndex(), -1);
        EXPECT_EQ(p.form.List3.ListIndex(), 0);
    });
    // Keyboard B returns at index 1 after a run without it, so the run where it was missing did
    // not erase the remembered choice.
    Run({"Keyboard A", "Keyboard B"}, {"Synth X"}, [&](Program& p, Form1&, QtUi&) {
        EXPECT_EQ(p.form.List2.ListIndex(), 1);
    });
}

// Each click toggles a setting. Run 1 turns the metronome on; run 2 finds it on and ticked, then
// turns count-in on and the metronome off; run 3 finds exactly that.
TEST_F(Remembered, CountInAndMetronomeComeBackTickedAtTheNextStart) {
    Run({}, {}, [](Program& p, Form1&, QtUi&) {
        EXPECT_FALSE(p.settings.CountIn || p.settings.Metronome) << "both off at the first start";
        p.form.MetronomeItem.PerformClick();
    });
    Run({}, {}, [](Program& p, Form1&, QtUi&) {
        EXPECT_TRUE(p.settings.Metronome);
        EXPECT_TRUE(p.form.MetronomeItem.Value());
        EXPECT_FALSE(p.settings.CountIn);
        p.form.CountInItem.PerformClick();
        p.form.MetronomeItem.PerformClick();
    });
    Run({}, {}, [](Program& p, Form1&, QtUi&) {
        EXPECT_TRUE(p.settings.CountIn);
        EXPECT_TRUE(p.form.CountInItem.Value());
        EXPECT_FALSE(p.settings.Metronome);
    });
}

// Nine pieces are opened in order, so the menu keeps the eight most recent, piece9 first, and
// piece1 drops off. The missing file fails to open and never appears.
TEST_F(Remembered, TheFileMenuListsTheLastEightPiecesMostRecentFirst) {
    const std::string piece = test::Score(test::Part(
        "P1", test::Bar("<measure number=\"1\">", test::Attributes(2) + test::Note("C", 5, 8, 1))));
    std::vector<QString> paths;
    for (int i = 1; i <= 9; ++i)
        paths.push_back(QString::fromStdString(config.Write("piece" + std::to_string(i) + ".xml", piece)));
    // Emitting aboutToShow lets the menu fill its entries as it would when opened; only actions
    // named with the RecentPiece prefix are collected.
    const auto listed = [](Form1& window) {
        auto* file = window.findChild<QMenu*>("mnuFileItem");
        emit file->aboutToShow();
        QStringList names;
        for (QAction* action : file->actions())
            if (action->objectName().startsWith("RecentPiece")) names << action->text();
        return names;
    };
    Run({"Keyboard"}, {"Synth"}, [&](Program&, Form1& window, QtUi&) {
        EXPECT_TRUE(listed(window).isEmpty());
        for (const QString& path : paths) EXPECT_TRUE(window.OpenPiece(path));
        EXPECT_FALSE(window.OpenPiece(QString::fromStdString(config / "missing.xml")));
    });
    Run({"Keyboard"}, {"Synth"}, [&](Program& p, Form1& window, QtUi&) {
        EXPECT_EQ(listed(window), (QStringList{"&1 piece9.xml", "&2 piece8.xml", "&3 piece7.xml", "&4 piece6.xml",
                                               "&5 piece5.xml", "&6 piece4.xml", "&7 piece3.xml", "&8 piece2.xml"}));
        // RecentPiece3 is the third entry, "&3 piece7.xml", which is paths[6]. Opening it moves
        // piece7 to the front, and the others keep their order.
        window.findChild<QAction*>("RecentPiece3")->trigger();
        EXPECT_EQ(QString::fromStdString(p.files.Fitxer), paths[6]);
        EXPECT_EQ(listed(window).mid(0, 4), (QStringList{"&1 piece7.xml", "&2 piece9.xml", "&3 piece8.xml",
                                                          "&4 piece6.xml"}));
        EXPECT_TRUE(window.windowTitle().startsWith("piece7.xml")) << window.windowTitle().toStdString();
    });
}

TEST_F(Remembered, APieceOpenedAgainComesBackWhereItWasLeftAndAHostileMemoryIsIgnored) {
    const std::string piece = test::Score(test::Part(
        "P1", test::Bar("<measure number=\"1\">", test::Attributes(2) + test::Note("C", 5, 8, 1)) +
                  test::Bar("<measure number=\"2\">", test::Note("D", 5, 8, 1)) +
                  test::Bar("<measure number=\"3\">", test::Note("E", 5, 8, 1))));
    const QString first = QString::fromStdString(config.Write("first.xml", piece));
    const QString second = QString::fromStdString(config.Write("second.xml", piece));
    const std::string kept = config / "pieces";
    Run({"Keyboard"}, {"Synth"}, [&](Program& p, Form1& window, QtUi&) {
        // Piece memories are kept under the test's private folder.
        p.piecesFolder = kept;
        ASSERT_TRUE(window.OpenPiece(first));
        p.live.PlayingBar = 3;
        ASSERT_TRUE(SetLoopBars(p, "2-3"));
        p.settings.ListenTempoPercent = 75;
        p.settings.SplitNoteText = "60";
        // Switching pieces here and later reopening first brings back bar 3, loop 2-3, tempo 75
        // and split 60, so these values are kept for each piece.
        ASSERT_TRUE(window.OpenPiece(second));
        p.settings.SplitNoteText = "64";
        EXPECT_EQ(window.StatusText(), "") << "nothing remembered of a new piece";
        ASSERT_TRUE(window.OpenPiece(first));
        EXPECT_EQ(p.live.PlayingBar, 3);
        EXPECT_EQ(p.form.Text3.Text(), " 3");
        EXPECT_EQ(p.live.LoopBars.load(), PackLoopBars(2, 3));
        EXPECT_EQ(p.settings.ListenTempoPercent, 75);
        EXPECT_EQ(p.settings.SplitNoteText, "60");
        EXPECT_EQ(p.live.SplitNote.load(), 0) << "in All voices every key stays the right hand's";
        EXPECT_EQ(window.StatusText(),
                  "As you left this piece: bar 3, loop 2-3, listening tempo 75 %, split note 60");
        // A memory written by someone else, with a line the program never writes.
        test::WriteWholeFile(PieceMemoryPath(kept, second.toStdString()), "bar=2\nrm -rf /\n");
        // The memory holds a line the program never writes, so it is reported as ignored. Even its
        // bar=2 line is not applied, and the bar does not become 2.
        ASSERT_TRUE(window.OpenPiece(second));
        EXPECT_NE(window.StatusText().indexOf("ignored"), -1) << window.StatusText().toStdString();
        EXPECT_NE(p.live.PlayingBar, 2);
    });
}

// The hand mode comes back through the window's own steps: the option button, the hands' labels,
// the split keys and the piece read again all agree, and the status line says so.
TEST_F(Remembered, APieceOpenedAgainComesBackInItsHandModeAndTheWindowShowsIt) {
    // Both files hold the same two-voice piece, so only their memories tell them apart.
    const QString two = QString::fromStdString(config.Write("two.xml", test::kTwoVoicesMusicXml));
    const QString other = QString::fromStdString(config.Write("other.xml", test::kTwoVoicesMusicXml));
    Run({"Keyboard"}, {"Synth"}, [&](Program& p, Form1& window, QtUi&) {
        p.piecesFolder = config / "pieces";
        ASSERT_TRUE(window.OpenPiece(two));
        PlayTwoHandsWith(p, "1", "2");
        ASSERT_TRUE(window.OpenPiece(other));
        // Option1 on the other piece leaves the live state in one-hand mode just before two is
        // reopened, so the two-hands mode checked afterwards comes from the memory of two.
        p.form.Option1.PerformClick();
        ASSERT_FALSE(p.live.TwoHands.load());
        ASSERT_TRUE(window.OpenPiece(two));
        EXPECT_TRUE(window.findChild<QRadioButton*>("Option2")->isChecked());
        EXPECT_FALSE(window.findChild<QRadioButton*>("Option1")->isChecked());
        // The labels show 2 and 1, the voices that the status line gives the left and right hands
        // after PlayTwoHandsWith(p, "1", "2").
        EXPECT_EQ(window.findChild<QLabel*>("Label5")->text(), "2");
        EXPECT_EQ(window.findChild<QLabel*>("Label6")->text(), "1");
        EXPECT_TRUE(p.live.TwoHands.load());
        EXPECT_EQ(p.live.SplitNote.load(), LeadingNumber(p.settings.SplitNoteText)) << "the keys split too";
        EXPECT_GT(p.score.SlotCount[kLeftHand], 0) << "the left hand plays voice 2";
        EXPECT_TRUE(window.StatusText().endsWith("Left hand + Right hand (left hand voices 2, right hand voices 1)"))
            << window.StatusText().toStdString();
    });
}

}  // namespace
}  // namespace tap

// The offscreen platform is used unless the environment already names one, and it is set before
// QApplication is built, which is when the platform is chosen. The organization and application
// names are what QSettings uses when built with default arguments, inside the folder the
// Remembered fixture sets.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("tapaccordo-tests");
    QApplication::setApplicationName("player-window");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
