// The normaliser: one small score in every layout, encoding and wrapping a file may come in
// reads to the same piece as the reader's own layout; what is unsafe or broken is refused
// with a message that says why.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MusicXmlPiece.h"
#include "TempFolder.h"
#include "import/musicxml/MusicXmlReader.h"
#include "import/normalize/MusicXmlNormalizer.h"
#include "import/normalize/MxlArchive.h"
#include "score/LineIndex.h"
#include "score/LineTags.h"
#include "score/ScoreDump.h"

namespace tap {
namespace {

// Two bars, two voices after a backup, a chord, a tie over the bar line, a rest as a bare
// note: the reader's own layout.
const char* const kScore = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
<movement-title>Small</movement-title>
<part-list>
<score-part id="P1">
<part-name>Piano</part-name>
</score-part>
</part-list>
<part id="P1">
<measure number="1" width="200">
<attributes>
<divisions>2</divisions>
<time>
<beats>2</beats>
<beat-type>4</beat-type>
</time>
</attributes>
<note>
<rest/>
<duration>2</duration>
<voice>1</voice>
</note>
<note default-x="10">
<pitch>
<step>E</step>
<octave>5</octave>
</pitch>
<duration>2</duration>
<tie type="start"/>
<voice>1</voice>
</note>
<backup>
<duration>4</duration>
</backup>
<note default-x="10">
<pitch>
<step>C</step>
<octave>4</octave>
</pitch>
<duration>4</duration>
<voice>2</voice>
</note>
<note default-x="10">
<chord/>
<pitch>
<step>G</step>
<octave>4</octave>
</pitch>
<duration>4</duration>
<voice>2</voice>
</note>
</measure>
<measure number="2" width="200">
<note default-x="10">
<pitch>
<step>E</step>
<octave>5</octave>
</pitch>
<duration>2</duration>
<tie type="stop"/>
<voice>1</voice>
</note>
<note default-x="10">
<pitch>
<step>F</step>
<alter>1</alter>
<octave>5</octave>
</pitch>
<duration>2</duration>
<voice>1</voice>
</note>
</measure>
</part>
</score-partwise>
)";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string OneLine(std::string text) { return Replaced(std::move(text), "\n", ""); }

std::string Utf16Le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : Replaced(ascii, "encoding=\"UTF-8\"", "encoding=\"UTF-16\"")) {
        out += c;
        out += '\0';
    }
    return out;
}

// The same score, bar by bar with the part inside.
std::string Timewise() {
    std::string text = kScore;
    text = Replaced(text, "score-partwise", "score-timewise");
    text = Replaced(text, "<part id=\"P1\">\n", "");
    text = Replaced(text, "</part>\n", "");
    text = Replaced(text, "<measure number=\"1\" width=\"200\">\n", "<measure number=\"1\" width=\"200\">\n<part id=\"P1\">\n");
    text = Replaced(text, "<measure number=\"2\" width=\"200\">\n", "<measure number=\"2\" width=\"200\">\n<part id=\"P1\">\n");
    text = Replaced(text, "</measure>\n", "</part>\n</measure>\n");
    return text;
}

struct Member {
    std::string name;
    std::string bytes;
};

// A ZIP archive of the members, deflated, built by the zip library.
std::string Zip(const std::vector<Member>& members) {
    test::TempFolder folder;
    const std::string path = folder / "score.mxl";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const Member& m : members) {
        zip_source_t* source = zip_source_buffer(archive, m.bytes.data(), m.bytes.size(), 0);
        EXPECT_GE(zip_file_add(archive, m.name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return test::ReadWholeFile(path);
}

std::string Container(const std::string& root) {
    return "<?xml version=\"1.0\"?>\n<container><rootfiles><rootfile full-path=\"" + root +
           "\" media-type=\"application/vnd.recordare.musicxml+xml\"/></rootfiles></container>";
}

std::string Import(const std::string& bytes) {
    const NormalizedMusicXml normal = NormalizeMusicXml(bytes);
    EXPECT_TRUE(normal.ok) << normal.error;
    const MusicXmlResult read = ReadMusicXmlLines(normal.lines, MusicXmlOptions{});
    return read.report + "----\n" + WriteScoreDump(read.score);
}

TEST(MusicXmlNormalizer, EveryLayoutEncodingAndWrappingReadsToTheSamePiece) {
    const MusicXmlResult direct = ReadMusicXml(test::SplitLines(kScore), MusicXmlOptions{});
    const std::string expected = direct.report + "----\n" + WriteScoreDump(direct.score);
    ASSERT_GT(direct.counts.stored, 0);

    const std::string tabbed = Replaced(Replaced(kScore, "\n<", "\n\t\t<"), "\n", "\r\n");
    const std::string reordered =
        Replaced(Replaced(kScore, "<measure number=\"1\" width=\"200\">", "<measure width=\"200\" number=\"1\">"),
                 "<part id=\"P1\">", "<part xmlns:x=\"urn:x\" id=\"P1\">");
    const std::string doctype = Replaced(
        kScore, "<score-partwise version=\"3.1\">",
        "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.1 Partwise//EN\" "
        "\"http://www.musicxml.org/dtds/partwise.dtd\" [\n<!ENTITY piece \"Small\">\n"
        "<!ENTITY secret SYSTEM \"file:///etc/passwd\">\n]>\n<score-partwise version=\"3.1\">");
    const std::string withEntities = Replaced(doctype, "<movement-title>Small</movement-title>",
                                              "<movement-title>&piece;&secret;</movement-title>");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"one line", OneLine(kScore)},
        {"tabs and CR LF", tabbed},
        {"attributes in another order", reordered},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + std::string(kScore)},
        {"UTF-16 with BOM", Utf16Le(kScore)},
        {"timewise", Timewise()},
        {"DOCTYPE, internal entity, external entity left unread", withEntities},
        {"compressed, root named by the container",
         Zip({{"META-INF/container.xml", Container("music/score.musicxml")},
              {"other.xml", "<score-partwise/>"},
              {"music/score.musicxml", kScore}})},
        {"compressed without a container", Zip({{"score.xml", OneLine(kScore)}})},
    };
    for (const auto& c : cases) EXPECT_EQ(Import(c.bytes), expected) << c.name;
}

TEST(MusicXmlNormalizer, WritesOneElementALineWithTheBarNumberFirstAndFillsWhatTheReaderNeeds) {
    const std::string bytes =
        "<score-partwise><part id='P1'><measure implicit='yes' number='0'><attributes><divisions>1</divisions>"
        "</attributes><note><pitch><step> C </step><octave>4</octave></pitch><duration>1</duration></note>"
        "</measure></part></score-partwise>";
    const NormalizedMusicXml normal = NormalizeMusicXml(bytes);
    ASSERT_TRUE(normal.ok) << normal.error;
    EXPECT_EQ(normal.lines.Text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise>\n<part id=\"P1\">\n"
              "<measure number=\"0\" implicit=\"yes\">\n<attributes>\n<divisions>1</divisions>\n</attributes>\n"
              "<note>\n<pitch>\n<step>C</step>\n<octave>4</octave>\n</pitch>\n<duration>1</duration>\n"
              "<voice>1</voice>\n</note>\n</measure>\n</part>\n</score-partwise>\n");
}

// One element inside a score, and the line the normaliser writes for it.
struct ElementCase {
    const char* name;
    const char* element;
    const char* written;
};

template <std::size_t N>
void ExpectEachWrittenAs(const ElementCase (&cases)[N]) {
    for (const ElementCase& c : cases) {
        const NormalizedMusicXml normal =
            NormalizeMusicXml(std::string("<score-partwise>") + c.element + "</score-partwise>");
        ASSERT_TRUE(normal.ok) << c.name << ": " << normal.error;
        EXPECT_EQ(normal.lines.Text(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise>\n") +
                                           c.written + "</score-partwise>\n")
            << c.name;
    }
}

// The blanks around a text are the author's in prose, and mean nothing around a value.
TEST(MusicXmlNormalizer, KeepsTheBlanksOfProseAndTrimsValues) {
    const ElementCase cases[] = {
        {"ProseKeepsItsBlanks", "<movement-title>  Two  words </movement-title>",
         "<movement-title>  Two  words </movement-title>\n"},
        {"ProseKeepsALineBreak", "<credit-words>\nline\n</credit-words>", "<credit-words>\nline\n</credit-words>\n"},
        {"ProseWithoutBlanks", "<part-name>Piano</part-name>", "<part-name>Piano</part-name>\n"},
        {"ProseOfBlanksAloneIsEmpty", "<words>   </words>", "<words/>\n"},
        {"ValueLosesItsBlanks", "<divisions> 4\t</divisions>", "<divisions>4</divisions>\n"},
        {"ValueInnerBlanksStay", "<fingering> 1 2 </fingering>", "<fingering>1 2</fingering>\n"},
    };
    ExpectEachWrittenAs(cases);
}

std::string Repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// What a text or an attribute cannot hold as it is comes out escaped; a carriage return is
// dropped, the line ends being LF alone.
TEST(MusicXmlNormalizer, EscapesWhatATextOrAnAttributeCannotHold) {
    const ElementCase cases[] = {
        {"AmpersandAndLessThanInText", "<words>a &amp; b &lt; c</words>", "<words>a &amp; b &lt; c</words>\n"},
        {"QuoteAndGreaterThanInTextStay", "<words>say \"hi\" &gt;</words>", "<words>say \"hi\" ></words>\n"},
        {"QuoteBesideAnEscapeInTextStays", "<words>\"a\" &amp; b</words>", "<words>\"a\" &amp; b</words>\n"},
        {"CarriageReturnInTextDropped", "<words>a&#13;b</words>", "<words>ab</words>\n"},
        {"EveryEscapeInAnAttribute", "<words font-family=\"a&quot;b&amp;c&lt;d&#10;e&#13;f\">x</words>",
         "<words font-family=\"a&quot;b&amp;c&lt;d&#10;ef\">x</words>\n"},
        {"AttributeLineBreakIsABlank", "<words font-family=\"x\ny\">x</words>", "<words font-family=\"x y\">x</words>\n"},
        {"PlainAttributesInOrder", "<words a='1' b='two'/>", "<words a=\"1\" b=\"two\"/>\n"},
    };
    ExpectEachWrittenAs(cases);
}

// The reader's lines are noted while the text is written: they must be the text's own lines,
// whatever breaks a line (a line break inside prose, a long text, the gathered parts of a
// timewise score).
TEST(MusicXmlNormalizer, ItsLinesAreTheLinesOfItsText) {
    const std::string longProse = Repeated("a line of words\n", 3000);
    const std::string longValue(40000, 'x');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"plain", kScore},
        {"one line", OneLine(kScore)},
        {"timewise", Timewise()},
        {"line breaks in prose", "<score-partwise><credit-words>\nfirst\r\nsecond\n</credit-words></score-partwise>"},
        {"prose longer than a buffer", "<score-partwise><words>\n" + longProse + "</words></score-partwise>"},
        {"attribute longer than a buffer",
         "<score-partwise><words font-family='" + longValue + "'>x</words><words>y</words></score-partwise>"},
        {"many lines", "<score-partwise>" + Repeated("<note><rest/><duration>1</duration></note>", 3000) +
                           "</score-partwise>"},
        {"marks escaped in texts and attributes",
         "<score-partwise><words a='&lt;m'>&lt;n &lt;/m\n&lt;t</words><tie>&lt;di</tie></score-partwise>"},
        {"tags whose letters the scans look for",
         "<score-partwise><measure><divisions>1</divisions><time><beats>2</beats></time><note><tied/><tie/></note>"
         "<measure-style/><note/></measure><direction><sound tempo='60'/></direction></score-partwise>"},
    };
    for (const auto& c : cases) {
        NormalizedMusicXml normal = NormalizeMusicXml(c.bytes);
        ASSERT_TRUE(normal.ok) << c.name << ": " << normal.error;
        const LineIndex split(normal.lines.Text());
        ASSERT_EQ(normal.lines.size(), split.size()) << c.name;
        for (std::size_t i = 0; i < split.size(); ++i) ASSERT_EQ(normal.lines[i], split[i]) << c.name << " line " << i;
        // The tag bits noted while writing are those the reader would find; a timewise score,
        // written part by part, leaves them to the reader.
        const std::vector<TagBits> tags = normal.lines.TakeTags();
        if (std::string_view(c.name) == "timewise") {
            EXPECT_TRUE(tags.empty());
            continue;
        }
        ASSERT_EQ(tags.size(), split.size()) << c.name;
        for (std::size_t i = 0; i < split.size(); ++i) EXPECT_EQ(tags[i], TagsIn(split[i])) << c.name << ": " << split[i];
    }
}

TEST(MusicXmlNormalizer, RefusesWhatIsBrokenOrUnsafeWithAMessageThatSaysWhy) {
    const std::string laughs = test::BillionLaughs(12);

    // A member whose headers claim far more than a score may unpack to.
    std::string bomb = Zip({{"score.xml", std::string(4096, ' ') + kScore}});
    NormalizeLimits small;
    small.maxUnpacked = 1024;
    // Nesting and entities far beyond any score, each in a file of a few kilobytes.
    const std::string deep = "<score-partwise>" + Repeated("<b>", 300) + Repeated("</b>", 300) + "</score-partwise>";
    const std::string growing = "<!DOCTYPE score-partwise [<!ENTITY e \"" + Repeated("<a/>", 100) +
                                "\">]><score-partwise>" + Repeated("&e;", 6000) + "</score-partwise>";

    const struct {
        const char* name;
        std::string bytes;
        NormalizeLimits limits;
        const char* says;
    } cases[] = {
        {"not well-formed", "<score-partwise>\n<part id=\"P1\">\n</measure>", {}, "line 3, column 3"},
        {"not a score", "<html><body/></html>", {}, "<html>"},
        {"an empty element that is not a score", "<x/>", {}, "<x>"},
        {"empty file", "", {}, "Not a well-formed XML file"},
        {"entities that expand without end", laughs, {}, "grows to more than 2 times its size"},
        {"entities of elements that more than double the text", growing, {}, "grows to more than 2 times its size"},
        {"a default value for an attribute", "<!DOCTYPE score-partwise [<!ATTLIST note junk CDATA \"j\">]><score-partwise/>",
         {}, "gives the attribute junk of <note> a default value"},
        {"elements nested deeper than any score", deep, {}, "nested more than 256 deep"},
        {"compressed member larger than a score may be", bomb, small, "more than the 0 MB"},
        {"compressed file that names a missing root", Zip({{"META-INF/container.xml", Container("gone.xml")}}), {},
         "gone.xml"},
        {"damaged archive", std::string("PK\x03\x04", 4) + "garbage", {}, "not a readable ZIP archive"},
    };
    for (const auto& c : cases) {
        const NormalizedMusicXml normal = NormalizeMusicXml(c.bytes, c.limits);
        EXPECT_FALSE(normal.ok) << c.name;
        EXPECT_EQ(normal.lines.size(), 0u) << c.name;
        EXPECT_NE(normal.error.find(c.says), std::string::npos) << c.name << ": " << normal.error;
    }
}

// What the caps must not refuse: a document type that declares attributes without defaults,
// and tokens far longer than the pieces the parser is fed.
TEST(MusicXmlNormalizer, DeclaredAttributesAndLongTokensAreRead) {
    const NormalizedMusicXml plain = NormalizeMusicXml(kScore);
    ASSERT_TRUE(plain.ok) << plain.error;
    std::string declared = kScore;
    declared.insert(declared.find('\n') + 1,
                    "<!DOCTYPE score-partwise [<!ATTLIST note size CDATA #IMPLIED>]>\n<!--" +
                        std::string(std::size_t{3} << 20, 'c') + "-->\n");
    const NormalizedMusicXml read = NormalizeMusicXml(declared);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.lines.Text(), plain.lines.Text());
}

// The open command reads the file piece by piece into the parser: whatever the file holds, it
// must give what its bytes give whole, tokens across pieces, archives and refusals with their
// line and column included.
TEST(MusicXmlNormalizer, AFileReadPieceByPieceGivesWhatItsBytesGive) {
    std::string longComment = kScore;
    longComment.insert(longComment.find('\n') + 1, "<!--" + std::string(std::size_t{200} << 10, 'c') + "-->\n");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"plain", kScore},
        {"a token longer than a piece", longComment},
        {"timewise, one line", OneLine(Timewise())},
        {"compressed", Zip({{"META-INF/container.xml", Container("score.xml")}, {"score.xml", kScore}})},
        {"broken past the first piece", Repeated("<!-- padding -->\n", 8000) + "<score-partwise><part>"},
        {"empty", ""},
    };
    test::TempFolder folder;
    for (const auto& c : cases) {
        const NormalizedMusicXml whole = NormalizeMusicXml(c.bytes);
        InputFileReader file;
        std::string problem;
        ASSERT_TRUE(file.Open(folder.Write("score.xml", c.bytes), kMaxMusicXmlBytes, "MusicXML file", problem))
            << problem;
        const NormalizedMusicXml read = NormalizeMusicXmlFile(file);
        EXPECT_FALSE(read.unreadable) << c.name;
        EXPECT_EQ(read.ok, whole.ok) << c.name;
        EXPECT_EQ(read.error, whole.error) << c.name;
        EXPECT_EQ(read.lines.Text(), whole.lines.Text()) << c.name;
        ASSERT_EQ(read.lines.size(), whole.lines.size()) << c.name;
        for (std::size_t i = 0; i < read.lines.size(); ++i) EXPECT_EQ(read.lines[i], whole.lines[i]) << c.name;
    }
}

// A file that grows past its cap while it is read is refused as unreadable, not as broken XML.
TEST(MusicXmlNormalizer, AFileBeyondItsCapIsUnreadable) {
    test::TempFolder folder;
    InputFileReader file;
    std::string problem;
    const std::string path = folder.Write("score.xml", kScore);
    ASSERT_TRUE(file.Open(path, std::string_view(kScore).size(), "MusicXML file", problem)) << problem;
    folder.Write("score.xml", std::string(kScore) + "<!-- more -->\n");
    const NormalizedMusicXml read = NormalizeMusicXmlFile(file);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.unreadable);
    EXPECT_NE(read.error.find("grew past"), std::string::npos) << read.error;
}

// A member whose central directory claims gigabytes is refused from its header, before a
// byte of it is unpacked.
TEST(MusicXmlNormalizer, AMemberClaimingGigabytesIsRefusedUnread) {
    std::string archive = Zip({{"score.xml", kScore}});
    // The central directory entry (PK 1 2) holds the unpacked size at offset 24.
    const auto central = archive.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    for (int i = 0; i < 4; ++i) archive[central + 24 + static_cast<std::size_t>(i)] = static_cast<char>(0x40 * (i == 3));
    const MxlContents unpacked = UnpackMxl(archive, std::size_t{256} << 20);
    EXPECT_FALSE(unpacked.ok);
    EXPECT_TRUE(unpacked.score.empty());
    EXPECT_NE(unpacked.error.find("1073741824 bytes"), std::string::npos) << unpacked.error;
}

}  // namespace
}  // namespace tap
