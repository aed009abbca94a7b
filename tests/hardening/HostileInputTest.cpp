// Hostile inputs, each made here at test time, through the command-line tool as a person or a
// script runs it: every one must end within a generous time bound with a clear refusal or a
// correct piece. A watchdog (the system's timeout) ends a run that hangs, which fails the case.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <zlib.h>

#include "MidiXmlPiece.h"
#include "MusicXmlPiece.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "commands/OpenMusicXmlCommand.h"
#include "play/TimedNotes.h"

namespace tap::test {
namespace {

namespace fs = std::filesystem;

// Generous enough for the slowest hostile case; a run still going after this many seconds is ended
// by timeout.
constexpr int kWatchdogSeconds = 120;
constexpr int kWatchdogStatus = 124;  // what timeout gives for a run it had to end

// Runs the built tool under env and timeout with the given arguments; if the tool's path does not
// exist it returns an empty ProgramRun, which the tests take as "not built".
ProgramRun RunCli(std::vector<std::string> args) {
    const std::string cli = TAPACCORDO_CLI;
    if (!fs::exists(cli)) return {};
    // The system's own watchdog: coreutils is on every system the program runs on. The C locale
    // keeps the tool's messages as the readers raise them, whatever the machine's language.
    args.insert(args.begin(),
                {"/usr/bin/env", "LC_ALL=C", "/usr/bin/timeout", "-k", "5", std::to_string(kWatchdogSeconds), cli});
    // With -k 5, timeout sends a kill five seconds after its first signal if the tool is still
    // alive, so even a run that ignores the signal cannot outlast the watchdog by much.
    return RunProgram(args);
}

// Big-endian bytes, as MIDI chunk headers use: Be32(6) gives 00 00 00 06.
std::string Be32(std::uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}
// Only the low 16 bits of v are kept.
std::string Be16(std::uint32_t v) { return {char((v >> 8) & 0xFF), char(v & 0xFF)}; }
// A MIDI chunk: four-byte id, big-endian body length, body. Chunk("MThd", 6 bytes) gives a 14-byte
// header chunk.
std::string Chunk(const std::string& id, const std::string& body) {
    return id + Be32(static_cast<std::uint32_t>(body.size())) + body;
}
const std::string kEndOfTrack("\x00\xFF\x2F\x00", 4);

// A format 1 MIDI file of the given track bodies (each gets its end of track), 96 ticks a crotchet.
std::string MidiFile(const std::vector<std::string>& tracks) {
    // The header body is format 1, the track count, then 96 ticks a crotchet, 6 bytes in all.
    std::string out = Chunk("MThd", Be16(1) + Be16(static_cast<std::uint32_t>(tracks.size())) + Be16(96));
    // kEndOfTrack is appended to every body, so an empty body still gives a valid, silent track.
    for (const std::string& body : tracks) out += Chunk("MTrk", body + kEndOfTrack);
    return out;
}

// One crotchet C4 at the track's start.
std::string OneNote() { return std::string("\x00\x90\x3C\x40\x60\x80\x3C\x00", 8); }

// One track named Tune in 4/4 with middle C from tick 0 to tick 96 at 96 ticks a crotchet.
std::string OneNoteMidiXml() {
    return MidiXmlText(96, {TrackText().Name("Tune").TimeSignature(4, 2).On(0, 60).Off(96, 60)});
}

// Fails the current test if the FIFO cannot be made; the pipe is never opened for writing, so a
// tool that read it would block until the watchdog.
void MakeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }

// Little-endian bytes, as ZIP headers use: Le16(0x21) gives 21 00.
std::string Le16(std::uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// A raw deflate stream of zeros in pieces, so that a member unpacking to hundreds of megabytes
// is made in a few hundred kilobytes of memory; crc is its checksum.
std::string DeflatedZeros(std::size_t bytes, std::uint32_t& crc) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    crc = static_cast<std::uint32_t>(::crc32(0, nullptr, 0));
    // Feeds zeros one MiB at a time: 100 MiB takes 100 pieces, the last one flushed with Z_FINISH.
    // A request of 0 bytes runs once with an empty piece and finishes the stream.
    for (std::size_t left = bytes;;) {
        const std::size_t piece = std::min(left, zeros.size());
        left -= piece;
        // The checksum runs over exactly the bytes fed in, so the member's CRC matches what it
        // really unpacks to.
        crc = static_cast<std::uint32_t>(::crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(piece)));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(piece);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // Drains deflate until it leaves room in the buffer; a completely filled buffer means more
        // output may be waiting.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
        // Breaks only after the Z_FINISH piece has been drained.
        if (left == 0) break;
    }
    deflateEnd(&stream);
    return out;
}

// A ZIP archive of one deflated member whose headers declare declaredSize unpacked bytes,
// true or not.
std::string ZipOfOne(const std::string& name, const std::string& deflated, std::uint32_t crc, std::uint32_t declaredSize) {
    // The fields shared by local and central headers: CRC, compressed size, the declared unpacked
    // size, name length and an extra field length of zero.
    const std::string sizes = Le32(crc) + Le32(static_cast<std::uint32_t>(deflated.size())) + Le32(declaredSize) +
                              Le16(static_cast<std::uint32_t>(name.size())) + Le16(0);
    // Version needed 20, no flags, method 8 (deflate), then the time and date fields, then the
    // shared sizes.
    const std::string common = Le16(20) + Le16(0) + Le16(8) + Le16(0) + Le16(0x21) + sizes;
    // The local header signature, its fields, the name and the member data.
    const std::string local = Le32(0x04034b50) + common + name + deflated;
    // The central directory entry adds version made by, then comment length, disk number, internal
    // and external attributes and local header offset, the offset 0 because the local header opens
    // the archive.
    const std::string central = Le32(0x02014b50) + Le16(20) + common + Le16(0) + Le16(0) + Le16(0) + Le32(0) + Le32(0) + name;
    // The end-of-central-directory record: disk numbers 0, one entry on this disk and in total,
    // the central directory's size, and its offset, which equals the local part's length.
    return local + central + Le32(0x06054b50) + Le16(0) + Le16(0) + Le16(1) + Le16(1) +
           Le32(static_cast<std::uint32_t>(central.size())) + Le32(static_cast<std::uint32_t>(local.size())) + Le16(0);
}

// A small score in a compressed file whose headers claim declaredSize unpacked bytes.
std::string ClaimingScore(std::uint32_t declaredSize) {
    // The XML is small, so whatever declaredSize says, its true unpacked size is a few hundred
    // bytes at most.
    const std::string score = Score(Part("P1", Bar("<measure number=\"1\">", "")));
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives room enough that one Z_FINISH call completes the stream, which the
    // Z_STREAM_END check confirms.
    std::string deflated(deflateBound(&stream, static_cast<uLong>(score.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(score.data()));
    stream.avail_in = static_cast<uInt>(score.size());
    stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
    stream.avail_out = static_cast<uInt>(deflated.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Trims the buffer to the bytes deflate actually wrote.
    deflated.resize(stream.total_out);
    deflateEnd(&stream);
    // A CRC that matches the true content, so only the declared size is false.
    const auto crc = static_cast<std::uint32_t>(
        ::crc32(::crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(score.data()), static_cast<uInt>(score.size())));
    return ZipOfOne("score.xml", deflated, crc, declaredSize);
}

// A small playable score with an internal document type subset after its XML declaration.
std::string ScoreWithDoctype(const std::string& subset, const std::string& bars) {
    std::string score = Score(Part("P1", bars));
    // Inserts after the first newline; if there were none, find would give npos and npos + 1 wraps
    // to 0, putting the document type at the very start.
    score.insert(score.find('\n') + 1, "<!DOCTYPE score-partwise [" + subset + "]>\n");
    return score;
}

// Each bar holds C, D, E and F in octave 4; only bar 1 carries Attributes(1).
std::string FourCrotchets(int bars) {
    std::string text;
    for (int bar = 1; bar <= bars; ++bar)
        text += Bar("<measure number=\"" + std::to_string(bar) + "\">",
                    (bar == 1 ? Attributes(1) : "") + Note("C", 4, 1, 1) + Note("D", 4, 1, 1) + Note("E", 4, 1, 1) +
                        Note("F", 4, 1, 1));
    return text;
}

// A MIDI file of one track whose notes all ride on one running status: three bytes an event,
// each of which becomes a line of MidiXML about twenty times as long.
std::string RunningStatusMidi(std::size_t events) {
    // The first event sets status 0x90 explicitly; every appended three-byte event omits the
    // status byte and so relies on running status.
    std::string body("\x00\x90\x3C\x40", 4);
    // At 5,500,000 events the body is about 16.5 MB, which at some twenty times as long as MidiXML
    // comes to some 330 MB of text.
    body.reserve(body.size() + events * 3);
    for (std::size_t i = 0; i < events; ++i) body.append("\x00\x3C\x40", 3);
    return MidiFile({body});
}

// A score of bars each holding what note gives, in turn; the first bar names its attributes and
// what `first` adds. The bar numbers are numbering(bar).
std::string LongScore(int bars, const std::function<std::string(int)>& numbering, const std::string& first,
                      const std::string& notes) {
    // Bar 1 alone gets Attributes(2) and `first`; every bar repeats `notes`.
    std::string text;
    for (int bar = 1; bar <= bars; ++bar)
        text += Bar("<measure number=\"" + numbering(bar) + "\">", (bar == 1 ? Attributes(2) + first : "") + notes);
    return Score(Part("P1", text));
}
// Plain ascending bar numbers 1, 2, 3 and so on.
std::string Counted(int bar) { return std::to_string(bar); }

// The time of the last message the listen command printed ("ms status data1 data2" lines).
long long LastListenedMs(const std::string& out) {
    // The search starts two characters from the end to skip the trailing newline. For "10 90 3C
    // 40\n250 80 3C 00\n" it finds the newline after the first line, and stoll reads 250 from the
    // rest.
    const auto start = out.rfind('\n', out.size() >= 2 ? out.size() - 2 : 0);
    return std::stoll(out.substr(start == std::string::npos ? 0 : start + 1));
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Searching again from at + 1 counts overlapping matches: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// One hostile case: a name used for the test, the inputs it builds in a fresh folder, and what the
// tool must answer.
struct HostileCase {
    const char* name;
    // Makes the inputs in the folder and gives the tool's arguments.
    std::function<std::vector<std::string>(TempFolder&)> make;
    int status;                // the exit status expected
    // Counted in standard error and required exactly once, so a repeated message fails the case as
    // a missing one does.
    std::string told;          // a part of standard error expected exactly once
    std::function<void(TempFolder&, const ProgramRun&)> after = {};  // further checks
};

std::vector<HostileCase> Cases() {
    // Every bad map shares these lines after its first; only the first line, the bar count,
    // varies.
    const std::string mapTail = " 4/4 \r\n 64 \r\n";
    // Builds a maker that writes the one-note piece beside a tune.map with the given first line.
    // For " -5 " the map reads " -5 \r\n 4/4 \r\n 64 \r\n" followed by three blank CRLF lines.
    auto badMap = [mapTail](std::string first) {
        return [first, mapTail](TempFolder& f) {
            f.Write("tune.midxml", OneNoteMidiXml());
            std::string map = first + "\r\n" + mapTail;
            for (int bar = 0; bar < 3; ++bar) map += "\r\n";
            f.Write("tune.map", map);
            return std::vector<std::string>{"import", f / "tune.midxml"};
        };
    };
    // A refused map must leave the piece with its own single bar in the tool's output.
    auto keptLastBar = [](TempFolder&, const ProgramRun& run) {
        EXPECT_NE(run.out.find("\nLastBar 1\n"), std::string::npos) << "the piece keeps its own bar count";
    };
    // Builds a play run of the one-note piece with the given tap text; the word OUT in extra
    // becomes the path of out.wav in the folder.
    auto taps = [](std::string text, std::vector<std::string> extra = {}) {
        return [text, extra](TempFolder& f) {
            f.Write("tune.midxml", OneNoteMidiXml());
            std::vector<std::string> args{"play", f / "tune.midxml", f.Write("taps.txt", text)};
            // Any other extra word is passed through unchanged.
            for (const std::string& word : extra) args.push_back(word == "OUT" ? f / "out.wav" : word);
            return args;
        };
    };
    return {
        {"MidiPieceIsAPipe", [](TempFolder& f) { MakeFifo(f / "pipe.mid"); return std::vector<std::string>{"import", f / "pipe.mid"}; },
         1, "is a pipe (FIFO), not a regular file"},
        {"MidiXmlPieceIsAPipe", [](TempFolder& f) { MakeFifo(f / "pipe.midxml"); return std::vector<std::string>{"import", f / "pipe.midxml"}; },
         1, "is a pipe (FIFO), not a regular file"},
        {"MusicXmlPieceIsAPipe", [](TempFolder& f) { MakeFifo(f / "pipe.xml"); return std::vector<std::string>{"import", f / "pipe.xml"}; },
         1, "is a pipe (FIFO), not a regular file"},
        {"MusicXmlPieceLeadsToDevZero",
         [](TempFolder& f) { fs::create_symlink("/dev/zero", f / "zero.xml"); return std::vector<std::string>{"import", f / "zero.xml"}; },
         1, "is a character device, not a regular file"},
        {"MidiXmlPieceLeadsToDevZero",
         [](TempFolder& f) { fs::create_symlink("/dev/zero", f / "zero.midxml"); return std::vector<std::string>{"import", f / "zero.midxml"}; },
         1, "is a character device, not a regular file"},
        {"MidiPieceLeadsToDevUrandom",
         [](TempFolder& f) { fs::create_symlink("/dev/urandom", f / "noise.mid"); return std::vector<std::string>{"import", f / "noise.mid"}; },
         1, "is a character device, not a regular file"},
        {"MidiXmlPieceIsAFolder",
         [](TempFolder& f) { fs::create_directory(f / "folder.midxml"); return std::vector<std::string>{"import", f / "folder.midxml"}; },
         1, "is a folder, not a regular file"},
        {"PlayedPieceLeadsToDevZero",
         [](TempFolder& f) {
             // The link means the name looks ordinary; the tool has to look at what it leads to.
             fs::create_symlink("/dev/zero", f / "zero.midxml");
             return std::vector<std::string>{"play", f / "zero.midxml", f.Write("taps.txt", "0 90 3C 40\n")};
         },
         1, "is a character device, not a regular file"},
        {"MapIsAPipe",
         [](TempFolder& f) {
             // The piece is sound, so the import must still succeed and just mention the map.
             f.Write("tune.midxml", OneNoteMidiXml());
             // A FIFO where the map is looked for: reading it would block, so the tool has to skip
             // it and still exit 0.
             MakeFifo(f / "tune.map");
             return std::vector<std::string>{"import", f / "tune.midxml"};
         },
         0, "map file", keptLastBar},
        {"MapBarCountBelowZero", badMap(" -5 "), 0, "is not used: its first line \" -5 \"", keptLastBar},
        {"MapBarCountPastTheTables", badMap(" 99999 "), 0, "is not used: its first line \" 99999 \"", keptLastBar},
        {"MapBarCountHuge", badMap("1e300"), 0, "is not used: its first line \"1e300\"", keptLastBar},
        {"MapBarCountNotWhole", badMap(" 2.5 "), 0, "is not used: its first line \" 2.5 \"", keptLastBar},
        {"MidiFileWithoutNotes",
         [](TempFolder& f) { return std::vector<std::string>{"import", f.Write("silent.mid", MidiFile({""}))}; },
         1, "This file holds nothing to play: "},
        {"MidiXmlWithoutNotes",
         [](TempFolder& f) {
             // A track with a name and a time signature but no notes.
             return std::vector<std::string>{
                 "import", f.Write("silent.midxml", MidiXmlText(96, {TrackText().Name("Silence").TimeSignature(4, 2)}))};
         },
         1, "This file holds nothing to play: "},
        {"TwoThousandOneNoteTracks",
         [](TempFolder& f) {
             // 2000 tracks each holding one note, far more voices than the limit the message
             // names.
             return std::vector<std::string>{"import", f.Write("crowd.mid", MidiFile(std::vector<std::string>(2000, OneNote())))};
         },
         0, "message: Més de 89 veus pot portar problemes (",
         [](TempFolder&, const ProgramRun& run) {
             // The warning is given once, with a count of times, not once per affected note.
             EXPECT_EQ(Occurrences(run.err, "Més de 89 veus"), 1u);
             EXPECT_NE(run.err.find(" times: notes of voices above 89 play as voice 89)"), std::string::npos) << run.err;
         }},
        {"BrokenMidiBesideAGoodMidiXml",
         [](TempFolder& f) {
             // A good MidiXML from an earlier conversion sits where the broken MIDI file's output
             // would go.
             f.Write("tune.midxml", OneNoteMidiXml());
             // The header id followed by text, so the MIDI reader has to stop partway.
             return std::vector<std::string>{"import", f.Write("tune.mid", "MThd but nothing else")};
         },
         1, "korvexal",
         [](TempFolder& f, const ProgramRun&) {
             // A failed conversion must not overwrite or remove the earlier output.
             EXPECT_EQ(ReadWholeFile(f / "tune.midxml"), OneNoteMidiXml()) << "the earlier conversion is kept";
         }},
        {"TapTimePastADay", taps("100000000 90 3C 40\n", {"--wav", "OUT"}), 1, "the time is more than a day",
         [](TempFolder& f, const ProgramRun&) { EXPECT_FALSE(fs::exists(f / "out.wav")); }},
        {"TapTimeNearTheLimitOf64Bits", taps("9223372036854775000 90 3C 40\n"), 1, "the time is more than a day"},
        {"TapTimeOfADayRendered", taps("0 90 3C 40\n86400000 80 3C 00\n", {"--wav", "OUT"}), 1,
         "s, the sound's tail included, are rendered",
         [](TempFolder& f, const ProgramRun&) { EXPECT_FALSE(fs::exists(f / "out.wav")); }},
        {"MusicXmlEntitiesExpandingWithoutEnd",
         [](TempFolder& f) { return std::vector<std::string>{"import", f.Write("laughs.xml", BillionLaughs(12))}; }, 1,
         "laughs.xml: The file's text grows to more than 2 times its size when written one element a line"},
        {"CompressedMemberClaimingGigabytes",
         [](TempFolder& f) { return std::vector<std::string>{"import", f.Write("claims.mxl", ClaimingScore(0xFFFFFFFEu))}; },
         1, "claims.mxl: The compressed file's member score.xml would unpack to 4294967294 bytes"},
        {"CompressedMemberDeclaringOneGigabyte",
         [](TempFolder& f) { return std::vector<std::string>{"import", f.Write("gigabyte.mxl", ClaimingScore(1u << 30))}; },
         1, "gigabyte.mxl: The compressed file's member score.xml would unpack to 1073741824 bytes"},
        {"CompressedMemberUnpackingFarBeyondWhatItDeclares",
         [](TempFolder& f) {
             // The deflated stream is only some hundreds of kilobytes, while its content is 100
             // MiB of zeros.
             std::uint32_t crc = 0;
             const std::string zeros = DeflatedZeros(std::size_t{100} << 20, crc);
             // The headers declare 4096 bytes, so only a check during unpacking can catch the 100
             // MiB, which is beyond the 64 MB cap.
             return std::vector<std::string>{"import", f.Write("bomb.mxl", ZipOfOne("score.xml", zeros, crc, 4096))};
         },
         1, "bomb.mxl: The compressed file's member score.xml unpacks to more than the 64 MB a score may have"},
        {"DocumentTypeGivingEveryNoteAnAttribute",
         [](TempFolder& f) {
             // Each of the 200 notes in 50 bars would gain a 64 KiB default value, some 13 MB from
             // a small file.
             const std::string subset = "<!ATTLIST note junk CDATA \"" + std::string(1 << 16, 'j') + "\">";
             return std::vector<std::string>{"import", f.Write("defaults.xml", ScoreWithDoctype(subset, FourCrotchets(50)))};
         },
         1, "The file's document type gives the attribute junk of <note> a default value"},
        {"EntitiesOfElementsGrowingTheTextPastTwiceTheFile",
         [](TempFolder& f) {
             // Below the parser's own amplification threshold, so only the normaliser's cap stops it.
             std::string empties;
             // The entity's text is 400 characters holding 100 empty elements.
             for (int i = 0; i < 100; ++i) empties += "<a/>";
             std::string refs;
             // 6000 three-character references, 18 000 characters in the file, stand for 600 000
             // elements.
             for (int i = 0; i < 6000; ++i) refs += "&e;";
             return std::vector<std::string>{
                 "import", f.Write("grows.xml", ScoreWithDoctype("<!ENTITY e \"" + empties + "\">",
                                                                 Bar("<measure number=\"1\">", refs)))};
         },
         1, "grows.xml: The file's text grows to more than 2 times its size when written one element a line"},
        {"ElementsNestedPastTheDepthCap",
         [](TempFolder& f) {
             // 300 levels of nesting, past the depth of 256 the message names.
             std::string nest;
             for (int i = 0; i < 300; ++i) nest += "<b>";
             for (int i = 0; i < 300; ++i) nest += "</b>";
             return std::vector<std::string>{"import",
                                             f.Write("deep.xml", Score(Part("P1", Bar("<measure number=\"1\">", nest))))};
         },
         1, "deep.xml: Elements are nested more than 256 deep"},
        {"NormalizedFileIsAFolder",
         [](TempFolder& f) {
             // A folder at the input name must be refused before anything is read or written.
             fs::create_directory(f / "folder.xml");
             return std::vector<std::string>{"normalize", f / "folder.xml", f / "out.xml"};
         },
         1, "is a folder, not a regular file"},
        {"NormalizedFileIsAPipe",
         [](TempFolder& f) { MakeFifo(f / "pipe.xml"); return std::vector<std::string>{"normalize", f / "pipe.xml", f / "out.xml"}; },
         1, "is a pipe (FIFO), not a regular file"},
        {"NormalizedFileLeadsToDevZero",
         [](TempFolder& f) {
             // Normalising reads to the end of its input, which /dev/zero never reaches.
             fs::create_symlink("/dev/zero", f / "zero.xml");
             return std::vector<std::string>{"normalize", f / "zero.xml", f / "out.xml"};
         },
         1, "is a character device, not a regular file"},
        {"NormalizedFileBeyondTheCap",
         [](TempFolder& f) {
             // Written empty, then stretched to one byte past 64 MiB.
             const std::string path = f.Write("huge.xml", "");
             fs::resize_file(path, (std::uintmax_t{64} << 20) + 1);  // sparse: no disk is used
             return std::vector<std::string>{"normalize", path, f / "out.xml"};
         },
         1, "is 65 MB long, more than the 64 MB such a file may have"},
        {"NormalizedOverItself",
         [](TempFolder& f) {
             // Input and output are the same path; the after check requires the file to be left
             // byte for byte as it was.
             const std::string path = f.Write("tune.xml", Score(Part("P1", FourCrotchets(1))));
             return std::vector<std::string>{"normalize", path, path};
         },
         1, "is the input file",
         [](TempFolder& f, const ProgramRun&) { EXPECT_EQ(ReadWholeFile(f / "tune.xml"), Score(Part("P1", FourCrotchets(1)))); }},
        {"ListenedWavOverThePiece",
         [](TempFolder& f) {
             // Here the --wav output is the piece being listened to.
             const std::string path = f.Write("tune.midxml", OneNoteMidiXml());
             return std::vector<std::string>{"listen", path, "--wav", path};
         },
         1, "is the input file",
         [](TempFolder& f, const ProgramRun&) { EXPECT_EQ(ReadWholeFile(f / "tune.midxml"), OneNoteMidiXml()); }},
        {"ListenedMidiThroughALinkOverThePiece",
         [](TempFolder& f) {
             // Here the output is a symbolic link to the input, so comparing names alone would not
             // find the clash.
             f.Write("tune.mid", MidiFile({OneNote()}));
             fs::create_symlink(f / "tune.mid", f / "link.mid");
             return std::vector<std::string>{"listen", f / "tune.mid", "--mid", f / "link.mid"};
         },
         1, "is the input file",
         [](TempFolder& f, const ProgramRun&) { EXPECT_EQ(ReadWholeFile(f / "tune.mid"), MidiFile({OneNote()})); }},
        {"PlayedRecordingOverTheTaps",
         [](TempFolder& f) {
             // Here the recording's output name is the tap file itself.
             f.Write("tune.midxml", OneNoteMidiXml());
             // Named as the recording would be, so that no ".mid" is added to the name given.
             const std::string tapFile = f.Write("taps.mid", "0 90 3C 40\n");
             return std::vector<std::string>{"play", f / "tune.midxml", tapFile, "--mid", tapFile};
         },
         1, "is the input file",
         [](TempFolder& f, const ProgramRun&) { EXPECT_EQ(ReadWholeFile(f / "taps.mid"), "0 90 3C 40\n"); }},
        {"MidiWhoseMidiXmlWouldPassTheReadersCap",
         [](TempFolder& f) { return std::vector<std::string>{"import", f.Write("long.mid", RunningStatusMidi(5500000))}; },
         1, "its MidiXML text would be longer than the 256 MB a MidiXML file may have: nothing is written",
         [](TempFolder& f, const ProgramRun&) { EXPECT_FALSE(fs::exists(f / "long.midxml")); }},
        {"ListenTempoNotANumber",
         [](TempFolder& f) { return std::vector<std::string>{"listen", f.Write("tune.midxml", OneNoteMidiXml()), "--tempo", "nan"}; },
         2, "listen: --tempo \"nan\" is not a number"},
        {"ListenTempoInfinite",
         [](TempFolder& f) { return std::vector<std::string>{"listen", f.Write("tune.midxml", OneNoteMidiXml()), "--tempo", "1e999"}; },
         2, "listen: --tempo \"1e999\" lies outside 25 to 200"},
        {"PlaySplitNoteNotANumber",
         [](TempFolder& f) {
             // The piece is valid, so the refusal can only come from the option value.
             f.Write("tune.midxml", OneNoteMidiXml());
             // -inf as the split note must be refused by range, exit status 2, before any playing.
             return std::vector<std::string>{"play", f / "tune.midxml", f.Write("taps.txt", "0 90 3C 40\n"), "--two-hands", "-inf"};
         },
         2, "play: --two-hands \"-inf\" lies outside 0 to 127"},
        {"TiedEighthsThroughTwoThousandBars",
         [](TempFolder& f) {
             // Eight notes each with a tie that stops and starts again, so the note runs on
             // through every bar.
             std::string eighths;
             for (int i = 0; i < 8; ++i) eighths += Note("C", 4, 1, 1, false, TieStopStart());
             return std::vector<std::string>{"import", f.Write("tied.xml", LongScore(2000, Counted, "", eighths))};
         },
         0, kMusicEditorAdvice,
         [](TempFolder&, const ProgramRun& run) {
             // All 2000 bars must be read, and the tied notes must come out as one.
             EXPECT_NE(run.out.find("Measures:2000\n"), std::string::npos) << run.out;
             EXPECT_NE(run.out.find("SlotCount 0 1\n"), std::string::npos) << "one note, tied through";
         }},
        {"EveryBarNumberedOne",
         [](TempFolder& f) {
             // Every bar is numbered 1, so every bar after the first repeats a number.
             return std::vector<std::string>{
                 "import", f.Write("ones.xml", LongScore(2000, [](int) { return std::string("1"); }, "", Note("C", 4, 8, 1)))};
         },
         0, kMusicEditorAdvice,
         [](TempFolder&, const ProgramRun& run) {
             // 2000 bars, 1999 with a repeated number, reported in a single summary line rather
             // than one line per bar.
             EXPECT_EQ(Occurrences(run.out, "1999 bars have a number that repeats, goes back or is not a number"), 1u)
                 << run.out;
             EXPECT_NE(run.out.find("SlotCount 0 2000\n"), std::string::npos) << "no note lost";
         }},
        {"TempoMarkOfAlmostNothing",
         [](TempFolder& f) {
             // The tempo is far below the range the message names; the tempo is refused but the
             // import still exits 0.
             return std::vector<std::string>{
                 "import", f.Write("still.xml", LongScore(4, Counted, TempoMark("1e-300"), Note("C", 4, 8, 1)))};
         },
         0, kMusicEditorAdvice,
         [](TempFolder&, const ProgramRun& run) {
             EXPECT_EQ(Occurrences(run.out, "a tempo of 1e-300 crotchets a minute is outside 10 to 1000"), 1u) << run.out;
         }},
        {"ListenedForDaysAtTheSlowestTempo",
         [](TempFolder& f) {
             // At this tempo 2000 bars would last for days; the listen output has to be cut at
             // kMaxPassageMs.
             return std::vector<std::string>{
                 "listen", f.Write("slow.xml", LongScore(2000, Counted, TempoMark("1e-7"), Note("C", 4, 8, 1)))};
         },
         0, kMusicEditorAdvice,
         [](TempFolder&, const ProgramRun& run) {
             // Failing here stops the case before stoll would run on an empty output.
             ASSERT_FALSE(run.out.empty());
             EXPECT_LE(LastListenedMs(run.out), kMaxPassageMs);
             // The last message must come within 24 seconds of the limit, so the passage is cut at
             // the limit and not much earlier.
             EXPECT_GT(LastListenedMs(run.out), kMaxPassageMs - 24000) << "the passage runs to the limit";
         }},
        // Numbers inside the piece files: refused by name, never read as some other number.
        {"MusicXmlNumbersNoFileMeans",
         [](TempFolder& f) {
             // Octave 99 on every C, and a tempo of 1e400, which overflows a double.
             std::string bars = LongScore(2, Counted, TempoMark("1e400"), Note("C", 99, 2, 1) + Note("D", 4, 2, 1));
             // Swaps the first duration of 2 for NaN; the 12 characters replaced are exactly
             // "<duration>2<".
             bars.replace(bars.find("<duration>2<"), 12, "<duration>NaN<");
             return std::vector<std::string>{"import", f.Write("numbers.xml", bars)};
         },
         0, kMusicEditorAdvice,
         [](TempFolder&, const ProgramRun& run) {
             for (const char* line : {"Bar 1: <octave> \"99\" lies outside 0 to 9: the value is not used\n",
                                      "Bar 1: tempo \"1e400\" lies outside 0 to 1e+308: the value is not used\n",
                                      "Bar 1: <duration> \"NaN\" is not a number: the value is not used\n"})
                 EXPECT_EQ(Occurrences(run.out, line), 1u) << run.out;
             // Each bad value is named once, and the notes using it are dropped rather than read
             // as some other number.
             EXPECT_NE(run.out.find("SlotCount 0 2\n"), std::string::npos) << "the two D4s, the C99s skipped";
         }},
        {"MusicXmlDivisionsOfZero",
         [](TempFolder& f) {
             std::string bars = LongScore(2, Counted, "", Note("C", 4, 2, 1));
             // Replaces exactly the 13 characters "<divisions>2<", leaving the score without a
             // usable divisions value.
             bars.replace(bars.find("<divisions>2<"), 13, "<divisions>0<");
             return std::vector<std::string>{"import", f.Write("zero.xml", bars)};
         },
         1, "Nothing in this MusicXML file can be played",
         [](TempFolder&, const ProgramRun& run) {
             // Divisions of 0 are refused, so no note can be timed and the import fails with
             // status 1.
             EXPECT_EQ(Occurrences(run.out, "<divisions> \"0\" lies outside 1 to 32767: the value is not used"), 1u)
                 << run.out;
             EXPECT_NE(run.out.find("SlotCount 0 0\n"), std::string::npos) << "no note is timed without divisions";
         }},
        {"MusicXmlAlterOfALetter",
         [](TempFolder& f) {
             // Builds one note with an <alter> of 1, then turns that alter into the letter x.
             std::string bars = LongScore(1, Counted, "", Note("C", 4, 2, 1, false, "", 1));
             bars.replace(bars.find("<alter>1<"), 9, "<alter>x<");
             return std::vector<std::string>{"import", f.Write("alter.xml", bars)};
         },
         1, "Nothing in this MusicXML file can be played",
         [](TempFolder&, const ProgramRun& run) {
             EXPECT_EQ(Occurrences(run.out, "Bar 1: <alter> \"x\" is not a number: the value is not used\n"), 1u) << run.out;
             // The note is dropped, and no silently natural C is produced.
             EXPECT_NE(run.out.find("SlotCount 0 0\n"), std::string::npos) << "not read as a C natural";
         }},
        {"MidiXmlChannelBelowOne",
         [](TempFolder& f) {
             // Adds a Channel of -5 to the NoteOn event; the 13 characters replaced are exactly
             // Type="NoteOn".
             std::string text = OneNoteMidiXml();
             text.replace(text.find("Type=\"NoteOn\""), 13, "Type=\"NoteOn\" Channel=\"-5\"");
             return std::vector<std::string>{"import", f.Write("channel.midxml", text)};
         },
         1, "Channel \"-5\" lies outside 1 to 16: the piece cannot be read"},
        {"MidiXmlDeltaBeyondEveryNumber",
         [](TempFolder& f) {
             // Gives the delta a value that overflows a double.
             std::string text = OneNoteMidiXml();
             text.replace(text.find("DeltaTimeTicks=\"96\""), 20, "DeltaTimeTicks=\"1e400\"");
             return std::vector<std::string>{"import", f.Write("delta.midxml", text)};
         },
         1, "DeltaTimeTicks \"1e400\" lies outside 0 to 268435455: the piece cannot be read"},
        {"TapFileIsAPipe",
         [](TempFolder& f) {
             // The piece is valid; only the tap file is a pipe, which would block the reader.
             f.Write("tune.midxml", OneNoteMidiXml());
             MakeFifo(f / "taps.txt");
             return std::vector<std::string>{"play", f / "tune.midxml", f / "taps.txt"};
         },
         1, "is a pipe (FIFO), not a regular file"},
    };
}

// Each HostileCase becomes its own test, named by its name field.
class HostileInput : public ::testing::TestWithParam<HostileCase> {};

// Builds the inputs, runs the tool under the watchdog, and checks the exit status, that the
// expected message appears exactly once, and any further checks.
TEST_P(HostileInput, EndsInTimeWithARefusalOrACorrectPiece) {
    const HostileCase& c = GetParam();
    TempFolder folder;
    const std::vector<std::string> args = c.make(folder);
    const ProgramRun run = RunCli(args);
    // A status of -1 is taken as the tool not being built, the case RunCli returns early for.
    if (run.status == -1) GTEST_SKIP() << "tapaccordo-cli is not built";
    // ASSERT stops the case here, since a run the watchdog ended says nothing about the other
    // checks.
    ASSERT_NE(run.status, kWatchdogStatus) << "still running after " << kWatchdogSeconds << " s";
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(Occurrences(run.err, c.told), 1u) << run.err;
    if (c.after) c.after(folder, run);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(Cases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Every file the program writes from a command (the recording, the rendered sound, the
// converter's MidiXML) replaces a link at its name instead of writing through it, and never
// uses a temporary name someone could have planted a link at beforehand.
TEST(WrittenFiles, ALinkAtTheNameIsReplacedAndNoPlantedTemporaryNameIsFollowed) {
    // One file each command writes, the target name to be replaced, and the command that writes
    // it.
    const struct {
        const char* name;
        std::string target;  // the file written
        std::vector<std::string> args;  // "DIR/" stands for the folder
    } cases[] = {
        {"recording", "out.mid", {"play", "DIR/tune.midxml", "DIR/taps.txt", "--mid", "DIR/out.mid"}},
        {"rendered sound", "out.wav", {"play", "DIR/tune.midxml", "DIR/taps.txt", "--wav", "DIR/out.wav"}},
        {"converter output", "tune.midxml", {"import", "DIR/tune.mid"}},
    };
    // The content the linked file must still hold after every run; a write through any link would
    // change it.
    const std::string own = "the player's own file";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // In the converter case tune.midxml is the written target, so only a link is placed at
        // that name.
        if (c.target != "tune.midxml") folder.Write("tune.midxml", OneNoteMidiXml());
        folder.Write("tune.mid", MidiFile({OneNote()}));
        folder.Write("taps.txt", "0 90 3C 40\n500 80 3C 00\n");
        // The file every planted link points to, kept in a subfolder so the links all lead outside
        // the names the tool writes.
        const std::string ownPath = folder.Write("own/file", own);
        // A link at the output name itself: the tool must replace the link, not write through it.
        fs::create_symlink(ownPath, folder / c.target);
        // The names a writer with a fixed temporary name would use, each a link to the same file.
        const std::vector<std::string> planted = {c.target + ".part", c.target + ".tmp", "." + c.target + ".tmp",
                                                  c.target + "~"};
        // Each planted name must still be a link afterwards, which shows the tool neither wrote
        // through nor replaced them.
        for (const std::string& name : planted) fs::create_symlink(ownPath, folder / name);
        std::vector<std::string> args;
        // Arguments starting with DIR/ become paths in this case's folder; rfind from position 0
        // tests for the prefix.
        for (const std::string& arg : c.args)
            args.push_back(arg.rfind("DIR/", 0) == 0 ? folder / arg.substr(4) : arg);

        const ProgramRun run = RunCli(args);
        if (run.status == -1) GTEST_SKIP() << "tapaccordo-cli is not built";
        // A render failure that mentions a sound font skips only this case; the other cases still
        // run.
        if (run.status != 0 && run.err.find("sound font") != std::string::npos) continue;  // nothing to render with
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadWholeFile(ownPath), own);
        EXPECT_FALSE(fs::is_symlink(folder / c.target)) << "the link itself is replaced";
        EXPECT_TRUE(fs::is_regular_file(folder / c.target));
        EXPECT_GT(fs::file_size(folder / c.target), 0u);
        for (const std::string& name : planted) EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
        // Only the inputs, the own subfolder, the target and the planted links may remain, so a
        // temporary file left behind fails the case.
        for (const auto& name : FolderEntries(folder.Path())) {
            const bool expected = name == "own" || name == "tune.mid" || name == "tune.midxml" || name == "taps.txt" ||
                                  name == c.target ||
                                  std::find(planted.begin(), planted.end(), name) != planted.end();
            EXPECT_TRUE(expected) << "left behind: " << name;
        }
    }
}

}  // namespace
}  // namespace tap::test
