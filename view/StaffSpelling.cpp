/*
 * Converts between written pitches, their text codes, MIDI notes and staff steps, and picks how
 * sounding notes are spelled in a key. Spelling works on the line of fifths: SpellingOfKey chooses
 * one letter and sign for each of the twelve pitch classes near the key's centre, and
 * SpellNoteWith applies that table to any note, working out the octave. EstimateKey supplies a key
 * when the file gives none, by matching pitch-class weights against major and minor profiles for
 * every tonic.
 */
#include "view/StaffSpelling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "score/PitchCodes.h"

namespace tap {
namespace {

// Place of each letter on the line of fifths (F C G D A E B), and its semitones above C.
int FifthsOfLetter(char letter) {
    switch (letter) {
        case 'F': return -1;
        case 'C': return 0;
        case 'G': return 1;
        case 'D': return 2;
        case 'A': return 3;
        case 'E': return 4;
        case 'B': return 5;
        // 99 marks a character that is no letter; ReadPitchCode rejects the code on it.
        default: return 99;
    }
}


// A and B count above C within the octave, so B3 is step 7*(-1)+6 = -1.
int StepOfLetter(char letter) { return letter >= 'C' ? letter - 'C' : letter - 'A' + 5; }

// Rounds toward minus infinity, unlike plain division: FloorDiv(-1, 7) is -1, not 0.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A place on the line of fifths as a letter and alteration: 0 is C, 7 C#, -7 Cb.
WrittenPitch PitchAtFifths(int fifths) {
    static constexpr char kLetters[] = {'F', 'C', 'G', 'D', 'A', 'E', 'B'};
    // Every seven fifths adds one sharp: 7 gives alter 1 and index 1, C#; -7 gives alter -1 and
    // index 1, Cb.
    const int alter = FloorDiv(fifths + 1, 7);
    WrittenPitch pitch;
    pitch.letter = kLetters[fifths + 1 - 7 * alter];
    pitch.alter = alter;
    return pitch;
}

// Signs a reader does not expect outside keys that hold them.
bool Awkward(const WrittenPitch& pitch) {
    if (std::abs(pitch.alter) >= 2) return true;
    if (pitch.alter == -1) return pitch.letter == 'C' || pitch.letter == 'F';
    if (pitch.alter == 1) return pitch.letter == 'E' || pitch.letter == 'B';
    return false;
}

constexpr std::array<double, 12> kMajorProfile = {6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
constexpr std::array<double, 12> kMinorProfile = {6.33, 2.68, 3.52, 5.38, 2.60, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

double Correlation(const std::array<double, 12>& weights, const std::array<double, 12>& profile, int tonic) {
    const double meanW = std::accumulate(weights.begin(), weights.end(), 0.0) / 12;
    const double meanP = std::accumulate(profile.begin(), profile.end(), 0.0) / 12;
    double product = 0, sumW = 0, sumP = 0;
    for (int pc = 0; pc < 12; ++pc) {
        const double w = weights[static_cast<std::size_t>(pc)] - meanW;
        const double p = profile[static_cast<std::size_t>((pc - tonic + 12) % 12)] - meanP;
        product += w * p;
        sumW += w * w;
        sumP += p * p;
    }
    // Pearson correlation of the weights with the profile rotated to the tonic; weights that are
    // all equal, as when nothing sounds, score 0.
    return sumW > 0 ? product / std::sqrt(sumW * sumP) : 0;
}

// The signature of a major key on a tonic pitch class: Db (-5) rather than C# (7), F# (6).
int FifthsOfMajorTonic(int tonic) {
    // Seven semitones per fifth: tonic 1 gives 7, folded to -5 (Db); tonic 6 stays 6 (F#).
    const int fifths = (tonic * 7) % 12;
    return fifths > 6 ? fifths - 12 : fifths;
}

}  // namespace

std::optional<WrittenPitch> ReadPitchCode(std::string_view code) {
    // A code is letter, sign, octave digit; 'n' writes a natural.
    if (code.size() < 3 || FifthsOfLetter(code[0]) == 99 || code[2] < '0' || code[2] > '9') return std::nullopt;
    WrittenPitch pitch;
    pitch.letter = code[0];
    switch (code[1]) {
        case 'B': pitch.alter = -2; break;
        case 'b': pitch.alter = -1; break;
        case 'n': pitch.alter = 0; break;
        case '#': pitch.alter = 1; break;
        case 'x': pitch.alter = 2; break;
        default: return std::nullopt;
    }
    pitch.octave = code[2] - '0';
    return pitch;
}

int SoundingNote(const WrittenPitch& pitch) {
    return 12 * (pitch.octave + 1) + std::max(LetterOffset(pitch.letter), 0) + pitch.alter;
}

int StaffStep(const WrittenPitch& pitch) { return 7 * (pitch.octave - 4) + StepOfLetter(pitch.letter); }

std::string PitchName(const WrittenPitch& pitch) {
    std::string name(1, pitch.letter);
    if (pitch.alter > 0) name.append(static_cast<std::size_t>(pitch.alter), '#');
    if (pitch.alter < 0) name.append(static_cast<std::size_t>(-pitch.alter), 'b');
    return name + std::to_string(pitch.octave);
}

int KeyAlter(int fifths, char letter) {
    const int place = FifthsOfLetter(letter);
    // D major (2) sharpens F (-1) and C (0); Bb major (-2) flattens E (4) and B (5).
    if (fifths > 0 && place <= fifths - 2) return 1;
    if (fifths < 0 && place >= fifths + 6) return -1;
    return 0;
}

std::array<WrittenPitch, 12> SpellingOfKey(const Key& key) {
    // The key's seven notes lie on fifths f-1 .. f+5; a minor key leans one fifth sharper for its
    // raised sixth and seventh.
    const int centre = key.fifths + 2 + (key.minor ? 1 : 0);
    std::array<WrittenPitch, 12> table{};
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
        WrittenPitch best;
        int bestPlace = 0;
        bool found = false;
        WrittenPitch plain;  // the spelling with the fewest signs, for when the nearest is awkward
        bool plainFound = false;
        // Places -15..19 run from Fbb to B##, so each pitch class has a candidate with at most a
        // double sign.
        for (int place = -15; place <= 19; ++place) {
            if (((place * 7) % 12 + 12) % 12 != pitchClass) continue;
            const WrittenPitch candidate = PitchAtFifths(place);
            const int distance = std::abs(place - centre);
            const int bestDistance = std::abs(bestPlace - centre);
            // The place nearest the key's centre wins; a tie goes to the fewer signs.
            if (!found || distance < bestDistance ||
                (distance == bestDistance && std::abs(candidate.alter) < std::abs(best.alter))) {
                best = candidate;
                bestPlace = place;
                found = true;
            }
            if (!plainFound || std::abs(candidate.alter) < std::abs(plain.alter)) {
                plain = candidate;
                plainFound = true;
            }
        }
        const bool inKey = bestPlace >= key.fifths - 1 && bestPlace <= key.fifths + 5;
        // A minor (centre 3) writes pitch class 8 as G# (place 8, distance 5) over Ab (distance
        // 7). Gb major (centre -4) finds Fb for pitch class 4, but Fb lies outside the key's
        // places -7..-1 and is awkward, so E is written instead.
        table[static_cast<std::size_t>(pitchClass)] = !inKey && Awkward(best) ? plain : best;
    }
    return table;
}

WrittenPitch SpellNoteWith(int note, const std::array<WrittenPitch, 12>& spelling) {
    WrittenPitch pitch = spelling[static_cast<std::size_t>(((note % 12) + 12) % 12)];
    // Undoes SoundingNote so a sign crossing the octave line keeps its letter's octave: note 59
    // spelled Cb gives 59 + 1 = 60, octave 4.
    pitch.octave = FloorDiv(note - std::max(LetterOffset(pitch.letter), 0) - pitch.alter, 12) - 1;
    return pitch;
}

WrittenPitch SpellNote(int note, const Key& key) { return SpellNoteWith(note, SpellingOfKey(key)); }

Key EstimateKey(const std::array<double, 12>& weights) {
    Key best;
    // Below any correlation, so the first tonic always replaces the default.
    double bestScore = -2;
    for (int tonic = 0; tonic < 12; ++tonic) {
        const double major = Correlation(weights, kMajorProfile, tonic);
        const double minor = Correlation(weights, kMinorProfile, tonic);
        if (major > bestScore) {
            bestScore = major;
            best = {FifthsOfMajorTonic(tonic), false};
        }
        if (minor > bestScore) {
            bestScore = minor;
            // The minor key takes the signature of its relative major three semitones up: A (9)
            // gives C, 0 fifths.
            best = {FifthsOfMajorTonic((tonic + 3) % 12), true};
        }
    }
    // When no profile correlates positively, the default Key, C major, is returned.
    return bestScore > 0 ? best : Key{};
}

}  // namespace tap
