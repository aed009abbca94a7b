#include "import/normalize/MusicXmlNormalizer.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "import/normalize/LineWriter.h"
#include "import/normalize/MxlArchive.h"

namespace tap {
namespace {

// Entity expansion beyond this many times the document's own bytes is refused once the
// expanded text passes the threshold: a few nested entities cannot grow a small file into
// gigabytes, nor keep the parser busy for long.
constexpr float kMaxAmplification = 2.0f;
constexpr unsigned long long kAmplificationThreshold = 4ull << 20;

// What the normaliser holds (the text written so far, the parts of a timewise score, the text
// of the element being read) stays within this many times the file's bytes, plus a floor for
// small files. Without entities or attribute defaults the text is rarely longer than the file:
// a line end per element and a voice per note are all it adds.
constexpr std::size_t kMaxGrowth = 2;
constexpr std::size_t kGrowthFloor = std::size_t{1} << 20;

// MusicXML nests a dozen elements deep; each open element costs a few hundred bytes, so a file
// of nothing but start tags is refused long before it costs gigabytes.
constexpr std::size_t kMaxDepth = 256;

// Text longer than this is given back after its element is written, so that the slots kept
// for their capacity hold no more than this each.
constexpr std::size_t kKeptTextCapacity = std::size_t{64} << 10;

// Text elements whose words are prose: their blanks and line breaks are the author's and are
// kept as written. Every other element holds a value, whose surrounding blanks mean nothing.
constexpr std::array<std::string_view, 14> kProse{
    "credit-words", "words",        "movement-title", "work-title",      "movement-number",
    "work-number",  "creator",      "rights",         "text",            "part-name",
    "part-abbreviation", "instrument-name", "display-text", "rehearsal"};

bool IsProse(std::string_view name) { return std::find(kProse.begin(), kProse.end(), name) != kProse.end(); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

struct OpenElement {
    std::string text;
    std::size_t nameLength = 0;  // its end tag's name is its start tag's
    bool measure = false;  // a <measure>, which in a timewise score holds the parts
    bool hasChildren = false;
    bool written = false;  // its start tag is closed: it has children
    bool hidden = false;   // a timewise bar or part, written in partwise form instead
    bool voiceSeen = false;  // a note's own <voice>
};

struct TimewisePart {
    std::string id;
    std::string text;
};

class Normalizer {
public:
    explicit Normalizer(NormalizedMusicXml& result) : result_(result), stack_(kMaxDepth) {}

    bool Run(std::string_view bytes);
    // The file from its first bytes on, head, which the caller has read already.
    bool Run(InputFileReader& file, std::string_view head);

private:
    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** atts) {
        ++static_cast<Normalizer*>(self)->events_;
        static_cast<Normalizer*>(self)->Start(name, atts);
    }
    static void XMLCALL OnEnd(void* self, const XML_Char* name) {
        ++static_cast<Normalizer*>(self)->events_;
        static_cast<Normalizer*>(self)->End(name);
    }
    static void XMLCALL OnComment(void* self, const XML_Char*) { ++static_cast<Normalizer*>(self)->events_; }
    static void XMLCALL OnText(void* self, const XML_Char* text, int length) {
        Normalizer& n = *static_cast<Normalizer*>(self);
        ++n.events_;
        if (n.depth_ == 0) return;
        // The text of an element with children is never written: the blanks between them are
        // most of a file's text.
        OpenElement& element = n.stack_[n.depth_ - 1];
        if (element.hasChildren) return;
        element.text.append(text, static_cast<std::size_t>(length));
        n.CheckHeld(element.text.size());
    }
    // A default a DTD gives an attribute would be copied onto every element that leaves it
    // out: a few bytes of file could stand for gigabytes of text. No score needs one.
    static void XMLCALL OnAttributeList(void* self, const XML_Char* element, const XML_Char* attribute,
                                        const XML_Char*, const XML_Char* defaultValue, int) {
        if (defaultValue == nullptr) return;
        static_cast<Normalizer*>(self)->Fail("The file's document type gives the attribute " + std::string(attribute) +
                                             " of <" + std::string(element) +
                                             "> a default value, which this program does not read");
    }
    // A reference to an entity that is declared outside the file (or not at all) is left out:
    // nothing is ever fetched to resolve it.
    static void XMLCALL OnSkippedEntity(void*, const XML_Char*, int) {}

    using ParserPtr = std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)>;
    ParserPtr Begin(std::size_t bytes);
    bool Finish(bool ok);
    // Whether the last piece ended any token: while none does, the next is twice as long.
    std::size_t NextPiece(std::size_t piece);

    void Start(std::string_view name, const XML_Char** atts);
    // name: the element's, of the length its start found.
    void End(const XML_Char* name);
    void WriteStart(OpenElement& element);
    // "<name attrs", without its ">".
    void PutStartTag(std::string_view name, const XML_Char** atts);
    void WriteTo(std::string* sink) {
        sink_ = sink;
        writer_.WriteTo(sink);
    }
    void Fail(std::string message);
    // Stops the parse when what is held, with extra bytes more, passes the growth cap. Called
    // for every start tag and every piece of text: the check is kept small enough to be
    // inlined, the refusal apart.
    void CheckHeld(std::size_t extra) {
        std::size_t held = text_.size() + writer_.Buffered() + partsHeld_ + extra;
        if (sink_ != &text_) held += sink_->size();
        if (held > maxHeld_) RefuseGrowth();
    }
    void RefuseGrowth();
    // Text is heard from an element's start to the first end after it: past an end, the element
    // still open has children, whose text is never written, and the parser need not report it.
    void HearText(bool hear) {
        if (hear == hearingText_) return;
        hearingText_ = hear;
        XML_SetCharacterDataHandler(parser_, hear ? &OnText : nullptr);
    }

    NormalizedMusicXml& result_;
    std::string text_;  // the canonical text written so far
    std::string* sink_ = &text_;  // where the writer writes: the text, or a timewise part
    LineWriter writer_;
    XML_Parser parser_ = nullptr;
    std::vector<OpenElement> stack_;  // as deep as may be; entries beyond depth_ kept for their capacity
    std::size_t depth_ = 0;
    bool timewise_ = false;
    std::string barTag_;  // a timewise bar's start tag, given to each of its parts
    std::vector<TimewisePart> parts_;
    std::unordered_map<std::string, std::size_t> partIndex_;  // a timewise part's place in parts_
    std::size_t partsHeld_ = 0;  // bytes of the timewise parts written before the current one
    std::size_t maxHeld_ = 0;
    std::size_t events_ = 0;  // tokens ended during the current piece
    bool hearingText_ = true;
    std::string failure_;
};

// A bar's number and a part's id lead their tags: the reader finds bars and parts by them.
void Normalizer::PutStartTag(std::string_view name, const XML_Char** atts) {
    writer_.PutOpen(name);
    const char* lead = name == "measure" ? "number" : name == "part" ? "id" : nullptr;
    if (lead == nullptr) {
        for (int i = 0; atts[i] != nullptr; i += 2) writer_.PutAttribute(atts[i], atts[i + 1]);
        return;
    }
    for (int i = 0; atts[i] != nullptr; i += 2)
        if (std::string_view(atts[i]) == lead) writer_.PutAttribute(atts[i], atts[i + 1]);
    for (int i = 0; atts[i] != nullptr; i += 2)
        if (std::string_view(atts[i]) != lead) writer_.PutAttribute(atts[i], atts[i + 1]);
}

void Normalizer::Fail(std::string message) {
    if (failure_.empty()) failure_ = std::move(message);
    XML_StopParser(parser_, XML_FALSE);
}

void Normalizer::RefuseGrowth() {
    if (failure_.empty())
        Fail("The file's text grows to more than " + std::to_string(kMaxGrowth) +
             " times its size when written one element a line (entities or attributes given by its "
             "document type): it is not read");
}

void Normalizer::WriteStart(OpenElement& element) {
    if (element.written || element.hidden) return;
    element.written = true;
    writer_.Put('>');
    writer_.EndLine();
}

void Normalizer::Start(std::string_view name, const XML_Char** atts) {
    if (depth_ == 0) {
        if (name == "score-timewise") {
            timewise_ = true;
        } else if (name != "score-partwise") {
            Fail("Not a MusicXML score: its first element is <" + std::string(name) + ">");
            return;
        }
    }
    if (depth_ >= kMaxDepth) {
        Fail("Elements are nested more than " + std::to_string(kMaxDepth) + " deep: not a MusicXML score");
        return;
    }
    CheckHeld(0);
    if (depth_ > 0) {
        OpenElement& parent = stack_[depth_ - 1];
        // The text of an element with children is never written: it is dropped at once, and
        // given back when it is long, as a written element's text is.
        if (!parent.hasChildren) {
            if (parent.text.capacity() > kKeptTextCapacity)
                std::string().swap(parent.text);
            else
                parent.text.clear();
        }
        parent.hasChildren = true;
        WriteStart(parent);
        if (name == "voice") parent.voiceSeen = true;
    }

    HearText(true);
    OpenElement& element = stack_[depth_++];
    element.nameLength = name.size();
    element.measure = name == "measure";
    element.text.clear();
    element.hasChildren = false;
    element.written = false;
    element.hidden = false;
    element.voiceSeen = false;
    // The start tag goes out at once: nothing else is written before the element's first child
    // or its end, which close it.
    if (depth_ == 1 && timewise_) {
        // Its parts are gathered and written at its end: the text's lines are found then.
        writer_.NoteLinesOf(nullptr);
        writer_.PutOpen("score-partwise");
        for (int i = 0; atts[i] != nullptr; i += 2) writer_.PutAttribute(atts[i], atts[i + 1]);
        return;
    }
    if (!timewise_) {
        PutStartTag(name, atts);
        return;
    }
    if (depth_ == 2 && name == "measure") {
        element.hidden = true;
        barTag_.clear();
        WriteTo(&barTag_);
        PutStartTag(name, atts);
        WriteTo(&text_);
    } else if (depth_ == 3 && name == "part" && stack_[1].measure) {
        element.hidden = true;
        std::string id;
        for (int i = 0; atts[i] != nullptr; i += 2)
            if (std::string_view(atts[i]) == "id") id = atts[i + 1];
        const auto [place, added] = partIndex_.try_emplace(id, parts_.size());
        if (added) parts_.push_back({id, {}});
        WriteTo(&parts_[place->second].text);
        partsHeld_ -= sink_->size();
        writer_.Put(barTag_);
        writer_.Put('>');
        writer_.EndLine();
    } else {
        PutStartTag(name, atts);
    }
}

void Normalizer::End(const XML_Char* endName) {
    // A refused root element still gets its end from the parser, which stops only after the
    // tag it is in: it was never pushed.
    if (depth_ == 0 || !failure_.empty()) return;
    HearText(false);
    OpenElement& element = stack_[--depth_];
    const std::string_view name(endName, element.nameLength);
    if (element.hidden) {
        if (name == "part") {
            writer_.PutEndTag("measure");
            writer_.Flush();
            partsHeld_ += sink_->size();
            WriteTo(&text_);
        }
        return;
    }
    if (depth_ == 0 && timewise_) {
        // The gathered parts close the score, each with its bars in the file's order.
        WriteStart(element);
        for (TimewisePart& part : parts_) {
            writer_.PutOpen("part");
            writer_.PutAttribute("id", part.id.c_str());
            writer_.Put('>');
            writer_.EndLine();
            writer_.Put(part.text);
            writer_.PutEndTag("part");
            std::string().swap(part.text);
        }
        writer_.PutEndTag("score-partwise");
        return;
    }
    if (element.hasChildren) {
        // A note without a voice is in voice 1, the one voice of its staff; the reader would
        // otherwise carry over whatever voice it read last.
        if (name == "note" && !element.voiceSeen) {
            writer_.PutOpen("voice");
            writer_.Put(">1");
            writer_.PutEndTag("voice");
        }
        writer_.PutEndTag(name);
        return;
    }
    const std::string_view trimmed = Trimmed(element.text);
    if (trimmed.empty()) {
        writer_.Put("/>");
        writer_.EndLine();
    } else {
        writer_.Put('>');
        // Only a text with blanks around it is written otherwise when it is prose.
        const bool blanksAround = trimmed.size() != element.text.size();
        writer_.PutText(blanksAround && IsProse(name) ? std::string_view(element.text) : trimmed);
        writer_.PutEndTag(name);
    }
    // What this wrote is counted by the check of the next start: the text was counted as it
    // came, and an end tag is no longer than its start tag.
    if (element.text.capacity() > kKeptTextCapacity) std::string().swap(element.text);
}

Normalizer::ParserPtr Normalizer::Begin(std::size_t bytes) {
    ParserPtr parser(XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser) {
        result_.error = "The XML parser could not be started";
        return parser;
    }
    parser_ = parser.get();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(parser_, &OnText);
    XML_SetSkippedEntityHandler(parser_, &OnSkippedEntity);
    XML_SetAttlistDeclHandler(parser_, &OnAttributeList);
    XML_SetCommentHandler(parser_, &OnComment);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser_, kMaxAmplification);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser_, kAmplificationThreshold);

    // The canonical text is rarely longer than the file (it drops the indentation, adds a line
    // end per element): room for all of it at once spares copying it on every growth, and the
    // pages never written are never taken from the system.
    text_.reserve(bytes + bytes / 4 + 64);
    maxHeld_ = bytes * kMaxGrowth + kGrowthFloor;
    WriteTo(&text_);
    // A line is rarely shorter than this many bytes of the file.
    writer_.NoteLinesOf(&text_, bytes / 16);
    writer_.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    writer_.EndLine();
    return parser;
}

// Fed in pieces the size of a cache: the parser copies what it is given into a buffer of its
// own, which a whole file would make as large as the file, every page of it new. The parser
// reads an unfinished token (a long comment, a long tag) again from its start with every
// piece: while a piece ends nothing, the next is twice as long, so a token is read again a few
// times, not once per piece.
constexpr std::size_t kPiece = std::size_t{1} << 16;

std::size_t Normalizer::NextPiece(std::size_t piece) {
    piece = events_ == 0 ? piece * 2 : kPiece;
    events_ = 0;
    return piece;
}

bool Normalizer::Finish(bool ok) {
    if (!ok || !failure_.empty()) {
        if (failure_.empty())
            failure_ = "Not a well-formed XML file: " + std::string(XML_ErrorString(XML_GetErrorCode(parser_))) +
                       " at line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ", column " +
                       std::to_string(XML_GetCurrentColumnNumber(parser_) + 1);
        result_.error = std::move(failure_);
        return false;
    }
    // The reader's lines: the text, and where each of them starts and its tag bits, noted as
    // they were written but in a timewise score, whose parts were written apart.
    writer_.Flush();
    result_.lines = timewise_ ? LineIndex(std::move(text_))
                              : LineIndex(std::move(text_), writer_.TakeStarts(), writer_.TakeTags());
    return true;
}

bool Normalizer::Run(std::string_view bytes) {
    const ParserPtr parser = Begin(bytes.size());
    if (!parser) return false;
    std::size_t piece = kPiece;
    bool ok = true;
    do {
        const std::size_t length = std::min(bytes.size(), piece);
        const bool last = length == bytes.size();
        ok = XML_Parse(parser_, bytes.data(), static_cast<int>(length), last ? XML_TRUE : XML_FALSE) ==
             XML_STATUS_OK;
        bytes.remove_prefix(length);
        piece = NextPiece(piece);
        if (last) break;
    } while (ok);
    return Finish(ok);
}

bool Normalizer::Run(InputFileReader& file, std::string_view head) {
    const ParserPtr parser = Begin(static_cast<std::size_t>(file.Size()));
    if (!parser) return false;
    // Read into the parser's own buffer: the file's bytes are copied once, and never held whole.
    bool ok = XML_Parse(parser_, head.data(), static_cast<int>(head.size()), XML_FALSE) == XML_STATUS_OK;
    std::size_t piece = NextPiece(kPiece);
    while (ok && failure_.empty()) {
        // A token that never ends needs no more room than the file holds.
        piece = std::min(piece, static_cast<std::size_t>(file.Size()) + kPiece);
        void* buffer = XML_GetBuffer(parser_, static_cast<int>(piece));
        if (buffer == nullptr) {
            ok = false;
            break;
        }
        const long got = file.Read(static_cast<char*>(buffer), piece, result_.error);
        if (got < 0) {
            result_.unreadable = true;
            return false;
        }
        ok = XML_ParseBuffer(parser_, static_cast<int>(got), got == 0 ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
        piece = NextPiece(piece);
        if (got == 0) break;
    }
    return Finish(ok);
}

}  // namespace

bool IsZipArchive(std::string_view bytes) { return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4); }

NormalizedMusicXml NormalizeMusicXml(std::string_view bytes, const NormalizeLimits& limits) {
    NormalizedMusicXml result;
    if (IsZipArchive(bytes)) {
        MxlContents unpacked = UnpackMxl(bytes, limits.maxUnpacked);
        if (!unpacked.ok) {
            result.error = std::move(unpacked.error);
            return result;
        }
        // An archive inside the archive is not a score: the parser refuses it as XML.
        Normalizer inner(result);
        result.ok = inner.Run(unpacked.score);
        return result;
    }
    Normalizer normalizer(result);
    result.ok = normalizer.Run(bytes);
    return result;
}

NormalizedMusicXml NormalizeMusicXmlFile(InputFileReader& file, const NormalizeLimits& limits) {
    NormalizedMusicXml result;
    // The first piece tells a compressed file, which is unpacked from memory, from a plain one.
    std::string head(kPiece, '\0');
    const long got = file.Read(head.data(), head.size(), result.error);
    if (got < 0) {
        result.unreadable = true;
        return result;
    }
    head.resize(static_cast<std::size_t>(got));
    if (IsZipArchive(head)) {
        std::string bytes = std::move(head);
        for (long more = 1; more > 0;) {
            const std::size_t size = bytes.size();
            bytes.resize(size + kPiece);
            more = file.Read(bytes.data() + size, kPiece, result.error);
            bytes.resize(size + static_cast<std::size_t>(std::max(more, 0L)));
            if (more < 0) {
                result.unreadable = true;
                return result;
            }
        }
        return NormalizeMusicXml(bytes, limits);
    }
    Normalizer normalizer(result);
    result.ok = normalizer.Run(file, head);
    return result;
}

}  // namespace tap
