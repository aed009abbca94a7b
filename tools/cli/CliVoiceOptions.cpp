/*
 * Parses the hand and import options into a VoiceOptions, then replays them on an open piece by
 * queuing answers in CliUi and clicking the window's controls. TakeVoiceOption handles one option
 * at a time, so any subcommand's parser can call it; ReadPieceAndVoiceOptions is such a parser for
 * commands that take only a piece and these options. ApplyVoiceOptions must run after the piece is
 * loaded, and it empties the answer queue when it succeeds.
 */
#include "CliVoiceOptions.h"

#include <iostream>

#include "CliArgs.h"
#include "score/NumberText.h"
#include "voices/OptionAnswers.h"

namespace tap::cli {

OptionTaken TakeVoiceOption(const Args& args, std::size_t& i, VoiceOptions& options, std::string& error) {
    const std::string& name = args[i];
    // --all-notes takes no value and is tested first; any word not in this list is returned as No
    // for the caller to handle.
    const bool takesValue = name == "--right" || name == "--left" || name == "--note-divisor" ||
                            name == "--time-units" || name == "--joined" || name == "--hands-by-pitch";
    if (name == "--all-notes") {
        options.allNotes = true;
        return OptionTaken::Yes;
    }
    if (!takesValue) return OptionTaken::No;
    std::string value;
    if (!NextValue(args, i, value, error)) return OptionTaken::Bad;
    if (name == "--hands-by-pitch") {
        // The value is only checked here; the text as typed is kept and given later as the
        // dialog's answer.
        if (!SplitNoteFromAnswer(value)) {
            error = "--hands-by-pitch takes a MIDI note number (0 to 127) or a note name such as E4, F#3, Bb2, not '" +
                    value + "'";
            return OptionTaken::Bad;
        }
        options.byPitch = value;
    } else if (name == "--right") {
        // Either of --right and --left turns on two hands; giving only one leaves the other hand
        // at its default '0'.
        options.twoHands = true;
        options.right = value;
    } else if (name == "--left") {
        options.twoHands = true;
        options.left = value;
    } else if (name == "--note-divisor") {
        options.setNoteDivisor = true;
        options.noteDivisor = value;
    } else if (name == "--time-units") {
        options.setTimeUnits = true;
        options.timeUnits = value;
    } else {
        // An empty answer would end the dialog before the bars that follow it.
        if (value.empty()) {
            error = "--joined needs bars, as B-E or B*E";
            return OptionTaken::Bad;
        }
        // Each --joined adds one answer, so repeated options keep their order.
        options.joined.push_back(value);
    }
    return OptionTaken::Yes;
}

bool ApplyVoiceOptions(Program& p, CliUi& ui, const VoiceOptions& options) {
    FormModel& f = p.form;
    if (options.setTimeUnits) {
        // Each command gets a fresh queue holding only its own answers, so an answer left over
        // from one command cannot answer the next.
        ui.inputAnswers = {options.timeUnits};
        f.TimeSignature.PerformClick();
    }
    if (options.allNotes) f.Check3.SetValue(true);
    if (options.setNoteDivisor) {
        ui.inputAnswers = {options.noteDivisor};
        f.NotaMinima.PerformClick();
    }
    // Checked after the options above have been applied, so their commands have already run when
    // this returns false.
    if (!options.byPitch.empty() && options.twoHands) {
        std::cerr << "tapaccordo-cli: --hands-by-pitch and --right/--left give the hands two ways: choose one\n";
        return false;
    }
    if (!options.byPitch.empty()) {
        ui.inputAnswers = {options.byPitch};
        f.Option3.PerformClick();
    }
    if (options.twoHands) {
        // The window asks again for a voice that does not exist; here there is no one to
        // answer, so the run ends with the window's message instead.
        for (const std::string* range : {&options.right, &options.left}) {
            // Checked only when a file is open: --right 5 on a piece with 4 voices stops here with
            // the window's message.
            if (!p.files.Fitxer.empty() && LeadingNumber(*range) > p.score.VoiceCount) {
                ui.MsgBox("Voice " + *range + " does not exist");
                return false;
            }
        }
        // Queued right then left, so the first question is answered with the right hand's voices.
        ui.inputAnswers = {options.right, options.left};
        // If Option2 is already selected, Command8 is clicked instead to take the two answers.
        if (f.Option2.Value())
            f.Command8.PerformClick();
        else
            f.Option2.PerformClick();
    }
    if (!options.joined.empty()) {
        // The window offers the button only in this state; whether the caller ran Form_Load,
        // which disables it at start, does not matter here.
        const PieceKind kind = p.settings.OpenPieceKind;
        if (!p.live.TwoHands.load() || (kind != PieceKind::Midi && kind != PieceKind::MidiXml)) {
            std::cerr << "tapaccordo-cli: --joined needs two hands (--right/--left) on a MIDI or MidiXML piece\n";
            return false;
        }
        ui.inputAnswers.assign(options.joined.begin(), options.joined.end());
        ui.inputAnswers.push_back("");  // ends the dialog
        // Clicked only when a handler is set; otherwise the queued answers are simply cleared
        // below.
        if (f.Command_var_hands.Click) f.Command_var_hands.Click();
    }
    // No unused answer is left for a later dialog.
    ui.inputAnswers.clear();
    return true;
}

bool ReadPieceAndVoiceOptions(const Args& args, std::string_view subcommand, std::string_view pieceWord,
                              std::string& piece, VoiceOptions& options, std::string& error) {
    std::size_t files = 0;
    // The loop stops at the first error, so later words are not looked at.
    for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
        const OptionTaken taken = TakeVoiceOption(args, i, options, error);
        if (taken != OptionTaken::No) continue;
        if (IsOptionWord(args[i])) {
            error = NotAnOptionOf(subcommand, args[i]);
        } else {
            piece = args[i];
            ++files;
        }
    }
    // Every word that is not an option counts, so two pieces give 2 here and WrongFiles says so.
    if (error.empty() && files != 1) error = WrongFiles(subcommand, pieceWord, files);
    return error.empty();
}

}  // namespace tap::cli
