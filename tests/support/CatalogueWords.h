#pragma once
// The words a text catalogue leaves behind: what a text the program shows still holds of the
// program's own words when the person reads another language (an English "lies" in Catalan, a
// Catalan-born "veus" in English). Shared by the tool's and the window's checks that no text was
// left without its catalogue entry.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tap::test {

// Runs of letters (UTF-8 letters among them) of two or more bytes, in lower case ("No" at a
// line's start is "no"); a run with a digit is a name or a number ("An4", "%1"), no word.
std::vector<std::string> LowerCaseWords(std::string_view text);

// The words the sources of language's catalogue ("ca", "en") use and none of its translations
// does, nor a source of the other catalogue (a text the program writes in this language itself:
// "per" is Catalan and English); the tool's option names ("--count-in") are names, no words.
// Empty for a language without a catalogue.
std::set<std::string> WordsOnlyTheSourcesUse(std::string_view language);

// The words of text (but its option names) among foreign and not among data (what the person
// gave), each quoted after a blank; empty when there are none.
std::string WordsLeft(std::string_view text, const std::set<std::string>& foreign,
                      const std::set<std::string>& data = {});

}  // namespace tap::test
