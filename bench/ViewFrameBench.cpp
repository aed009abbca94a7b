// The time of one frame of the music view: for the corpus's MIDI pieces with the most voices
// and the largest chords (both hands moving through the piece), and for a generated piece at
// the densest the view can meet (every slot of both hands a chord of ten notes, sixteen a bar,
// the roll full, notes sounding). Both views: the keyboard and chord roll, and the staff.
// Median and 99th percentile in microseconds, painted offscreen into an image of the given
// size. Then the time to lay out a piece of the most bars the score holds for the staff view.
//   view_frame_bench [--frames N] [--size WxH] [--png FILE]   (FILE: the staff view of the densest corpus piece)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/MusicViewPainter.h"
#include "app/window/StaffPainter.h"
#include "CorpusCopy.h"
#include "files/PieceKinds.h"
#include "program/Program.h"
#include "score/PitchCodes.h"
#include "view/MusicView.h"
#include "view/StaffPage.h"
#include "view/StaffPiece.h"
#include "view/StaffState.h"

namespace tap {
namespace {

constexpr int kBars = 400;
constexpr int kSlotsPerBar = 16;
constexpr int kChordNotes = 10;

void LoadDensePiece(ScoreModel& score) {
    score.LastBar = kBars;
    score.VoiceCount = 10;
    for (int hand = 0; hand < 2; ++hand) {
        const int slotCount = kBars * kSlotsPerBar;
        score.SlotCount[static_cast<std::size_t>(hand)] = slotCount;
        for (int kind = 0; kind < 2; ++kind)
            for (int bar = 1; bar <= kBars; ++bar) score.SetBarFirstSlot(hand, kind, bar, (bar - 1) * kSlotsPerBar + 1);
        for (int slot = 1; slot <= slotCount; ++slot) {
            std::string codes;
            std::string voices;
            const int base = (hand == kRightHand ? 60 : 30) + slot % 7;
            for (int n = 0; n < kChordNotes; ++n) {
                codes += NoteToPitchCode(base + n * 3);
                voices += "-" + std::to_string(11 + n);
            }
            score.SetSlotNotesOn(hand, slot, codes + voices);
            score.SetSlotNotesOff(hand, slot, codes);
        }
    }
}

namespace fs = std::filesystem;


int LargestChord(const ScoreModel& score) {
    std::size_t largest = 0;
    for (int hand = 0; hand < 2; ++hand)
        for (int slot = 1; slot <= score.SlotCount[static_cast<std::size_t>(hand)]; ++slot)
            largest = std::max(largest, SlotNotes(score.SlotNotesOn(hand, slot)).size());
    return static_cast<int>(largest);
}

// Wall-clock time, what the player waits for, and the thread's processor time, which a machine
// busy with other work inflates much less.
struct Figures {
    double median, p99, cpuMedian, cpuP99;
};

double ThreadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

template <typename F>
Figures Time(int frames, F&& frame) {
    std::vector<double> us, cpu;
    us.reserve(static_cast<std::size_t>(frames));
    cpu.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuUs();
        frame(i);
        cpu.push_back(ThreadCpuUs() - cpuStart);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    std::sort(cpu.begin(), cpu.end());
    const std::size_t p99 = std::min(us.size() - 1, us.size() * 99 / 100);
    return {us[us.size() / 2], us[p99], cpu[cpu.size() / 2], cpu[p99]};
}

void Print(const char* label, const Figures& f, const std::string& after = {}) {
    std::printf("  %-14s median %8.1f us   p99 %8.1f us   (processor: median %8.1f us   p99 %8.1f us)%s\n", label,
                f.median, f.p99, f.cpuMedian, f.cpuP99, after.c_str());
}

// What the window does for a frame of the staff view: the moment from the positions, the page
// turned when the hands have moved past it, the paint.
struct StaffFrames {
    const StaffPiece& piece;
    StaffArea area;
    StaffPage page;
    StaffPictures pictures;

    void Paint(QPainter& painter, const Positions& at) {
        const StaffMoment moment = MomentOf(piece, at);
        const int start = NextPageStart(piece, page, moment.currentBar);
        if (start != page.startBar || page.systems.empty()) page = LayOutStaffPage(piece, area, start);
        painter.fillRect(QRectF(area.left, area.top, area.width, area.height), Qt::white);
        PaintStaffView(painter, piece, page, moment, pictures);
    }
};

// The staff layout of a piece of every bar the score holds, sixteen four-note chords a bar in
// each hand, timed at 120 crotchets a minute: once, as when the piece opens.
void MeasureLongestLayout() {
    ScoreModel score;
    SlotTimes times;
    score.LastBar = kMaxBar;
    score.VoiceCount = 4;
    constexpr int kPerBar = 16;
    for (int hand = 0; hand < 2; ++hand) {
        const int count = std::min(kMaxBarFirstSlot, kMaxBar * kPerBar);
        score.SlotCount[static_cast<std::size_t>(hand)] = count;
        times.on[static_cast<std::size_t>(hand)].push_back(0);
        times.off[static_cast<std::size_t>(hand)].push_back(0);
        for (int bar = 1; bar <= kMaxBar; ++bar)
            for (int kind = 0; kind < 2; ++kind)
                score.SetBarFirstSlot(hand, kind, bar, std::min(count, (bar - 1) * kPerBar + 1));
        for (int slot = 1; slot <= count; ++slot) {
            std::string codes;
            const int base = (hand == kRightHand ? 64 : 40) + (slot * 5) % 12;
            for (int n = 0; n < 4; ++n) codes += NoteToPitchCode(base + n * 4);
            score.SetSlotNotesOn(hand, slot, codes + "-11-12-13-14");
            score.SetSlotNotesOff(hand, slot, codes);
            times.on[static_cast<std::size_t>(hand)].push_back((slot - 1) * 125.0);
            times.off[static_cast<std::size_t>(hand)].push_back(slot * 125.0);
        }
    }
    std::vector<double> ms, cpuMs;
    std::size_t heads = 0, systems = 0;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuUs();
        const StaffPiece piece = BuildStaffPiece(score, times, ScoreMarks{}, false);
        const StaffPage page = LayOutStaffPage(piece, {0, 0, 1600, 600}, 0);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpuMs.push_back((ThreadCpuUs() - cpuStart) / 1000);
        heads = piece.heads.size();
        systems = page.systems.size();
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    std::printf("staff layout of %d bars, %zu heads, key estimated, first page of %zu systems:\n"
                "  median %.1f ms, slowest %.1f ms (processor: median %.1f ms, slowest %.1f ms)\n",
                kMaxBar, heads, systems, ms[ms.size() / 2], ms.back(), cpuMs[cpuMs.size() / 2], cpuMs.back());
}

}  // namespace
}  // namespace tap

int main(int argc, char** argv) {
    int frames = 500;
    int width = 1600;
    int height = 900;
    std::string png;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--frames") frames = std::max(10, std::atoi(argv[++i]));
        else if (option == "--png") png = argv[++i];
        else if (option == "--size" && std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);

    using namespace tap;
    MeasureLongestLayout();
    ScoreModel score;
    LoadDensePiece(score);
    const KeyRange keys = KeyRangeOf(score);
    ViewSettings settings;
    settings.twoHands = true;
    settings.splitNote = 59;
    settings.rollColumns = std::clamp(width / 46, 8, 48);
    QImage image(width, height, QImage::Format_RGB32);
    TextCache texts;  // as the window keeps one

    auto positionsAt = [](int frame) {
        Positions at;
        at.on = {1000 + frame, 990 + frame};  // the left hand a bar behind: the roll spans both
        at.off = at.on;
        for (int n = 0; n < kChordNotes; ++n) {
            const int note = 60 + n * 3 + frame % 7;
            at.held[static_cast<std::size_t>(note / 64)] |= std::uint64_t{1} << (note % 64);
        }
        return at;
    };

    // What the window does when the hands move: build the view, then paint it.
    const Figures whole = Time(frames, [&](int frame) {
        const MusicView view = BuildMusicView(score, keys, positionsAt(frame), settings);
        QPainter painter(&image);
        PaintMusicView(painter, QRectF(0, 0, width, height), view, StatusLines(view), texts);
    });
    const MusicView still = BuildMusicView(score, keys, positionsAt(0), settings);
    const auto status = StatusLines(still);
    const Figures paintOnly = Time(frames, [&](int) {
        QPainter painter(&image);
        PaintMusicView(painter, QRectF(0, 0, width, height), still, status, texts);
    });
    std::printf("music view frame, %d x %d, %d frames\n", width, height, frames);
    std::printf("generated, %d chord columns of %d notes\n", still.rollColumns, kChordNotes);
    Print("build + paint:", whole);
    Print("paint only:", paintOnly);
    {
        const StaffPiece staff = BuildStaffPiece(score, SlotTimes{}, ScoreMarks{}, false);
        StaffFrames staffFrames{staff, StaffAreaOf(QRectF(0, 0, width, height)), {}, {}};
        const Figures figures = Time(frames, [&](int frame) {
            QPainter painter(&image);
            staffFrames.Paint(painter, positionsAt(frame));
        });
        Print("staff view:", figures);
    }

    // The corpus's MIDI pieces, each opened as the File menu does (a copy, since opening writes
    // the converted file beside it); the two with the largest chords and the most voices.
    const fs::path corpus = TAPACCORDO_CORPUS_DIR;
    if (!fs::is_directory(corpus)) {
        std::printf("no corpus at %s: its pieces are skipped\n", corpus.c_str());
        return 0;
    }
    const fs::path work = fs::temp_directory_path() / "tapaccordo-view-frame-bench";
    fs::create_directories(work);
    struct Piece {
        std::string name;
        int voices, chord;
        ScoreModel score;
        SlotTimes times;
        ScoreMarks marks;
    };
    std::vector<Piece> pieces;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (PieceKindOfPath(entry.path().string()) != PieceKind::Midi) continue;
        CorpusCopy piece(entry.path(), work);
        const Program& p = piece.program;
        if (!piece.opened || p.score.SlotCount[0] <= 0) continue;
        pieces.push_back({entry.path().filename().string(), p.score.VoiceCount, LargestChord(p.score), p.score, p.times, p.marks});
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.chord != b.chord ? a.chord > b.chord : a.voices > b.voices;
    });
    const auto mostVoices = std::max_element(pieces.begin(), pieces.end(),
                                             [](const Piece& a, const Piece& b) { return a.voices < b.voices; });
    std::vector<const Piece*> measured;
    if (!pieces.empty()) measured.push_back(&pieces.front());
    if (mostVoices != pieces.end() && &*mostVoices != &pieces.front()) measured.push_back(&*mostVoices);
    for (const Piece* piece : measured) {
        const KeyRange pieceKeys = KeyRangeOf(piece->score);
        settings.splitNote = 0;  // as opened: every voice in the right hand
        settings.twoHands = false;
        const int slotCount = std::max(1, piece->score.SlotCount[0]);
        const Figures figures = Time(frames, [&](int frame) {
            Positions at;
            at.on = {frame % slotCount, 0};
            const MusicView view = BuildMusicView(piece->score, pieceKeys, at, settings);
            QPainter painter(&image);
            PaintMusicView(painter, QRectF(0, 0, width, height), view, StatusLines(view), texts);
        });
        std::printf("%s, %d voices, chords up to %d notes\n", piece->name.c_str(), piece->voices, piece->chord);
        Print("build + paint:", figures);
        const auto opened = std::chrono::steady_clock::now();
        const StaffPiece staff = BuildStaffPiece(piece->score, piece->times, piece->marks, false);
        const double layoutMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count();
        StaffFrames staffFrames{staff, StaffAreaOf(QRectF(0, 0, width, height)), {}, {}};
        const Figures staffFigures = Time(frames, [&](int frame) {
            Positions at;
            at.on = {frame % slotCount, 0};
            at.off = at.on;
            QPainter painter(&image);
            staffFrames.Paint(painter, at);
        });
        Print("staff view:", staffFigures,
              ", layout at open " + std::to_string(layoutMs) + " ms for " + std::to_string(staff.bars.size()) + " bars");
        if (!png.empty() && piece == measured.front()) {
            Positions at;
            at.on = {std::min(slotCount, 40), 0};
            at.off = {at.on[0] - 1, 0};
            QImage picture(width, height, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            StaffFrames pictured{staff, StaffAreaOf(QRectF(0, 0, width, height)), {}, {}};
            pictured.Paint(painter, at);
            painter.end();
            picture.save(QString::fromStdString(png));
        }
    }
    return 0;
}
