#include "tools/korvexal/MidiXmlWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "formats/MidiXmlFormat.h"
#include "tools/korvexal/MidiText.h"

namespace tap {
namespace {

// A fixed buffer handed to the sink whenever it fills: lines are composed in place, and the
// text of a large file never sits in memory as a whole.
class PieceBuffer {
public:
    // The longest stretch written at once through Room(): an event line without its data.
    static constexpr std::size_t MaxRoom = 256;
    static constexpr std::size_t Size = MidiXmlPieceBytes + MaxRoom;

    explicit PieceBuffer(const MidiXmlSink& sink) : sink_(sink), buffer_(new char[Size]) {}

    // A place for up to n <= MaxRoom characters; Used(k) then keeps k of them.
    char* Room(std::size_t n) {
        if (used_ + n > Size) Flush();
        return buffer_.get() + used_;
    }
    void Used(std::size_t k) {
        used_ += k;
        if (used_ >= MidiXmlPieceBytes) Flush();
    }
    void Put(std::string_view text) {
        while (!text.empty()) {
            const std::size_t n = std::min(text.size(), Size - used_);
            std::memcpy(buffer_.get() + used_, text.data(), n);
            used_ += n;
            text.remove_prefix(n);
            if (used_ >= MidiXmlPieceBytes) Flush();
        }
    }
    bool Finish() {
        Flush();
        return ok_;
    }

private:
    void Flush() {
        if (used_ > 0 && ok_) ok_ = sink_(std::string_view(buffer_.get(), used_));
        used_ = 0;
    }

    const MidiXmlSink& sink_;
    std::unique_ptr<char[]> buffer_;  // not cleared: only what is written is handed on
    std::size_t used_ = 0;
    bool ok_ = true;
};

char* PutLiteral(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// The start of an attribute: a blank, its name and the start of its value.
char* PutAttribute(char* at, std::string_view name) {
    *at++ = ' ';
    at = PutLiteral(at, name);
    return PutLiteral(at, kMidiXmlValueStart);
}

char* PutDecimal(char* at, std::uint64_t value) {
    char digits[20];
    int n = 0;
    do { digits[n++] = static_cast<char>('0' + value % 10); value /= 10; } while (value != 0);
    while (n > 0) *at++ = digits[--n];
    return at;
}

constexpr char HexDigits[] = "0123456789ABCDEF";
// Two digits and the blank between bytes: what the reader steps by from one byte to the next.
static_assert(kMidiXmlDataByteStride == 3);

// Data bytes as two upper-case hexadecimal digits each, one blank apart: the reader finds
// byte k at a fixed distance from "Data".
class HexBytes {
public:
    explicit HexBytes(PieceBuffer& out) : out_(out) {}
    void Add(std::uint8_t b) {
        char* at = out_.Room(3);
        char* start = at;
        if (!first_) *at++ = ' ';
        first_ = false;
        *at++ = HexDigits[b >> 4];
        *at++ = HexDigits[b & 0x0F];
        out_.Used(static_cast<std::size_t>(at - start));
    }
    void Add(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) Add(b);
    }
    void AddQuantity(std::uint32_t value) {
        std::uint8_t groups[5];
        int n = 0;
        do { groups[n++] = static_cast<std::uint8_t>(value & 0x7F); value >>= 7; } while (value != 0);
        while (n > 1) Add(static_cast<std::uint8_t>(groups[--n] | 0x80));
        Add(groups[0]);
    }

private:
    PieceBuffer& out_;
    bool first_ = true;
};

bool IsTextMeta(const SmfEvent& event) {
    return event.kind == SmfEventKind::Meta && event.metaType >= 0x01 && event.metaType <= 0x0F;
}

// Tempo in force at the start: the first tempo event at tick 0, in track order.
std::uint32_t StartTempo(const SmfFile& file) {
    for (const SmfTrack& track : file.tracks) {
        for (const SmfEvent& event : track.events) {
            if (event.deltaTicks != 0) break;
            if (event.kind == SmfEventKind::Meta && event.metaType == 0x51 && event.dataLength >= 3) {
                const auto data = file.Data(event);
                const std::uint32_t tempo = (std::uint32_t{data[0]} << 16) | (std::uint32_t{data[1]} << 8) | data[2];
                if (tempo != 0) return tempo;
            }
        }
    }
    return DefaultMicrosecondsPerCrotchet;
}

}  // namespace

int MidiXmlTicksPerCrotchet(const SmfFile& file) {
    if (!file.IsSmpte()) return file.TicksPerCrotchetField();
    // ticks per crotchet = rate x ticksPerFrame x tempo / 1e6, rate = fps or 30000/1001.
    const std::uint64_t ticksPerFrame = static_cast<std::uint64_t>(file.SmpteTicksPerFrame());
    const int fps = file.SmpteFramesPerSecond();
    std::uint64_t numerator = ticksPerFrame * StartTempo(file);
    std::uint64_t denominator = 1000000;
    if (fps == 29) {
        numerator *= 30000;
        denominator *= 1001;
    } else {
        numerator *= static_cast<std::uint64_t>(fps);
    }
    std::uint64_t quotient = numerator / denominator;
    const std::uint64_t remainder = numerator % denominator;
    if (remainder * 2 > denominator || (remainder * 2 == denominator && quotient % 2 == 1)) ++quotient;
    return quotient == 0 ? 1 : static_cast<int>(quotient);
}

std::string_view MidiXmlTypeName(const SmfEvent& event) {
    switch (event.kind) {
        case SmfEventKind::SysEx: return "SysEx";
        case SmfEventKind::SysExEscape: return "SysExEscape";
        case SmfEventKind::Channel:
            switch (event.status & 0xF0) {
                case 0x80: return kMidiXmlNoteOff;
                case 0x90: return kMidiXmlNoteOn;
                case 0xA0: return "KeyPressure";
                case 0xB0: return "ControlChange";
                case 0xC0: return "ProgramChange";
                case 0xD0: return "ChannelPressure";
                default: return "PitchBend";
            }
        case SmfEventKind::Meta: break;
    }
    switch (event.metaType) {
        case 0x00: return "SequenceNumber";
        case 0x01: return "Text";
        case 0x02: return "Copyright";
        case 0x03: return kMidiXmlTrackName;
        case 0x04: return "InstrumentName";
        case 0x05: return "Lyric";
        case 0x06: return "Marker";
        case 0x07: return "CuePoint";
        case 0x08: return "ProgramName";
        case 0x09: return "DeviceName";
        case 0x20: return "ChannelPrefix";
        case 0x21: return "MidiPort";
        case 0x2F: return "EndOfTrack";
        case 0x51: return "Tempo";
        case 0x54: return "SmpteOffset";
        // The reader takes numerator and denominator from the 3rd and 4th bytes after "Data",
        // behind the type and a one-byte length. A time signature too short to hold them, or so
        // long that its length takes more than one byte, is written as a plain meta event.
        case 0x58: return event.dataLength >= 2 && event.dataLength < 0x80 ? kMidiXmlTimeSignature : "Meta";
        case 0x59: return "KeySignature";
        case 0x7F: return "SequencerSpecific";
        default: return "Meta";
    }
}

bool WriteMidiXml(const SmfFile& file, const MidiXmlSink& sink) {
    PieceBuffer out(sink);
    char* const headStart = out.Room(PieceBuffer::MaxRoom);
    char* at = PutLiteral(headStart, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // The header's first "Ticks" is its ticks per crotchet: no attribute before it may hold the word.
    at = PutLiteral(at, kMidiXmlHeader);
    at = PutAttribute(at, "Format");
    at = PutDecimal(at, static_cast<std::uint64_t>(file.format));
    at = PutLiteral(at, "\"");
    at = PutAttribute(at, "TrackCount");
    at = PutDecimal(at, file.tracks.size());
    at = PutLiteral(at, "\"");
    at = PutAttribute(at, kMidiXmlTicks);
    at = PutDecimal(at, static_cast<std::uint64_t>(MidiXmlTicksPerCrotchet(file)));
    at = PutLiteral(at, "\"");
    if (file.IsSmpte()) {
        at = PutAttribute(at, "FrameRate");
        if (file.SmpteFramesPerSecond() == 29) at = PutLiteral(at, "29.97");
        else at = PutDecimal(at, static_cast<std::uint64_t>(file.SmpteFramesPerSecond()));
        at = PutLiteral(at, "\"");
        at = PutAttribute(at, "FrameResolution");
        at = PutDecimal(at, static_cast<std::uint64_t>(file.SmpteTicksPerFrame()));
        at = PutLiteral(at, "\"");
    }
    at = PutLiteral(at, ">\n");
    out.Used(static_cast<std::size_t>(at - headStart));

    std::string text;
    for (std::size_t t = 0; t < file.tracks.size(); ++t) {
        char* start = out.Room(PieceBuffer::MaxRoom);
        at = PutLiteral(start, kMidiXmlTrackStart);
        at = PutAttribute(at, "Number");
        at = PutDecimal(at, t + 1);
        at = PutLiteral(at, "\">\n");
        out.Used(static_cast<std::size_t>(at - start));
        for (const SmfEvent& event : file.tracks[t].events) {
            const auto data = file.Data(event);
            start = out.Room(PieceBuffer::MaxRoom);
            // The event marker ends with the delta time's attribute name.
            at = PutLiteral(start, kMidiXmlEvent);
            at = PutLiteral(at, kMidiXmlValueStart);
            at = PutDecimal(at, event.deltaTicks);
            at = PutLiteral(at, "\"");
            at = PutAttribute(at, "Type");
            at = PutLiteral(at, MidiXmlTypeName(event));
            at = PutLiteral(at, "\"");
            if (event.kind == SmfEventKind::Channel) {
                at = PutAttribute(at, "Channel");
                at = PutDecimal(at, (event.status & 0x0Fu) + 1u);
                at = PutLiteral(at, "\"");
                at = PutAttribute(at, kMidiXmlData);
                // One or two data bytes: the whole line fits the room taken.
                *at++ = HexDigits[data[0] >> 4];
                *at++ = HexDigits[data[0] & 0x0F];
                if (data.size() > 1) {
                    *at++ = ' ';
                    *at++ = HexDigits[data[1] >> 4];
                    *at++ = HexDigits[data[1] & 0x0F];
                }
                at = PutLiteral(at, "\"/>\n");
                out.Used(static_cast<std::size_t>(at - start));
                continue;
            }
            at = PutAttribute(at, kMidiXmlData);
            out.Used(static_cast<std::size_t>(at - start));
            HexBytes hex(out);
            if (event.kind == SmfEventKind::Meta) hex.Add(event.metaType);
            hex.AddQuantity(event.dataLength);
            hex.Add(data);
            if (IsTextMeta(event)) {
                out.Put("\"");
                out.Put(kMidiXmlTextStart);
                text.clear();
                AppendEscapedMidiXmlText(text, DecodeMidiText(data));
                out.Put(text);
                out.Put(kMidiXmlTextEnd);
                out.Put("Event>\n");
            } else {
                out.Put("\"/>\n");
            }
        }
        out.Put(kMidiXmlTrackEnd);
        out.Put("\n");
    }
    out.Put("</MidiFile>\n");
    return out.Finish();
}

std::string ToMidiXml(const SmfFile& file) {
    std::string out;
    // About 70 characters for an event of 3 or 4 bytes; one allocation spares the copies.
    out.reserve(256 + file.bytes.size() * 20);
    WriteMidiXml(file, [&out](std::string_view piece) {
        out += piece;
        return true;
    });
    return out;
}

}  // namespace tap
