#pragma once
// What the import fuzz targets share: a Ui that answers nothing, the line split of the line
// reader, the player's settings chosen by the input itself, and the score rules checked after
// every import.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzChecks.h"
#include "play/BalanceLevels.h"
#include "program/Program.h"
#include "program/Ui.h"
#include "score/ScoreModel.h"

namespace tap::fuzz {

// Every dialog is cancelled; messages are counted so a flood of them is seen, not printed.
class QuietUi : public Ui {
public:
    std::size_t messageCount = 0;
    std::string InputBox(std::string_view) override { return {}; }
    void MsgBox(std::string_view) override { ++messageCount; }
    std::string OpenFileDialog(std::string_view, std::string_view) override { return {}; }
    std::string SaveFileDialog(std::string_view, std::string_view) override { return {}; }
    void Quit() override {}
};

// One Program for the whole run (building one costs more than most imports), put back before
// every input to what a fresh one holds in every part a reader or the map touches, so that an
// input gives the same result however many ran before it.
class ReusedProgram {
public:
    Program& Fresh() {
        static const Settings start;
        Settings& s = p_.settings;
        LiveState& live = p_.live;
        s.RightHandVoices = start.RightHandVoices;
        s.LeftHandVoices = start.LeftHandVoices;
        s.TimeUnitsPerBar = start.TimeUnitsPerBar;
        s.NoteDivisor = start.NoteDivisor;
        s.SplitNoteText = start.SplitNoteText;
        live.SplitNote = 64;
        live.TwoHands = false;
        for (auto& joined : live.JoinedBars) joined = 0;
        for (auto& balance : s.BalanceMap) balance.clear();
        live.SkipBalance = false;
        live.DontMapChoice = false;
        live.ShowNotes = false;
        s.PlayAllNotes = start.PlayAllNotes;
        s.PieceIsMidi = start.PieceIsMidi;
        s.PieceIsMusicXml = start.PieceIsMusicXml;
        s.Title.clear();
        s.Composer.clear();
        s.Pag1.clear();
        p_.files = FileNames{};
        p_.score.ClearTables();
        p_.score.LastBar = 0;
        p_.score.VoiceCount = 0;
        p_.score.SlotCount = {0, 0};
        p_.live.OnPosition = {0, 0};
        p_.live.OffPosition = {0, 0};
        p_.live.NextBar = 0;
        p_.live.PlayingBar = 0;
        for (auto& level : p_.live.VoiceLevel) level = 0;
        p_.form.Text2.SetText("");
        p_.form.Label4.SetText("");
        PublishBalanceMap(p_);
        p_.live.balance.ReleaseRetired();
        ui_.messageCount = 0;
        return p_;
    }
    std::size_t Messages() const { return ui_.messageCount; }

private:
    QuietUi ui_;
    Program p_{ui_};
};

// The lines as the line reader gives them: split at LF, one CR before the LF dropped, no empty
// line after a final LF.
inline std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string line(text.substr(0, end));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// An input that starts with byte 0x01 carries four bytes of settings before the file: the hand
// assignment, the minimum note value, the time units per bar, and a byte whose bit 0 plays all
// notes and bit 1 joins every other bar. Any other input is read with the start values.
inline std::string_view TakeSettings(Program& p, std::string_view data) {
    if (data.size() < 5 || data[0] != '\x01') return data;
    static const char* const hands[][2] = {{"1-100", "0"},  {"1", "2-100"},   {"2-3", "1"},   {"0", "1-100"},
                                           {"5-2", "3"},    {"89-95", "1-88"}, {"-3", "abc"}, {"1-1", "1-1"}};
    static const std::int64_t divisors[] = {64, 1, 2, 3, 4, 8, 16, 32, 128, 0, -1, 1000000};
    static const char* const units[] = {"4", "", "3", "0", "-2", "1e9", "0.001", "7.5", "&H10", "12"};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    const auto& hand = hands[byte(1) % std::size(hands)];
    p.settings.RightHandVoices = hand[0];
    p.settings.LeftHandVoices = hand[1];
    p.live.TwoHands = byte(1) % std::size(hands) != 0;
    p.settings.NoteDivisor = divisors[byte(2) % std::size(divisors)];
    p.settings.TimeUnitsPerBar = units[byte(3) % std::size(units)];
    p.settings.PlayAllNotes = (byte(4) & 1) != 0;
    if ((byte(4) & 2) != 0) {
        for (std::size_t bar = 1; bar < p.live.JoinedBars.size(); bar += 2) p.live.JoinedBars[bar] = 1;
    }
    return data.substr(5);
}

}  // namespace tap::fuzz
