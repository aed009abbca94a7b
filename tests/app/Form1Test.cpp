/*
 * Tests the Qt main window against the program's form model with GoogleTest. WindowTest builds a
 * TestProgram and opens a Form1 on it. Its tests check the layout control by control, in twips
 * turned into pixels, then the menus and Help boxes, how model changes reach the widgets and
 * widget events reach the model's handlers, and the device calls made on closing. KeysTest opens a
 * real computer keyboard device and collects what its key events send to a MIDI input handler.
 * Free tests cover twip conversion, scan codes and file filters, parameterised tests open the
 * window under each text catalogue, and main makes the application object before any test runs.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QtTest/QTest>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "CatalogueWords.h"
#include "TestProgram.h"
#include "commands/WindowCommands.h"
#include "commands/PlayerDevices.h"
#include "app/window/Form1.h"
#include "app/window/HelpMenu.h"
#include "files/DerivedFilePlaces.h"
#include "files/PieceMemory.h"
#include "app/window/KeyTranslation.h"
#include "app/window/QtUi.h"
#include "app/window/ShownText.h"
#include "play/devices/ComputerKeyboard.h"

namespace tap {
namespace {

using test::TestProgram;

// The application object lives in main, below: it must go before the toolkit's own statics.
QApplication& App() { return *qApp; }

// A caption as the person reads it: a long one may be shown on two lines.
QString Shown(const QString& text) { return QString(text).replace('\n', ' '); }

// Looks up a widget by object name and type. A missing one is reported as a non-fatal failure
// naming it, and nullptr comes back.
template <typename W>
W* Find(Form1& window, const char* name) {
    W* widget = window.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The fixture the window tests share; t supplies the program and the scripted interface whose
// messages the Help test reads.
struct WindowTest : ::testing::Test {
    QApplication& app = App();
    TestProgram t;
    Program& p = t.p;
    std::unique_ptr<Form1> window;

    // The window is built on the program, then Form_Load runs, and only then is the window shown;
    // keyboard stays null unless a test passes one.
    void Open(ComputerKeyboard* keyboard = nullptr) {
        window = std::make_unique<Form1>(p, keyboard);
        Form_Load(p);
        window->show();
    }
    void SetUp() override {}
    // Destroys the window before the program it was built on.
    void TearDown() override { window.reset(); }
};

// A twip is 1/1440 inch, so pixels = twips × dpi / 1440. Thus 15 × 96 / 1440 = 1, 9000 twips at
// 192 dpi give 1200, and 255 twips at 120 dpi give 21.25, expected as 21.
TEST(TwipsToPixels, FifteenTwipsAreOnePixelAt96DotsPerInchAndScaleWithTheScreen) {
    struct Case {
        int twips;
        double dpi;
        int pixels;
    };
    for (const Case& c : {Case{15, 96, 1}, Case{2760, 96, 184}, Case{9000, 96, 600}, Case{7440, 96, 496},
                          Case{9000, 192, 1200}, Case{7440, 144, 744}, Case{255, 120, 21}}) {
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
    }
}

// The reference layout, written out here rather than read from the model, so that a control
// placed or captioned wrongly in either is caught.
struct Expected {
    const char* name;
    const char* widgetClass;
    const char* caption;  // nullptr: not captioned
    int left, top, width, height;
    bool enabled;
};
// Lists the window's controls with left, top, width and height in twips; Command_var_hands and
// Command2 are the only ones disabled at opening.
const Expected kControls[] = {
    {"Label1", "QLabel", "Select Input Midi Device", 2760, 0, 2055, 255, true},
    {"List2", "QListWidget", nullptr, 2760, 240, 2775, 1035, true},
    {"Label2", "QLabel", "Select Output Midi Device", 5640, 0, 2055, 255, true},
    {"List3", "QListWidget", nullptr, 5640, 240, 2775, 1035, true},
    {"Check2", "QCheckBox", "Show notes and voices", 480, 1080, 2175, 255, true},
    {"Label4", "QLabel", "", 600, 1440, 7815, 255, true},
    {"Text2", "QPlainTextEdit", nullptr, 480, 1800, 7935, 1935, true},
    {"Option1", "QRadioButton", "All voices/all keyboard (default)", 600, 3840, 3495, 495, true},
    {"Label7", "QLabel", "Bar:", 4920, 4080, 375, 255, true},
    {"Text3", "QLineEdit", nullptr, 5400, 3960, 615, 375, true},
    {"CompasEnrera", "QPushButton", "<", 6120, 3960, 375, 375, true},
    {"CompasEndavant", "QPushButton", ">", 6600, 3960, 375, 375, true},
    {"Check3", "QCheckBox", "Playing all notes", 2760, 4320, 1935, 255, true},
    {"Label3", "QLabel", "Right hand:", 4440, 4680, 855, 255, true},
    {"Text1", "QLineEdit", nullptr, 5400, 4560, 3015, 405, true},
    {"Option2", "QRadioButton", "Left hand + Right hand", 600, 4680, 2175, 495, true},
    {"Command8", "QPushButton", "Change", 2640, 4800, 735, 255, true},
    {"Option3", "QRadioButton", "Split by pitch", 600, 5460, 2175, 375, true},
    {"Label5", "QLabel", "", 1200, 5160, 495, 255, true},
    {"Label6", "QLabel", "", 2160, 5160, 495, 255, true},
    {"Label9", "QLabel", "", 2760, 5160, 1455, 255, true},
    {"Label8", "QLabel", "Left hand:", 4560, 5280, 735, 255, true},
    {"Text4", "QLineEdit", nullptr, 5400, 5160, 3015, 375, true},
    {"Command_var_hands", "QPushButton", "Variable Left/Right hands", 480, 5880, 1455, 495, false},
    {"Command1", "QPushButton", "Start playing", 2160, 5880, 3015, 495, true},
    {"Command4", "QPushButton", "Go to bar ..", 5400, 5880, 2295, 495, true},
    {"Text5", "QLineEdit", nullptr, 7800, 5880, 615, 495, true},
    {"Command9", "QPushButton", "Voice balance (map)", 480, 6480, 1455, 495, true},
    {"Command2", "QPushButton", "Stop playing", 2160, 6480, 3015, 495, false},
    {"Command3", "QPushButton", "Exit", 5400, 6480, 3015, 495, true},
};

struct ExpectedMenuItem {
    const char* menu;
    const char* menuCaption;
    const char* name;
    const char* caption;
};
// Pairs each item with the menu that holds it and that menu's caption, so an item moved to another
// menu fails.
const ExpectedMenuItem kMenuItems[] = {
    {"mnuFileItem", "&File", "mnuOpenItem2", "Open Midi File"},
    {"mnuFileItem", "&File", "mnuOpenItem3", "Open MidiXML File"},
    {"mnuFileItem", "&File", "mnuOpenItem", "Open MusicXML File"},
    {"mapFileItem", "&VoiceMap", "mapLoadItem", "Load Map"},
    {"mapFileItem", "&VoiceMap", "mapSaveItem", "Save Map"},
    {"mapFileItem", "&VoiceMap", "mapSaveasItem", "Save Map As"},
    {"mapFileItem", "&VoiceMap", "mapShowItem", "Show Map"},
    {"mapFileItem", "&VoiceMap", "ShowVoices", "Show Voices"},
    {"optionsitem", "&Options", "TimeSignature", "Time signature"},
    {"optionsitem", "&Options", "NotaMinima", "Minimum note/value"},
    {"optionsitem", "&Options", "Note_Split", "Change keyboard split"},
    {"optionsitem", "&Options", "Dont_map", "Don't use voice balance when using two hands"},
};

TEST_F(WindowTest, ShowsEveryControlByNameWithItsKindCaptionStateAndPlace) {
    Open();
    const double dpi = window->screen()->logicalDotsPerInch();
    EXPECT_EQ(window->windowTitle(), "Tapaccordo 2.3");
    // The client area is 9000 × 7440 twips, which at 96 dpi is 600 × 496 pixels.
    EXPECT_EQ(window->ClientArea()->size(),
              QSize(TwipsToPixels(9000, dpi), TwipsToPixels(7440, dpi)));

    for (const Expected& e : kControls) {
        SCOPED_TRACE(e.name);
        auto* widget = window->findChild<QWidget*>(e.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), e.widgetClass);
        // Every control sits directly on the client area, so its geometry is in the client area's
        // coordinates.
        EXPECT_EQ(widget->parentWidget(), window->ClientArea());
        EXPECT_EQ(widget->geometry(), QRect(TwipsToPixels(e.left, dpi), TwipsToPixels(e.top, dpi),
                                            TwipsToPixels(e.width, dpi), TwipsToPixels(e.height, dpi)));
        EXPECT_EQ(widget->isEnabled(), e.enabled);
        if (e.caption == nullptr) continue;
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(widget)) caption = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
        // Compared through Shown, so a caption laid out on two lines still matches its one-line
        // form.
        EXPECT_EQ(Shown(caption), QString(e.caption));
    }
    // The opening state is the first option chosen, notes not shown and the bar box editable.
    EXPECT_TRUE(Find<QRadioButton>(*window, "Option1")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(*window, "Option2")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*window, "Check2")->isChecked());
    EXPECT_FALSE(Find<QLineEdit>(*window, "Text5")->isReadOnly());

    for (const ExpectedMenuItem& e : kMenuItems) {
        SCOPED_TRACE(e.name);
        auto* menu = window->findChild<QMenu*>(e.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), e.menuCaption);
        // The menu must hang from the menu bar itself, not from another menu.
        EXPECT_TRUE(window->menuBar()->actions().contains(menu->menuAction()));
        auto* item = window->findChild<QAction*>(e.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), e.caption);
        EXPECT_TRUE(menu->actions().contains(item));
        EXPECT_TRUE(item->isEnabled());
        // Only Dont_map opens checked.
        EXPECT_EQ(item->isChecked(), std::string(e.name) == "Dont_map");
    }
}

TEST_F(WindowTest, TheHelpMenuTellsTheKeysTheShortcutsTheSettingsAndTheVersion) {
    Open();
    auto& ui = t.ui;
    auto* help = window->findChild<QMenu*>("HelpMenu");
    ASSERT_NE(help, nullptr);
    // Help must come last among the menu bar's menus.
    EXPECT_EQ(window->menuBar()->actions().last(), help->menuAction()) << "Help comes last";
    const struct {
        const char* item;
        std::vector<const char*> told;
    } cases[] = {
        {"HelpKeyboard", {"Q W E", "Z X C", "Space bar: the sustain pedal"}},
        {"HelpShortcuts", {"Alt+F", "Go to bar:", "Enter or Escape"}},
        {"HelpSettings", {"tapaccordo/pieces", "tapaccordo/maps"}},
        {"HelpVersion", {FormModel::kCaption}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Cleared for each item, so only the one box that item shows is counted.
        ui.messages.clear();
        auto* action = window->findChild<QAction*>(c.item);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(help->actions().contains(action));
        action->trigger();
        ASSERT_EQ(ui.messages.size(), 1u);
        // Each listed fragment must appear somewhere in the box's text.
        for (const char* part : c.told) EXPECT_NE(ui.messages[0].find(part), std::string::npos) << part;
    }
}

TEST_F(WindowTest, OpensWithEmptyListsWhenThereAreNoDevices) {
    // Uses a program of its own with a bare scripted interface and no devices, unlike the
    // fixture's.
    test::ScriptedUi ui;
    Program bare(ui);
    Form1 lonely(bare);
    Form_Load(bare);
    lonely.show();
    EXPECT_TRUE(lonely.isVisible());
    EXPECT_EQ(Find<QListWidget>(lonely, "List2")->count(), 0);
    EXPECT_EQ(Find<QListWidget>(lonely, "List3")->count(), 0);
}

// A long device message in the status line wraps: every word stays in view at the window's
// smallest width.
TEST_F(WindowTest, ALongStatusMessageWrapsInsteadOfBeingCut) {
    Open();
    // At the smallest width the message cannot fit on one line.
    window->resize(window->minimumSize());
    const QString message =
        "The built-in synthesizer could not open a sound output: ALSA: cannot open the default device "
        "(No such file or directory); JACK: no server is running; PipeWire: no server. Notes go to the "
        "MIDI output chosen in the list instead.";
    window->ShowStatus(message);
    // Lets the pending layout run so the label has its final size.
    QApplication::processEvents();
    auto* line = Find<QLabel>(*window, "StatusLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(window->StatusText(), message);
    EXPECT_LE(line->width(), window->width());
    // The label must be at least as tall as its wrapped text needs at its width.
    EXPECT_GE(line->height(), line->heightForWidth(line->width())) << "all its lines have room";
    // More than one font line of height shows that the text really wrapped.
    EXPECT_GT(line->heightForWidth(line->width()), QFontMetrics(line->font()).height()) << "more than one line";
}

TEST_F(WindowTest, ModelChangesAppearInTheWidgets) {
    Open();
    // Every change below is made on the model only, and the checks that follow read the widgets.
    p.form.Text1.SetText("Cn4 Eb4 on");
    p.form.Command4.SetEnabled(false);
    p.form.Check3.SetValue(true);
    p.form.Option2.SetValue(true);
    p.form.List3.AddItem("Second synth");
    p.form.List3.SetListIndex(1);
    p.form.Label4.SetText("Processing file");
    p.form.Label4.SetFont(12, true);
    p.form.Dont_map.SetValue(false);

    EXPECT_EQ(Find<QLineEdit>(*window, "Text1")->text(), "Cn4 Eb4 on");
    EXPECT_FALSE(Find<QPushButton>(*window, "Command4")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>(*window, "Check3")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(*window, "Option2")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(*window, "Option1")->isChecked());
    auto* list = Find<QListWidget>(*window, "List3");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Second synth");
    EXPECT_EQ(list->currentRow(), 1);
    auto* label = Find<QLabel>(*window, "Label4");
    EXPECT_EQ(label->text(), "Processing file");
    EXPECT_TRUE(label->font().bold());
    const double dpi = window->screen()->logicalDotsPerInch();
    // 12 points are 240 twips at 20 twips a point, which is 16 pixels at 96 dpi.
    EXPECT_EQ(label->font().pixelSize(), TwipsToPixels(12 * 20, dpi));
    EXPECT_FALSE(Find<QAction>(*window, "Dont_map")->isChecked());

    // Clearing the model's list empties the widget's list too.
    p.form.List3.ClearItems();
    EXPECT_EQ(list->count(), 0);
}

TEST_F(WindowTest, TheReportBoxFollowsTextAndCaretOfTheModel) {
    Open();
    auto* box = Find<QPlainTextEdit>(*window, "Text2");
    p.form.Text2.SetText("first\r\nthird\r\n");
    EXPECT_EQ(box->toPlainText(), "first\nthird\n");  // the box shows CR LF as one line break
    // SetSelStart counts in the model's CR LF text. Position 7 is just after "first\r\n", so the
    // insert lands before "third".
    p.form.Text2.SetSelStart(7);
    p.form.Text2.InsertAtCaret("second\r\n");
    EXPECT_EQ(box->toPlainText(), "first\nsecond\nthird\n");
    EXPECT_EQ(p.form.Text2.Text(), "first\r\nsecond\r\nthird\r\n");
    p.form.Text2.AppendText("fourth");
    EXPECT_EQ(box->toPlainText(), "first\nsecond\nthird\nfourth");
    // The person puts the caret after "second": the listing goes on from there.
    QTextCursor caret = box->textCursor();
    caret.setPosition(13);
    box->setTextCursor(caret);
    // Widget position 13 is after "first\n" and "second\n". In the model each of those two line
    // breaks is two characters, so the position becomes 13 + 2 = 15.
    EXPECT_EQ(p.form.Text2.SelStart(), 15u);
    p.form.Text2.InsertAtCaret("2b\r\n");
    EXPECT_EQ(box->toPlainText(), "first\nsecond\n2b\nthird\nfourth");
    p.form.Text2.SetText("");
    EXPECT_EQ(box->toPlainText(), "");
}

TEST_F(WindowTest, EachWidgetEventReachesItsControl) {
    Open();
    std::vector<std::string> clicks;
    // Replaces every control's Click and Change with recorders of its name, so the order of events
    // can be compared at the end.
    for (Control* control : p.form.All()) {
        control->Click = [&clicks, control] { clicks.push_back(control->Name()); };
        control->Change = [&clicks, control] { clicks.push_back(control->Name() + " changed to " + control->Text()); };
    }

    Find<QPushButton>(*window, "Command4")->click();
    Find<QPushButton>(*window, "Command2")->click();  // disabled: nothing happens
    Find<QCheckBox>(*window, "Check2")->click();
    EXPECT_TRUE(p.form.Check2.Value());
    // Choosing Option2 updates both options in the model.
    Find<QRadioButton>(*window, "Option2")->click();
    EXPECT_TRUE(p.form.Option2.Value());
    EXPECT_FALSE(p.form.Option1.Value());
    // Clicking the chosen option again still records a click and leaves it checked.
    Find<QRadioButton>(*window, "Option2")->click();  // the selected option, clicked again
    EXPECT_TRUE(Find<QRadioButton>(*window, "Option2")->isChecked());
    Find<QListWidget>(*window, "List2")->setCurrentRow(0);
    EXPECT_EQ(p.form.List2.ListIndex(), 0);
    // Typing fires Change on each keystroke with the text so far, which gives "1" and then "12" in
    // the list.
    QTest::keyClicks(Find<QLineEdit>(*window, "Text5"), "12");
    EXPECT_EQ(p.form.Text5.Text(), "12");
    Find<QAction>(*window, "mnuOpenItem2")->trigger();
    Find<QAction>(*window, "Dont_map")->trigger();
    // The check mark belongs to the handler, which here leaves it as it was.
    EXPECT_TRUE(Find<QAction>(*window, "Dont_map")->isChecked());

    // The disabled Command2 is absent, and Option2 appears twice, once for each click.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Command4", "Check2", "Option2", "Option2", "List2",
                                                "Text5 changed to 1", "Text5 changed to 12", "mnuOpenItem2",
                                                "Dont_map"}));
}

TEST_F(WindowTest, ClosingTheWindowShutsDown) {
    Open();
    // An input with a do-nothing handler and an output are opened, so closing has devices to shut.
    p.midi.InOpen(0, [](void*, std::uint32_t) noexcept {}, nullptr);
    p.midi.OutOpen(0);
    // Only calls made from here on are counted, which are those of the closing alone.
    t.midiLog->ClearRecords();
    window->close();
    const auto calls = t.midiLog->Calls();
    // The closes come last, input before output.
    ASSERT_EQ(calls.size(), 20u);
    EXPECT_EQ(calls[15], "send 7F7AB0");
    EXPECT_EQ(calls[18], "close in");
    EXPECT_EQ(calls[19], "close out");
}

// The computer keyboard behind the window: what the keys deliver to the engine's side.
struct KeysTest : ::testing::Test {
    QApplication& app = App();
    test::ScriptedUi ui;
    Program p{ui};
    ComputerKeyboard* keyboard = nullptr;
    std::unique_ptr<Form1> window;
    // Guards received, since Handler appends to it and Received copies it under the same lock.
    std::mutex mutex;
    std::vector<std::uint32_t> received;

    // context is the fixture that StartListening passes in; each message is appended as it
    // arrives.
    static void Handler(void* context, std::uint32_t message) noexcept {
        auto& self = *static_cast<KeysTest*>(context);
        std::lock_guard lock(self.mutex);
        self.received.push_back(message);
    }

    void SetUp() override {
        SynthOptions silent;
        // No sound drivers are given, yet the built-in synthesizer still takes the first output
        // line, as a test below checks.
        silent.drivers = {};
        silent.soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";  // quick to read; absent is fine too
        // AddPlayerDevices yields the computer keyboard device, which is then handed to the
        // window.
        keyboard = AddPlayerDevices(p.midi, silent).keys;
        WireHandlers(p);
        window = std::make_unique<Form1>(p, keyboard);
        Form_Load(p);
        window->show();
        // Made the active window, since the key tests send their events to it and its widgets.
        QApplication::setActiveWindow(window.get());
    }
    void TearDown() override {
        // The devices close before the window goes.
        p.midi.CloseDevices();
        window.reset();
    }

    // Opens input 0, which is the computer keyboard's line, and starts it. Until a test calls
    // this, the keys keep their usual work, which the last key test relies on.
    void StartListening() {
        p.midi.InOpen(0, &Handler, this);
        p.midi.InStart();
    }
    void Key(QWidget* target, QEvent::Type type, int key, const QString& text, bool autoRepeat = false,
             std::uint64_t timestamp = 0) {
        // Sent synchronously with no modifiers. Timestamp 0 is the unknown stamp, which a case
        // below shows never counts as a repeat.
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        event.setTimestamp(timestamp);
        QApplication::sendEvent(target, &event);
    }
    // What reached the input once count messages have (a release waits a moment for a press
    // that would make it a repeat).
    std::vector<std::uint32_t> ReceivedOnce(std::size_t count) {
        // Waits up to 2 seconds, then returns everything received, so extra messages still show in
        // the comparison.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Received().size() >= count; }, 2000));
        return Received();
    }
    std::vector<std::uint32_t> Received() {
        // Lets the keyboard finish its pending work before the copy is taken.
        keyboard->WaitIdle();
        std::lock_guard lock(mutex);
        return received;
    }
};

TEST_F(KeysTest, TheComputerKeyboardAndTheBuiltInSynthesizerHoldTheFirstLines) {
    ASSERT_FALSE(p.form.List2.Items().empty());
    ASSERT_FALSE(p.form.List3.Items().empty());
    // The computer keyboard takes the first input line and the built-in synthesizer the first
    // output line.
    EXPECT_EQ(p.form.List2.Items()[0], "Computer keyboard");
    EXPECT_EQ(p.form.List3.Items()[0], "Built-in synthesizer");
}

TEST_F(KeysTest, WhilePlayingKeysPlayInsteadOfPressingTheFocusedButton) {
    int stops = 0;
    p.form.Command3.Click = [&] { ++stops; };
    auto* exit = Find<QPushButton>(*window, "Command3");
    exit->setFocus();
    StartListening();
    // The space press and release frame the Q strike, while the repeat-flagged press and release
    // of Q add nothing. So four messages arrive: the space press, note 65 on at 100, note 65 off,
    // and the space release.
    Key(exit, QEvent::KeyPress, Qt::Key_Space, " ");
    Key(exit, QEvent::KeyPress, Qt::Key_Q, "q");
    Key(exit, QEvent::KeyPress, Qt::Key_Q, "q", true);
    Key(exit, QEvent::KeyRelease, Qt::Key_Q, "q", true);
    Key(exit, QEvent::KeyRelease, Qt::Key_Q, "q");
    Key(exit, QEvent::KeyRelease, Qt::Key_Space, " ");
    EXPECT_EQ(ReceivedOnce(4), (std::vector<std::uint32_t>{0x7F40B0, PackShort(0x90, 65, 100), PackShort(0x80, 65, 0),
                                                          0x0040B0}));
    // The focused Exit button's Click never ran.
    EXPECT_EQ(stops, 0);
}

// A held key repeats without the auto-repeat flag on some systems: as a release and a press
// with one time stamp, or as presses alone. However long it is held, it strikes once.
TEST_F(KeysTest, AKeyHeldDownStrikesOnceWhateverTheRepeatFlagSays) {
    // Q and W play notes 65 and 66, struck at velocity 100 and released with 0.
    const std::uint32_t qOn = PackShort(0x90, 65, 100), qOff = PackShort(0x80, 65, 0);
    const std::uint32_t wOn = PackShort(0x90, 66, 100), wOff = PackShort(0x80, 66, 0);
    struct Event {
        bool press;
        int key;
        std::uint64_t timestamp;
    };
    // A release followed by a press with the same time stamp, 600 or 633, counts as a repeat, and
    // so does a fresh press of a held key. Different stamps (200, then 300) make two strikes, as
    // does another key at the same stamp.
    const struct {
        const char* name;
        std::vector<Event> events;
        std::vector<std::uint32_t> sent;
    } cases[] = {
        {"repeats as release and press pairs",
         {{true, Qt::Key_Q, 100}, {false, Qt::Key_Q, 600}, {true, Qt::Key_Q, 600}, {false, Qt::Key_Q, 633},
          {true, Qt::Key_Q, 633}, {false, Qt::Key_Q, 2100}},
         {qOn, qOff}},
        {"repeats as presses alone", {{true, Qt::Key_Q, 100}, {true, Qt::Key_Q, 600}, {true, Qt::Key_Q, 633},
                                      {false, Qt::Key_Q, 2100}}, {qOn, qOff}},
        {"struck twice", {{true, Qt::Key_Q, 100}, {false, Qt::Key_Q, 200}, {true, Qt::Key_Q, 300},
                          {false, Qt::Key_Q, 400}}, {qOn, qOff, qOn, qOff}},
        {"unknown time stamps are never a repeat", {{true, Qt::Key_Q, 0}, {false, Qt::Key_Q, 0},
                                                     {true, Qt::Key_Q, 0}, {false, Qt::Key_Q, 0}},
         {qOn, qOff, qOn, qOff}},
        {"another key at the release's time stamp", {{true, Qt::Key_Q, 100}, {false, Qt::Key_Q, 200},
                                                      {true, Qt::Key_W, 200}, {false, Qt::Key_W, 300}},
         {qOn, qOff, wOn, wOff}},
    };
    StartListening();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(mutex);
            // Cleared under the lock, since Handler may be appending.
            received.clear();
        }
        for (const Event& e : c.events) {
            const QString text = e.key == Qt::Key_Q ? "q" : "w";
            Key(window.get(), e.press ? QEvent::KeyPress : QEvent::KeyRelease, e.key, text, false, e.timestamp);
        }
        // Each case waits for its own count of messages.
        EXPECT_EQ(ReceivedOnce(c.sent.size()), c.sent);
    }
}

TEST_F(KeysTest, TypingIntoTheBarBoxTypesAndDoesNotPlay) {
    p.form.Text5.Change = nullptr;  // a jump would stop playing; here the keys alone are watched
    auto* bar = Find<QLineEdit>(*window, "Text5");
    bar->setFocus();
    // The bar box must have the focus for the typed key to reach it.
    ASSERT_EQ(QApplication::focusWidget(), bar);
    StartListening();
    QTest::keyClicks(bar, "3");
    EXPECT_EQ(bar->text(), "3");
    // Nothing reached the input; the digit went to the box only.
    EXPECT_TRUE(Received().empty());
}

TEST_F(KeysTest, WhenNotPlayingKeysKeepTheirUsualWork) {
    int exits = 0;
    p.form.Command3.Click = [&] { ++exits; };
    auto* exit = Find<QPushButton>(*window, "Command3");
    exit->setFocus();
    // Without StartListening, the space bar presses the focused button.
    QTest::keyClick(exit, Qt::Key_Space);
    EXPECT_EQ(exits, 1);
}

TEST(PcKeyOfScanCode, NamesTheKeyAtEachPlaceOfTheFourRowsAndTheSpaceBar) {
    // X11 key codes as a US keyboard sends them; other layouts send the same codes.
    struct Case {
        unsigned code;
        char key;
    };
    // Keys that play no note (Escape, Tab, Return, grave) and code 0 give 0.
    for (const Case& c : {Case{10, '1'}, Case{21, '='}, Case{24, 'q'}, Case{35, ']'}, Case{38, 'a'}, Case{48, '\''},
                          Case{52, 'z'}, Case{61, '/'}, Case{65, ' '}, Case{9, 0} /* Escape */, Case{23, 0} /* Tab */,
                          Case{36, 0} /* Return */, Case{49, 0} /* grave */, Case{0, 0}}) {
        EXPECT_EQ(PcKeyOfScanCode(c.code), c.key) << c.code;
    }
}

TEST(QtFileFilter, GivesTheToolkitsFormForEachFilterTheCommandsUse) {
    struct Case {
        const char* given;
        const char* expected;
    };
    // A bare pattern becomes its own label with lower- and upper-case patterns, and a label
    // followed by a pattern puts the patterns in brackets. "|"-separated label and pattern pairs
    // are joined with ";;", and an empty filter stays empty.
    for (const Case& c : {Case{"*.mid", "*.mid (*.mid *.MID)"}, Case{"*.xml", "*.xml (*.xml *.XML)"},
                          Case{"Metafiles *.map", "Metafiles (*.map *.MAP)"},
                          Case{"Pieces|*.mid;*.midi|All|*", "Pieces (*.mid *.MID *.midi *.MIDI);;All (*)"},
                          Case{"", ""}}) {
        EXPECT_EQ(QtFileFilter(c.given), QString(c.expected)) << c.given;
    }
}

// The window in each language: the C locale shows every text as written, byte for byte; an
// English one the readers' Catalan messages in English; a Catalan one every text in Catalan.
struct WindowLanguageCase {
    const char* language;  // the catalogue; "" for the C locale
    const char* startButton;
    const char* helpMenu;
    std::string status;  // of kStatus
    std::string report;  // of kReport
};

const std::string kStatus =
    "As you left this piece: bar 3, Left hand + Right hand (left hand voices 2, right hand voices 1)";
// Its lines are joined with CR LF, which the report box shows as LF.
const std::string kReport = "Més de 89 veus pot portar problemes\r\nNo. of voices:2\r\nVoice 7 does not exist";

class WindowInLanguage : public WindowTest, public ::testing::WithParamInterface<WindowLanguageCase> {
protected:
    // The catalogue is reset to the C locale after the window is gone, so later tests see texts as
    // written.
    void TearDown() override {
        WindowTest::TearDown();
        InstallTextCatalogue("");
    }
};

TEST_P(WindowInLanguage, CaptionsMenusStatusAndReportReadInIt) {
    const WindowLanguageCase& c = GetParam();
    // Installing succeeds for a named catalogue; the C locale case passes "" and expects false.
    EXPECT_EQ(InstallTextCatalogue(c.language), std::string(c.language) != "");
    Open();
    EXPECT_EQ(Shown(Find<QPushButton>(*window, "Command1")->text()), QString::fromUtf8(c.startButton));
    EXPECT_EQ(Find<QMenu>(*window, "HelpMenu")->title(), QString::fromUtf8(c.helpMenu));
    // The status goes through TellStatus, so any translation of it is the program's own.
    TellStatus(p, kStatus);
    EXPECT_EQ(window->StatusText().toStdString(), c.status);
    p.form.Text2.SetText(kReport);
    EXPECT_EQ(Find<QPlainTextEdit>(*window, "Text2")->toPlainText().toStdString(), c.report);
}

// The C locale case is named "C", since a test parameter name cannot be empty.
INSTANTIATE_TEST_SUITE_P(
    Languages, WindowInLanguage,
    ::testing::Values(
        WindowLanguageCase{"", "Start playing", "&Help", kStatus,
                           "Més de 89 veus pot portar problemes\nNo. of voices:2\nVoice 7 does not exist"},
        WindowLanguageCase{"en", "Start playing", "&Help", kStatus,
                           "More than 89 voices may bring problems\nNo. of voices:2\nVoice 7 does not exist"},
        WindowLanguageCase{"ca", "Comença a tocar", "A&juda",
                           "Com vas deixar aquesta peça: compàs 3, Mà esquerra + mà dreta (veus de la mà esquerra 2, "
                           "veus de la mà dreta 1)",
                           "Més de 89 veus pot portar problemes\nNombre de veus:2\nLa veu 7 no existeix"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.language).empty() ? std::string("C") : std::string(caseInfo.param.language); });

// Every caption, menu, item, tip, Help box and the report of the window just opened, in each language, holds
// no word only the catalogue's sources use: a text the window shows without its entry is found.
class WindowWordsLeft : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        WindowTest::TearDown();
        InstallTextCatalogue("");
    }
};

TEST_P(WindowWordsLeft, NoTextHoldsAWordOnlyTheCataloguesSourcesUse) {
    // These are the words that only this catalogue's sources use; an empty set would let the test
    // find nothing, hence the assert.
    const std::set<std::string> foreign = test::WordsOnlyTheSourcesUse(GetParam());
    ASSERT_FALSE(foreign.empty()) << GetParam();
    ASSERT_TRUE(InstallTextCatalogue(GetParam()));
    Open();
    // Collects the title, then for every child widget its tip and whichever of button text, label
    // text, report text, or menu title and items it has.
    std::vector<std::pair<QString, QString>> shown{{"window title", window->windowTitle()}};
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        shown.emplace_back(name + " tip", widget->toolTip());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) shown.emplace_back(name, button->text());
        if (auto* label = qobject_cast<QLabel*>(widget)) shown.emplace_back(name, label->text());
        if (auto* report = qobject_cast<QPlainTextEdit*>(widget)) shown.emplace_back(name, report->toPlainText());
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            shown.emplace_back(name, menu->title());
            for (QAction* action : menu->actions()) {
                shown.emplace_back(name + " item", action->text());
                shown.emplace_back(name + " item tip", action->toolTip());
            }
        }
    }
    // What the Help menu's items show in their boxes, the version as the program's main sets it;
    // the folders they name are data.
    const QString version = QCoreApplication::applicationVersion();
    // The Help boxes read the version from the application object, so it is set here and put back
    // afterwards.
    QCoreApplication::setApplicationVersion("2.3");
    for (const std::string& help : {KeyboardMapHelp(), ShortcutsHelp(), SettingsPlacesHelp(), VersionHelp()})
        shown.emplace_back("help", InPersonsLanguage(help));
    QCoreApplication::setApplicationVersion(version);
    // Words of the settings file and the user folders are allowed, since the Help boxes show those
    // paths.
    std::set<std::string> folders;
    for (const std::string& folder :
         {QSettings().fileName().toStdString(), UserPiecesFolder(), UserMapsFolder(), UserCacheFolder()})
        for (std::string& word : test::LowerCaseWords(folder)) folders.insert(std::move(word));
    // Guards against a window whose children were not found, which would otherwise pass with
    // nothing checked.
    ASSERT_GT(shown.size(), 20u) << "the window's controls were not found";
    for (const auto& [where, text] : shown)
        EXPECT_EQ(test::WordsLeft(text.toStdString(), foreign, folders), "") << where.toStdString() << ": "
                                                                              << text.toStdString();
}

// Runs for the Catalan and English catalogues only; the C locale shows texts as written.
INSTANTIATE_TEST_SUITE_P(Languages, WindowWordsLeft, ::testing::Values("ca", "en"),
                         [](const auto& caseInfo) { return std::string(caseInfo.param); });

}  // namespace
}  // namespace tap

// The toolkit wants its application object made first and gone before the process ends.
int main(int argc, char** argv) {
    // When no platform is named, the offscreen one is used, so the window tests need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until RUN_ALL_TESTS returns, and App() reaches it through qApp.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
