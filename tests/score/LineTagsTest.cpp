#include <gtest/gtest.h>

#include <string>

#include "score/LineTags.h"

namespace tap {
namespace {

struct TagsCase {
    const char* name;
    const char* line;
    TagBits bits;
};

class LineTags : public ::testing::TestWithParam<TagsCase> {};

// The bits must name every tag start a marker search could find, wherever the line puts it
// (lines are looked at eight characters at a time, then one at a time), and nothing else.
TEST_P(LineTags, NameTheLetterAfterEveryOpeningMark) { EXPECT_EQ(TagsIn(GetParam().line), GetParam().bits); }

INSTANTIATE_TEST_SUITE_P(
    Lines, LineTags,
    ::testing::Values(TagsCase{"Empty", "", 0}, TagsCase{"NoMark", "plain words without tags", 0},
                      TagsCase{"ShortLine", "<a>", Tag('a')},
                      TagsCase{"IndentedElement", "        <duration>960</duration>", Tag('d')},
                      TagsCase{"ClosingMeasure", "      </measure>", kClosesM},
                      TagsCase{"ClosingNote", "        </note>", kClosesN},
                      TagsCase{"OtherClosingTagsGiveNothing", "</pitch></step></a>", 0},
                      TagsCase{"MarkOnEveryByteOfAWord", "<a<b<c<d<e<f<g<h<i", Tag('a') | Tag('b') | Tag('c') |
                               Tag('d') | Tag('e') | Tag('f') | Tag('g') | Tag('h') | Tag('i')},
                      TagsCase{"MarkLastInAWordLetterInTheNext", "1234567<t", Tag('t')},
                      TagsCase{"ClosingMarkSplitOverWords", "123456</m", kClosesM},
                      TagsCase{"MarkEndingTheLine", "12345678<", 0},
                      TagsCase{"ClosingMarkWithoutLetter", "1234567</", 0},
                      // "=" is the byte one above "<": right after a mark it must not pass for one.
                      TagsCase{"EqualsSignRightAfterAMark", "<=a<=b<=c<=d", 0},
                      TagsCase{"EqualsSignsAfterAMark", "<s==<v=\"1\"=====<r", Tag('s') | Tag('v') | Tag('r')},
                      TagsCase{"EqualsSignsBeforeAMark", "x=\"=\"=\"<p", Tag('p')},
                      TagsCase{"CapitalsAndDigitsAreNoTags", "<A><Z><1><_><[", 0},
                      TagsCase{"LettersNoScanLooksForGiveNothing", "<c><q><z>", 0},
                      TagsCase{"EveryLetter", "<a<b<c<d<e<f<g<h<i<j<k<l<m<n<o<p<q<r<s<t<u<v<w<x<y<z",
                               static_cast<TagBits>(~(kClosesM | kClosesN | kDiOrTim))},
                      // "<di" and "<tim" add their own bit to their letter's; other letters after them do not.
                      TagsCase{"Divisions", "<divisions>480</divisions>", Tag('d') | kDiOrTim},
                      TagsCase{"Duration", "<duration>480</duration>", Tag('d')},
                      TagsCase{"TimeAndTie", "<time><tie type=\"stop\"/>", Tag('t') | kDiOrTim},
                      TagsCase{"TiesAreNoTime", "<tie type=\"stop\"/><tied/><ti", Tag('t')},
                      TagsCase{"TimeSplitOverWords", "123456<tim", Tag('t') | kDiOrTim},
                      TagsCase{"Type", "        <type>quarter</type>", Tag('t')},
                      TagsCase{"SecondLetterIOfAnotherTag", "<ai<si<vi", Tag('a') | Tag('s') | Tag('v')},
                      TagsCase{"ClosingDivisions", "</divisions></time>", 0},
                      TagsCase{"SecondLetterIInTheNextWord", "123456<di", Tag('d') | kDiOrTim},
                      TagsCase{"DOrTEndingTheLine", "1234567<d<t", Tag('d') | Tag('t')}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tap
