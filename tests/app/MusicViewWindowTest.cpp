// The music view as the window paints it: the colours at the keys of known chords, the split
// marker, the roll, and the view following taps given through the virtual input.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <string>
#include <vector>

#include "KeyMessages.h"
#include "ScoreDumps.h"
#include "TestProgram.h"
#include "app/window/Form1.h"
#include "app/window/MusicViewPainter.h"
#include "app/window/MusicViewWidget.h"
#include "commands/Readouts.h"
#include "commands/PlayCommands.h"
#include "commands/PracticeCommands.h"
#include "commands/WindowCommands.h"
#include "view/StaffDescription.h"

namespace tap {
namespace {

// Right hand: C4+E4 and G4 in bar 1, nothing in bar 2, F#4 Bb4 C5 D5 in bar 3. Left hand: C3,
// D3, F##2, one a bar.
constexpr std::string_view kPiece = R"(LastBar 3
VoiceCount 4
SlotCount 0 3
SlotCount 1 3
Bar 0 0 1 1
Bar 0 1 1 1
Bar 0 0 2 3
Bar 0 1 2 3
Bar 0 0 3 3
Bar 0 1 3 3
Bar 1 0 1 1
Bar 1 1 1 1
Bar 1 0 2 2
Bar 1 1 2 2
Bar 1 0 3 3
Bar 1 1 3 3
On 0 1 [Cn4En4-11-12]
Off 0 1 [Cn4En4]
On 0 2 [Gn4-13]
Off 0 2 [Gn4]
On 0 3 [F#4Bb4Cn5Dn5-11-11-11-11]
Off 0 3 [F#4Bb4Cn5Dn5]
On 1 1 [Cn3-14]
Off 1 1 [Cn3]
On 1 2 [Dn3-14]
Off 1 2 [Dn3]
On 1 3 [Fx2-14]
Off 1 3 [Fx2]
)";

constexpr std::uint32_t Press(int key) { return test::On(key, 100); }
constexpr std::uint32_t Release(int key) { return test::Off(key); }
constexpr int kRight = 80;  // above the split note 64
constexpr int kLeft = 30;

const QColor kRight_ = QColor::fromRgb(kRightHandColour);
const QColor kLeft_ = QColor::fromRgb(kLeftHandColour);
const QColor kSounding = QColor::fromRgb(kSoundingColour);
const QColor kWhite = QColor::fromRgb(kWhiteKeyColour);
const QColor kBlack = QColor::fromRgb(kBlackKeyColour);

struct Shot {
    QImage image;
    MusicView view;
    MusicViewLayout layout;
    std::vector<std::string> status;

    QColor At(QPointF point) const { return image.pixelColor(point.toPoint()); }
    // The body of a key, clear of the black keys, the sounding band and the hand's letter.
    QColor Key(int note) const {
        const QRectF key = KeyRect(layout, view, note);
        return At({key.center().x(), key.top() + key.height() * (IsBlackKey(note) ? 0.45 : 0.3)});
    }
    QColor Band(int note) const { return At(SoundingBand(layout, view, note).center()); }
};

class MusicViewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadScoreDump(kPiece, p.score));
        WireHandlers(p);
        window = std::make_unique<Form1>(p);
        Form_Load(p);
        p.form.List2.SetListIndex(0);
        p.form.List3.SetListIndex(0);
        window->resize(900, 800);
        window->MusicView()->SetKind(ViewKind::Roll);  // the roll's tests; the staff's say so
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override { window.reset(); }

    void TwoHands(double split) {
        p.live.SplitNote = split;
        p.live.TwoHands = true;
    }

    void Play(const std::vector<std::uint32_t>& messages) {
        t.midiLog->Deliver(messages);
        DrainReadouts(p);
    }

    Shot Take() {
        MusicViewWidget& widget = *window->MusicView();
        widget.Refresh();
        Shot shot;
        shot.image = widget.grab().toImage();
        shot.view = widget.View();
        shot.status = widget.Status();
        // Grabbing paints at the screen's pixel ratio; the offscreen screen has one.
        const auto rows = WrapStatus(shot.status, StatusFont(widget.font()), widget.ViewArea().width() - 12.0);
        shot.layout = LayOutMusicView(QRectF(widget.ViewArea()), shot.view, static_cast<int>(rows.size()));
        return shot;
    }

    test::TestProgram t;
    Program& p = t.p;
    std::unique_ptr<Form1> window;
};

TEST_F(MusicViewWindow, TheViewTakesTheRoomBelowTheClassicAreaWhichKeepsItsSize) {
    const QRect area = window->MusicView()->ViewArea();
    EXPECT_EQ(area.top(), window->ClientArea()->height());
    EXPECT_EQ(area.width(), window->centralWidget()->width());
    EXPECT_GT(area.height(), 150);
    EXPECT_EQ(window->ClientArea()->width(), window->centralWidget()->minimumWidth());
    // The smallest window still has room below for the staff's current bar.
    window->MusicView()->SetKind(ViewKind::Staff);
    window->resize(window->minimumSize());
    QApplication::processEvents();
    const QRect smallest = window->MusicView()->ViewArea();
    EXPECT_EQ(smallest.top(), window->ClientArea()->height());
    EXPECT_GE(smallest.height(), 150);
    Command1_Click(p);
    window->MusicView()->Refresh();
    const StaffView& staff = window->MusicView()->Staff();
    ASSERT_FALSE(staff.page.systems.empty());
    EXPECT_TRUE(staff.page.Shows(staff.moment.currentBar));
    EXPECT_LE(staff.page.BassTop(staff.page.systems.front()) + 4 * staff.page.space, smallest.bottom());
}

// The keyboard gives way so the chord roll keeps its room, from the window's smallest size up;
// the keyboard itself keeps a usable height wherever there is room for it.
TEST(MusicViewLayout, TheRollKeepsItsRoomAtEverySize) {
    struct Case {
        double height;
        int statusRows;
        bool keyboard;
    };
    for (const Case& c : {Case{150, 3, false}, Case{150, 5, false}, Case{185, 3, true}, Case{205, 4, true}, Case{230, 6, true},
                          Case{330, 4, true}, Case{700, 3, true}}) {
        const QRectF area(0, 500, 1000, c.height);
        const MusicViewLayout layout = LayOutMusicView(area, MusicView{}, c.statusRows);
        EXPECT_GE(layout.roll.height(), kFewestRollPixels - 0.01) << c.height << " " << c.statusRows;
        EXPECT_LE(layout.roll.bottom(), area.bottom() + 0.01) << c.height;
        EXPECT_GE(layout.roll.top(), layout.keyboard.bottom()) << c.height;
        EXPECT_GE(layout.keyboard.top(), layout.status.bottom()) << c.height;
        EXPECT_EQ(layout.keyboard.height() >= kFewestKeyboardPixels, c.keyboard) << c.height << " " << c.statusRows;
    }
}

TEST_F(MusicViewWindow, TheRollIsPaintedAtTheSmallestSizesToo) {
    TwoHands(64);
    Command1_Click(p);
    for (const QSize size : {QSize(1000, 700), window->minimumSize()}) {
        window->resize(size);
        QApplication::processEvents();
        const Shot shot = Take();
        SCOPED_TRACE(size.height());
        EXPECT_GE(shot.layout.roll.height(), kFewestRollPixels - 0.01);
        // The right hand's next chord: a right-hand cell in the roll.
        const QColor cell = shot.At(RollCell(shot.layout, shot.view, kRightHand, 0).topLeft() + QPointF(4, 4));
        EXPECT_GT(cell.blue(), cell.red());
    }
}

// Every move of the hands reaches the staff on the next look at the positions, with no tap:
// a jump, the bar buttons, Stop.
TEST_F(MusicViewWindow, TheStaffShowsJumpsAndStopAtOnce) {
    window->MusicView()->SetKind(ViewKind::Staff);
    TwoHands(64);
    MusicViewWidget& widget = *window->MusicView();
    auto nextBars = [&] {
        widget.Refresh();
        const StaffView& staff = widget.Staff();
        std::array<int, 2> bars{-1, -1};
        for (int hand = 0; hand < 2; ++hand) {
            const int chord = staff.moment.nextChord[static_cast<std::size_t>(hand)];
            if (chord >= 0) bars[static_cast<std::size_t>(hand)] = staff.piece.bars[static_cast<std::size_t>(staff.piece.chords[static_cast<std::size_t>(chord)].barIndex)].bar;
        }
        EXPECT_TRUE(staff.page.Shows(staff.moment.currentBar));
        return bars;
    };
    Command1_Click(p);
    EXPECT_EQ(nextBars(), (std::array<int, 2>{1, 1}));
    t.ui.inputAnswers.push_back(std::string("3"));
    GoToBar(p);
    EXPECT_EQ(nextBars(), (std::array<int, 2>{3, 3}));
    GoToPreviousBar(p);  // bar 2 has no right-hand chord: the right hand's next is in bar 3
    EXPECT_EQ(nextBars(), (std::array<int, 2>{3, 2}));
    Play({Press(kLeft), Release(kLeft)});
    EXPECT_EQ(nextBars(), (std::array<int, 2>{3, 3}));
    StopPlaying(p);
    const std::array<int, 2> stopped = nextBars();
    Command1_Click(p);
    EXPECT_EQ(nextBars(), (std::array<int, 2>{1, 1})) << "after Stop at " << stopped[0];
}

// The display beside "<" ">" names the bar of the next chord the player strikes, as the status
// lines do, not the bar the right hand entered last (the engine's Text3).
TEST_F(MusicViewWindow, TheBarDisplayAgreesWithTheStatusLines) {
    TwoHands(64);
    Command1_Click(p);
    auto* display = window->findChild<QLineEdit*>("Text3");
    ASSERT_NE(display, nullptr);
    struct Step {
        std::vector<std::uint32_t> taps;
        const char* shown;
        const char* text3;       // the engine's readout meanwhile
        const char* leftStatus;  // the left hand's status line begins so
    };
    const Step steps[] = {
        {{Press(kRight), Release(kRight)}, " 1", " 1", "Left hand: bar 1,"},
        {{Press(kRight), Release(kRight)}, " 1", " 1", "Left hand: bar 1,"},
        {{Press(kLeft), Release(kLeft)}, " 2", " 1", "Left hand: bar 2,"},
        {{Press(kLeft), Release(kLeft)}, " 3", " 1", "Left hand: bar 3,"},
    };
    for (const Step& step : steps) {
        Play(step.taps);
        window->MusicView()->Refresh();
        EXPECT_EQ(display->text().toStdString(), step.shown) << step.leftStatus;
        EXPECT_EQ(p.form.Text3.Text(), step.text3) << step.leftStatus;
        ASSERT_GE(window->MusicView()->Status().size(), 2U);
        EXPECT_EQ(window->MusicView()->Status()[1].rfind(step.leftStatus, 0), 0U) << window->MusicView()->Status()[1];
    }
    // A jump shows its bar at once, once the handler is done.
    t.ui.inputAnswers.push_back(std::string("2"));
    GoToBar(p);
    QApplication::processEvents();
    EXPECT_EQ(display->text().toStdString(), " 2");
}

// Once a hand has struck the loop's last chord, the staff, the status lines and the bar display
// all show the loop's first chord as its next, before the tap that wraps.
TEST_F(MusicViewWindow, BeforeALoopWrapsEveryPartShowsTheLoopsFirstChord) {
    window->MusicView()->SetKind(ViewKind::Staff);
    TwoHands(64);
    ASSERT_TRUE(SetLoopBars(p, "1-1"));
    Command1_Click(p);
    auto* display = window->findChild<QLineEdit*>("Text3");
    ASSERT_NE(display, nullptr);
    MusicViewWidget& widget = *window->MusicView();
    struct Step {
        std::vector<std::uint32_t> taps;
        const char* rightStatus;  // the right hand's status line begins so
        int rightNextSlot;        // on the staff
    };
    const Step steps[] = {
        {{Press(kRight), Release(kRight)}, "Right hand: bar 1, chord 2 of 2", 2},
        {{Press(kRight), Release(kRight)}, "Right hand: bar 1, chord 1 of 2", 1},
        {{Press(kLeft), Release(kLeft)}, "Right hand: bar 1, chord 1 of 2", 1},
        {{Press(kRight), Release(kRight)}, "Right hand: bar 1, chord 2 of 2", 2},
    };
    for (const Step& step : steps) {
        Play(step.taps);
        widget.Refresh();
        QApplication::processEvents();
        ASSERT_FALSE(widget.Status().empty());
        EXPECT_EQ(widget.Status()[0].rfind(step.rightStatus, 0), 0U) << widget.Status()[0];
        const StaffView& staff = widget.Staff();
        const int chord = staff.moment.nextChord[kRightHand];
        ASSERT_GE(chord, 0) << step.rightStatus;
        EXPECT_EQ(staff.piece.chords[static_cast<std::size_t>(chord)].slot, step.rightNextSlot) << step.rightStatus;
        EXPECT_TRUE(staff.page.Shows(staff.moment.currentBar)) << step.rightStatus;
        EXPECT_EQ(display->text().toStdString(), " 1") << step.rightStatus;
    }
}

// With the program playing a hand, the window's staff marks that hand as the program's.
TEST_F(MusicViewWindow, TheStaffMarksTheHandTheProgramPlays) {
    window->MusicView()->SetKind(ViewKind::Staff);
    TwoHands(64);
    for (int program : {-1, kLeftHand, kRightHand}) {
        p.live.AccompaniedHand.store(program);
        Command1_Click(p);
        window->MusicView()->Refresh();
        const StaffView& staff = window->MusicView()->Staff();
        EXPECT_EQ(staff.moment.programHand, program);
        const std::vector<std::string> lines = DescribeStaff(staff.piece, staff.page, staff.moment);
        for (int hand : {kRightHand, kLeftHand}) {
            const std::string next = std::string(" ") + (hand == kRightHand ? "R" : "L") + " next ";
            const bool any = std::any_of(lines.begin(), lines.end(),
                                         [&](const std::string& l) { return l.find(next) != std::string::npos; });
            EXPECT_EQ(any, hand != program) << "program " << program << ", hand " << hand;
        }
        StopPlaying(p);
    }
}

TEST_F(MusicViewWindow, KeysShowEachHandsNextChordTheSoundingNotesAndTheSplit) {
    struct Case {
        const char* what;
        bool twoHands;
        std::vector<std::uint32_t> taps;
        std::vector<std::pair<int, QColor>> keys;     // key body colours
        std::vector<std::pair<int, QColor>> bands;    // sounding band colours
    };
    const Case cases[] = {
        {"right-hand chord, one hand", false, {}, {{60, kRight_}, {64, kRight_}, {62, kWhite}, {61, kBlack}}, {{60, kRight_}}},
        {"both hands", true, {Press(kRight), Release(kRight)}, {{67, kRight_}, {48, kLeft_}, {60, kWhite}, {50, kWhite}}, {}},
        {"a held note", true, {Press(kRight), Press(kLeft)}, {{67, kRight_}, {50, kLeft_}}, {{60, kSounding}, {64, kSounding}, {48, kSounding}, {67, kRight_}}},
        {"released again", true, {Press(kRight), Release(kRight)}, {}, {{60, kWhite}, {64, kWhite}}},
        {"black keys of a chord", true, {Press(kRight), Release(kRight), Press(kRight), Release(kRight)},
         {{66, kRight_}, {70, kRight_}, {72, kRight_}, {74, kRight_}, {68, kBlack}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Command2_Click(p);
        if (c.twoHands) {
            TwoHands(64);
        } else {
            p.live.SplitNote = 0;
            p.live.TwoHands = false;
        }
        Command1_Click(p);
        ASSERT_TRUE(p.form.Command2.Enabled());
        Play(c.taps);
        const Shot shot = Take();
        for (const auto& [note, colour] : c.keys) EXPECT_EQ(shot.Key(note), colour) << "key " << note;
        for (const auto& [note, colour] : c.bands) EXPECT_EQ(shot.Band(note), colour) << "band of " << note;
        const bool split = c.twoHands;
        EXPECT_EQ(shot.view.splitNote, split ? 64 : -1);
        if (split) {
            EXPECT_EQ(shot.At(SplitMarkerPoint(shot.layout, shot.view)), QColor::fromRgb(kSplitColour));
        }
    }
}

TEST_F(MusicViewWindow, AtTheEndOfThePieceTheHandShowsTheEndAndFurtherTapsChangeNothing) {
    TwoHands(64);
    Command1_Click(p);
    for (int i = 0; i < 3; ++i) Play({Press(kRight), Release(kRight)});
    const Shot ended = Take();
    for (int note : {66, 70, 72, 74}) EXPECT_NE(ended.Key(note), kRight_) << note;
    EXPECT_EQ(ended.Key(48), kLeft_);  // the left hand has not moved
    ASSERT_FALSE(ended.status.empty());
    EXPECT_EQ(ended.status[0].rfind("Right hand: End of the piece", 0), 0u) << ended.status[0];

    Play({Press(kRight), Release(kRight), Press(kRight), Release(kRight)});
    const Shot further = Take();
    EXPECT_EQ(further.image, ended.image);
}

TEST_F(MusicViewWindow, TheRollFollowsTheTapsAndLeavesTheBarWithoutARightHandChordEmpty) {
    TwoHands(64);
    Command1_Click(p);
    Play({Press(kRight), Release(kRight), Press(kLeft), Release(kLeft)});
    const Shot shot = Take();
    // Bar 1 has two columns, bar 2 one (left hand only), bar 3 one.
    ASSERT_EQ(shot.view.roll.size(), 3u);
    const QColor emptyRight = shot.At(RollCell(shot.layout, shot.view, kRightHand, 2).center());
    const QColor leftThere = shot.At(RollCell(shot.layout, shot.view, kLeftHand, 2).topLeft() + QPointF(4, 4));
    const QColor rightChord = shot.At(RollCell(shot.layout, shot.view, kRightHand, 3).topLeft() + QPointF(4, 4));
    EXPECT_NE(emptyRight, rightChord);
    EXPECT_EQ(rightChord.blue() > rightChord.red(), true);  // a right-hand cell
    EXPECT_EQ(leftThere.red() > leftThere.blue(), true);    // a left-hand cell
    // Each hand's cursor: the right hand's second chord, the left hand's second bar.
    EXPECT_EQ(shot.view.cursorColumn[kRightHand], 1);
    EXPECT_EQ(shot.view.cursorColumn[kLeftHand], 2);
    EXPECT_EQ(shot.At(RollCell(shot.layout, shot.view, kRightHand, 1).topLeft() + QPointF(-1, 10)), kRight_);
    EXPECT_EQ(shot.status[0], "Right hand: bar 1, chord 2 of 2; next: G4");
    EXPECT_EQ(shot.status[1], "Left hand: bar 2, chord 1 of 1; next: D3");
}

}  // namespace
}  // namespace tap

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
