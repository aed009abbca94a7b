#include "tools/korvexal/MidiXmlWriter.h"

#include "tools/korvexal/MidiXmlText.h"

namespace tap {
namespace {

void AppendDecimal(std::string& out, std::uint64_t value) {
    char buffer[20];
    int n = 0;
    do { buffer[n++] = static_cast<char>('0' + value % 10); value /= 10; } while (value != 0);
    while (n > 0) out += buffer[--n];
}

// Data bytes as two upper-case hexadecimal digits each, one blank apart: the reader finds
// byte k at a fixed distance from "Data".
class HexBytes {
public:
    explicit HexBytes(std::string& out) : out_(out) {}
    void Add(std::uint8_t b) {
        static constexpr char digits[] = "0123456789ABCDEF";
        if (!first_) out_ += ' ';
        first_ = false;
        out_ += digits[b >> 4];
        out_ += digits[b & 0x0F];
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
    std::string& out_;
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
                case 0x80: return "NoteOff";
                case 0x90: return "NoteOn";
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
        case 0x03: return "TrackName";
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
        // The reader takes numerator and denominator from the first two payload bytes; a time
        // signature too short to hold them is written as a plain meta event.
        case 0x58: return event.dataLength >= 2 ? "TimeSignature" : "Meta";
        case 0x59: return "KeySignature";
        case 0x7F: return "SequencerSpecific";
        default: return "Meta";
    }
}

void AppendMidiXml(std::string& out, const SmfFile& file) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MidiFile Format=\"";
    AppendDecimal(out, static_cast<std::uint64_t>(file.format));
    out += "\" TrackCount=\"";
    AppendDecimal(out, file.tracks.size());
    out += "\" Ticks=\"";
    AppendDecimal(out, static_cast<std::uint64_t>(MidiXmlTicksPerCrotchet(file)));
    out += '"';
    if (file.IsSmpte()) {
        out += file.SmpteFramesPerSecond() == 29 ? " FrameRate=\"29.97" : " FrameRate=\"";
        if (file.SmpteFramesPerSecond() != 29) AppendDecimal(out, static_cast<std::uint64_t>(file.SmpteFramesPerSecond()));
        out += "\" FrameResolution=\"";
        AppendDecimal(out, static_cast<std::uint64_t>(file.SmpteTicksPerFrame()));
        out += '"';
    }
    out += ">\n";

    std::string text;
    for (std::size_t t = 0; t < file.tracks.size(); ++t) {
        out += "  <TrackChunk Number=\"";
        AppendDecimal(out, t + 1);
        out += "\">\n";
        for (const SmfEvent& event : file.tracks[t].events) {
            const auto data = file.Data(event);
            out += "    <Event DeltaTimeTicks=\"";
            AppendDecimal(out, event.deltaTicks);
            out += "\" Type=\"";
            out += MidiXmlTypeName(event);
            if (event.kind == SmfEventKind::Channel) {
                out += "\" Channel=\"";
                AppendDecimal(out, (event.status & 0x0Fu) + 1u);
            }
            out += "\" Data=\"";
            HexBytes hex(out);
            if (event.kind == SmfEventKind::Meta) hex.Add(event.metaType);
            if (event.kind != SmfEventKind::Channel) hex.AddQuantity(event.dataLength);
            hex.Add(data);
            if (IsTextMeta(event)) {
                out += "\">";
                text = DecodeMidiText(data);
                AppendEscapedMidiXmlText(out, text);
                out += "</Event>\n";
            } else {
                out += "\"/>\n";
            }
        }
        out += "  </TrackChunk>\n";
    }
    out += "</MidiFile>\n";
}

std::string ToMidiXml(const SmfFile& file) {
    std::string out;
    // About 60 characters per event of 3 to 4 bytes.
    out.reserve(256 + file.bytes.size() * 20);
    AppendMidiXml(out, file);
    return out;
}

}  // namespace tap
