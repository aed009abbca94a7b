#pragma once
// The staff view as text, one line per element it draws, for tests and for people who cannot
// see the screen. X is the pixel column of the element's centre (a head, a sign) or line.
//   clef treble G X | clef bass F X       at each system's start
//   key FIFTHS X                          the key signature of each system, and where it changes
//   naturals N X                          where a key change cancels N signs of the key before it
//   time N/D X                            where a time signature is written
//   barline BAR X                         where bar BAR begins (its number is written above it)
//   head BAR MS NAME STAFF HAND STATE X   each note head: Eb4, treble|bass, R|L, next|played|sounding|ahead
//   cursor HAND X                         the moment "Listen from here" or the accompaniment has reached
//   program HAND                          the hand the program plays (accompaniment): drawn in the program's
//                                         colour, its heads never next, sounding from its chord to its release
#include <string>
#include <vector>

#include "view/StaffPage.h"
#include "view/StaffState.h"

namespace tap {

std::vector<std::string> DescribeStaff(const StaffPiece& piece, const StaffPage& page, const StaffMoment& moment);

}  // namespace tap
