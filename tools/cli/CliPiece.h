#pragma once
// How the subcommands get their piece: music files through the File menu's own open verbs,
// chosen by the one table of piece kinds; anything else as a score dump.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "CliUi.h"
#include "play/devices/VirtualMidi.h"
#include "program/Program.h"

namespace tap::cli {

// A score dump holds at most 2 x 100001 slots of a few notes each: a few MB.
inline constexpr std::uint64_t kMaxScoreDumpBytes = 64ull << 20;

// The whole of a regular file of at most maxBytes; false with problem (naming path, what kind
// of file it should be and why) when it is not one or cannot be read.
bool ReadWholeFile(const std::string& path, std::uint64_t maxBytes, std::string_view what, std::string& text,
                   std::string& problem);

enum class PieceLoad {
    Unreadable,  // the file cannot be read, or a score dump is malformed (reported through ui)
    Refused,     // the open command of its kind read no piece (it said why, as in the window)
    Read,
};

// Whether a --bar value names a bar of the open piece; when not, says so on stderr for the
// subcommand named, with the last bar, and the caller ends with a failure.
bool BarWithinPiece(const Program& p, const std::string& bar, std::string_view subcommand);

// The window's start-up with the virtual devices alone, the first input and output chosen as a
// person would; what the program sends lands in the returned log, and what is delivered to the
// log arrives as from a keyboard.
std::shared_ptr<VirtualMidiLog> StartWithVirtualDevices(Program& p);

// Opens a music file by the open verb of its kind, as the window's menu does once its dialog is
// answered, or reads a score dump.
PieceLoad LoadPieceForCli(Program& p, const std::string& path, CliUi& ui);

}  // namespace tap::cli
