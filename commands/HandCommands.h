#pragma once
// Which voices each hand sounds and which keys belong to which hand: All voices, Left hand +
// Right hand, the split note and the joined bars. Every change of the voices reads the open
// piece again. Window thread only.
#include <string>

#include "program/Program.h"

namespace tap {

// "All voices/all keyboard (default)": one hand plays every voice on the whole keyboard. True
// when the open piece was read again with notes to strike.
bool PlayAllVoices(Program& p);
// "Left hand + Right hand": asks for the voices of each hand.
void PlayTwoHands(Program& p);
// "Change": the Left hand + Right hand questions again.
void ChangeHandVoices(Program& p);
// "Split by pitch": asks for the split note (a number or a name; nothing keeps it), then reads
// the piece again with each chord's notes below it in the left hand and the rest in the right;
// the keyboard is split there too. For pieces whose hands share a voice.
void PlayHandsByPitch(Program& p);
// "Change keyboard split": takes effect at the next key; the piece is not read again, except
// in the Split by pitch mode, where the chords follow the split note.
void ChangeSplitNote(Program& p);
// "Variable Left/Right hands": bar ranges in which the right hand plays every voice.
void JoinVoicesInBars(Program& p);

// The hand modes, as the option buttons name them.
enum class HandsMode { AllVoices, TwoHands, ByPitch };

// The mode in force.
HandsMode HandsModeInForce(const Program& p);

// What "Left hand + Right hand" does once both hands' voices are answered: the option button,
// the hands' labels, the split note and the piece read again, all at once.
void PlayTwoHandsWith(Program& p, const std::string& right, const std::string& left);

// What "Split by pitch" does once the split note is answered, at the split note in the settings.
void PlayHandsByPitchAtSplit(Program& p);

// The All voices steps run on behalf of another command (time units, "Playing all notes"),
// reading the open piece again by its kind. True as PlayAllVoices.
bool ChooseAllVoices(Program& p);

// The controls' handlers, wired to the verbs above.
void Option1_Click(Program& p);
void Option2_Click(Program& p);
void Command8_Click(Program& p);
void Option3_Click(Program& p);
void Note_Split_Click(Program& p);
void Command_var_hands_Click(Program& p);

}  // namespace tap
