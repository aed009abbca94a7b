// The time of one frame of the music view: for the corpus's MIDI pieces with the most voices
// and the largest chords (both hands moving through the piece), and for a generated piece at
// the densest the view can meet (every slot of both hands a chord of ten notes, sixteen a bar,
// the roll full, notes sounding). Median and 99th percentile in microseconds, painted
// offscreen into an image of the given size.
//   view_frame_bench [--frames N] [--size WxH]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/MusicViewPainter.h"
#include "CorpusCopy.h"
#include "files/PieceKinds.h"
#include "program/Program.h"
#include "score/PitchCodes.h"
#include "view/MusicView.h"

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

struct Figures {
    double median, p99;
};

template <typename F>
Figures Time(int frames, F&& frame) {
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame(i);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)]};
}

}  // namespace
}  // namespace tap

int main(int argc, char** argv) {
    int frames = 500;
    int width = 1600;
    int height = 500;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--frames") frames = std::max(10, std::atoi(argv[++i]));
        else if (option == "--size" && std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);

    using namespace tap;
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
    std::printf("  build + paint: median %8.1f us   p99 %8.1f us\n", whole.median, whole.p99);
    std::printf("  paint only:    median %8.1f us   p99 %8.1f us\n", paintOnly.median, paintOnly.p99);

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
    };
    std::vector<Piece> pieces;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (PieceKindOfPath(entry.path().string()) != PieceKind::Midi) continue;
        CorpusCopy piece(entry.path(), work);
        const Program& p = piece.program;
        if (!piece.opened || p.score.SlotCount[0] <= 0) continue;
        pieces.push_back({entry.path().filename().string(), p.score.VoiceCount, LargestChord(p.score), p.score});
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
        std::printf("  build + paint: median %8.1f us   p99 %8.1f us\n", figures.median, figures.p99);
    }
    return 0;
}
