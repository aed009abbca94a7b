// tapaccordo-cli view PIECE ...: paints the staff view or the keyboard and chord roll, as the
// window shows it after the given taps, into a PNG file without a screen; or says what the
// staff view draws, one line per element.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "CliArgs.h"
#include "CliCommands.h"
#include "CliOutputFile.h"
#include "CliPiece.h"
#include "CliTaps.h"
#include "CliUi.h"
#include "CliVoiceOptions.h"
#include "commands/Readouts.h"
#include "commands/PlayCommands.h"
#include "commands/WindowCommands.h"
#include "play/devices/VirtualMidi.h"
#include "score/NumberText.h"

#ifdef TAPACCORDO_CLI_VIEW
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/window/MusicViewPainter.h"
#include "app/window/MusicViewWidget.h"
#include "app/window/ShownText.h"
#include "app/window/StaffPainter.h"
#include "view/StaffDescription.h"
#include "view/ViewSpelling.h"
#endif

namespace tap::cli {

// Printed after any option error, when RunView returns 2.
const std::string kViewUsage =
    "view PIECE [--bar B] [--taps FILE] [--two-hands SPLIT] [--accompany left|right] [--staff|--roll] [--describe] [--png OUT.png] [--size WxH] "
    "[--right V] [--left V] ...   paint the staff view (or with --roll the keyboard and chord roll) after the taps of "
    "FILE (played from bar B, or from the start) into a PNG picture; --describe prints what the staff view draws, one "
    "line per element; --accompany shows the program playing that hand beside the taps; the hand and import options "
    "are those of play";

namespace {

// Holds the command line before anything is loaded; each string stays empty when its option is
// absent, and the picture defaults to 900 by 420 pixels.
struct ViewOptions {
    std::string piece;
    std::string bar;
    std::string taps;
    std::string splitNote;
    std::string png;
    bool roll = false;
    bool describe = false;
    int accompaniedHand = -1;  // the hand the program plays; -1: none
    int width = 900;
    int height = 420;
    VoiceOptions voices;
};

// Accepts decimal 'WxH' with a lowercase x, each side 100 to 8000: '1200x600' passes, while
// '1200X600', '1200x' and '50x50' do not.
bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto w = std::from_chars(text.data(), text.data() + x, width);
    const auto h = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
    return w.ec == std::errc() && w.ptr == text.data() + x && h.ec == std::errc() &&
           h.ptr == text.data() + text.size() && width >= 100 && height >= 100 && width <= 8000 && height <= 8000;
}

// False, with error saying why, for a wrong command line.
bool ParseOptions(const Args& args, ViewOptions& options, std::string& error) {
    std::size_t positional = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Hand and import options are tried first on each word; TakeVoiceOption leaves i on the
        // last word it used, so the loop's increment moves past the value.
        const OptionTaken voiceOption = TakeVoiceOption(args, i, options.voices, error);
        if (voiceOption == OptionTaken::Bad) return false;
        if (voiceOption == OptionTaken::Yes) continue;
        const std::string& word = args[i];
        if (word == "--bar") {
            if (!NextBar(args, i, options.bar, error)) return false;
        } else if (word == "--taps") {
            if (!NextValue(args, i, options.taps, error)) return false;
        } else if (word == "--two-hands") {
            if (!NextSplitNote(args, i, options.splitNote, error)) return false;
        } else if (word == "--accompany") {
            if (!NextAccompaniedHand(args, i, options.accompaniedHand, error)) return false;
        } else if (word == "--png") {
            if (!NextValue(args, i, options.png, error)) return false;
        } else if (word == "--staff" || word == "--roll") {
            // The later of --staff and --roll wins.
            options.roll = word == "--roll";
        } else if (word == "--describe") {
            options.describe = true;
        } else if (word == "--size") {
            std::string size;
            if (!NextValue(args, i, size, error)) return false;
            if (!ParseSize(size, options.width, options.height)) {
                error = "--size takes WIDTHxHEIGHT in pixels, each 100 to 8000, not '" + size + "'";
                return false;
            }
        } else if (IsOptionWord(word)) {
            error = NotAnOptionOf("view", word);
            return false;
        } else {
            // Any word that is not an option is taken as the piece; a second one replaces it but
            // is still counted, so the check below refuses it.
            options.piece = word;
            ++positional;
        }
    }
    if (positional != 1) {
        error = WrongFiles("view", "one PIECE", positional);
        return false;
    }
    // Accompaniment needs the hands split by --two-hands or --hands-by-pitch; --right and --left
    // alone do not pass this check.
    if (options.accompaniedHand >= 0 && options.splitNote.empty() && options.voices.byPitch.empty()) {
        error = kAccompanyNeedsTwoHands;
        return false;
    }
    if (options.png.empty() && !options.describe) {
        error = "--png OUT.png or --describe is missing: the picture or its description is what view makes";
        return false;
    }
    // The description is of the staff: with the roll it would describe what is not painted.
    if (options.describe && options.roll) {
        error = "--describe tells what the staff view draws, not the roll";
        return false;
    }
    return true;
}

}  // namespace

// Returns 2 for a wrong command line, 1 for any later failure, and 0 once the picture is saved or
// the description printed. The steps run in order: load the piece, apply the voice options, set
// the split, start playing, record the start positions, set the accompanied hand, deliver and
// drain the taps, and only then build and paint the view.
int RunView(const Args& args) {
    ViewOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        if (!error.empty()) std::cerr << "tapaccordo-cli view: " << error << '\n';
        std::cerr << "usage: tapaccordo-cli " << kViewUsage << '\n';
        return 2;
    }
    // The output path is checked against the piece and the taps file before any work, and the run
    // ends with 1 when OutputSparesInputs refuses it.
    if (!options.png.empty() && !OutputSparesInputs(options.png, {options.piece, options.taps}, "view")) return 1;
#ifndef TAPACCORDO_CLI_VIEW
    std::cerr << "tapaccordo-cli view: this build has no window library to paint with\n";
    return 1;
#else
    std::vector<TimedMessage> taps;
    // The taps are read before the program starts, so a bad file ends the run early; without
    // --taps the picture shows where playing starts.
    if (!options.taps.empty() && !ReadTapFile(options.taps, "view", taps)) return 1;

    CliUi ui;
    Program p(ui);
    const std::shared_ptr<VirtualMidiLog> log = StartWithVirtualDevices(p);
    if (LoadPieceForCli(p, options.piece, ui) != PieceLoad::Read) return 1;
    if (!ApplyVoiceOptions(p, ui, options.voices)) return 1;
    if (!options.splitNote.empty()) {
        p.settings.SplitNoteText = options.splitNote;
        // The split is stored both as typed, in the settings, and as its leading number, in the
        // live state, and two hands are turned on.
        p.live.SplitNote = LeadingNumber(options.splitNote);
        p.live.TwoHands = true;
    }
    if (!options.bar.empty() && !BarWithinPiece(p, options.bar, "view")) return 1;
    if (options.bar.empty()) {
        StartPlaying(p);
    } else {
        // GoToBar asks for its bar through InputBox, so the bar is queued in the CliUi first.
        ui.inputAnswers.push_back(options.bar);
        GoToBar(p);
    }
    if (!p.form.Command2.Enabled()) return 1;  // playing did not start; the reason went to stderr
    // As play does it: the program's hand is chosen once playing has started, so every key plays
    // the player's hand; where the program's hand stands is worked out from the taps below.
    Positions start;
    // Taken before any tap is delivered; AccompaniedAfterTaps below works out the program's hand
    // from these positions.
    ViewPositions(p, start);
    p.live.AccompaniedHand.store(options.accompaniedHand);
    // The times do not matter for a picture: only where the taps leave the hands.
    std::vector<std::uint32_t> messages;
    for (const TimedMessage& tap : taps) messages.push_back(tap.message);
    // DrainReadouts runs before the view inputs are read, so they show the state after every tap.
    log->Deliver(messages);
    DrainReadouts(p);

    // Painting needs a toolkit platform but no screen.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication needs argc and argv to stay valid for its whole life, so they are locals
    // declared before it, with a writable program name.
    int argc = 1;
    char name[] = "tapaccordo-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    InstallTextCatalogue();  // the picture's lines in the person's language

    ViewInputs inputs = CurrentViewInputs(p);
    // The roll's number of columns follows the picture's width.
    inputs.settings = ViewSettingsOf(p, RollColumnsFor(options.width));
    // Replaces the positions with ones where the program's hand has been worked out from the start
    // positions and the tapped ones.
    inputs.positions = AccompaniedAfterTaps(p.times, start, inputs.positions, options.accompaniedHand);
    StaffView staff;
    staff.piece = BuildStaffPiece(p.score, p.times, p.marks, p.writtenSpelling);
    MusicView view = BuildMusicView(p.score, KeyRangeOf(p.score), inputs.positions, inputs.settings);
    // The view's note names are respelled from the staff piece only when written spelling is off.
    if (!p.writtenSpelling) SpellViewNames(view, staff.piece);
    const std::vector<std::string> status = StatusLines(view);
    const QRectF area(0, 0, options.width, options.height);
    QImage image(options.width, options.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Each branch has its own QPainter, which goes out of scope at the end of the branch, so
    // painting is finished before the image is saved.
    if (options.roll) {
        QPainter painter(&image);
        TextCache texts;
        PaintMusicView(painter, area, view, status, texts);
    } else {
        QPainter painter(&image);
        // Status lines are wrapped to the width less 12 pixels, and their row count is passed to
        // StaffPageArea to size the staff page.
        const std::vector<StatusRow> rows = WrapStatus(status, StatusFont(painter.font()), options.width - 12.0);
        const int program = options.accompaniedHand;
        // The cursor follows only the hand the program plays: with --accompany right the first
        // flag is true, and with no accompaniment (-1) both flags are false.
        FollowStaff(staff, StaffPageArea(area, rows.size()), inputs.positions,
                    CursorTimes(p.times, inputs.positions, {program == kRightHand, program == kLeftHand}),
                    StaffLoop{inputs.settings.loopFirst, inputs.settings.loopLast}, program);
        // Printed after FollowStaff has laid out the page and moment it describes, and without
        // painting, so --describe works without --png.
        if (options.describe)
            for (const std::string& line : DescribeStaff(staff.piece, staff.page, staff.moment)) std::cout << line << '\n';
        StaffPictures pictures;
        // Without --png nothing is painted and the white image is never saved.
        if (!options.png.empty()) PaintStaffScreen(painter, area, staff, rows, pictures);
    }
    // Runs before the describe-only return and before the save, on every path that got past the
    // start of playing.
    Form_Unload(p);
    if (options.png.empty()) return 0;
    // Written as PNG whatever the file's extension.
    if (!image.save(QString::fromStdString(options.png), "PNG")) {
        std::cerr << "tapaccordo-cli view: cannot write " << options.png << '\n';
        return 1;
    }
    return 0;
#endif
}

}  // namespace tap::cli
