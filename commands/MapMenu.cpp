#include "commands/MapMenu.h"
#include "commands/ReportText.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "files/DerivedFilePlaces.h"
#include "play/BalanceLevels.h"
#include "voices/VoiceListing.h"
#include "voices/map/MapReport.h"

namespace tap {
namespace {

constexpr std::string_view kMapExtension = ".map";
constexpr std::string_view kSaveFilter = "Metafiles *.map";

void ClearBarSettings(Program& p) {
    for (auto& items : p.settings.BalanceMap) items.clear();
    for (auto& joined : p.live.JoinedBars) joined.store(0, std::memory_order_relaxed);
    PublishBalanceMap(p);
}

// The program starts with no bar count at all; a map saved before any piece or map gave it one
// says so with an empty first line.
bool BarCountKnown(const Program& p) {
    return p.settings.OpenPieceKind != PieceKind::None || p.score.LastBar != 0;
}

// A name the save dialog gave, with the extension always added (song.map gives song.map.map);
// a cancelled dialog leaves just the extension.
std::string ChosenMapName(Program& p) {
    return p.ui.SaveFileDialog(kSaveFilter, "") + std::string(kMapExtension);
}

bool NamesAFile(const std::string& mapName) { return !mapName.empty() && mapName != kMapExtension; }

// The piece's map beside it: FitxerNoExt + ".map", split into its folder and its name.
struct PieceMapName {
    std::string folder;
    std::string name;
};
PieceMapName PieceMapNameOf(const Program& p) {
    const std::string path = p.files.FitxerNoExt + std::string(kMapExtension);
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return {std::string(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Where the piece's map is saved: beside the piece when its folder can be written, else in
// the user's maps folder, where opening the piece looks next. problem says why that folder
// cannot be made.
std::string PieceMapToWrite(Program& p, std::string& problem) {
    const PieceMapName map = PieceMapNameOf(p);
    const std::string maps = UserMapsFolder();
    const DerivedFilePlace place = PlaceOfDerivedFile(map.folder, map.name, p.folderIsReadOnly(map.folder), maps);
    if (!place.besidePiece) problem = MakePrivateFolder(maps);
    return place.path;
}

// The map an open reads: the one where Save Map puts it (beside the piece, or in the user's
// maps folder when the piece's folder is read-only), else the one in the other place, so a map
// shipped beside a read-only piece is read until the player saves one of their own.
std::string PieceMapToRead(const Program& p) {
    const PieceMapName map = PieceMapNameOf(p);
    std::string first = map.folder + map.name;
    std::string second = UserMapsFolder() + "/" + NameForFolder(map.folder, map.name);
    if (p.folderIsReadOnly(map.folder)) std::swap(first, second);
    std::error_code ec;
    if (std::filesystem::exists(first, ec) || !std::filesystem::exists(second, ec)) return first;
    return second;
}

// Reads the map at path into the settings; true when it was read whole.
bool LoadMapFile(Program& p, const std::string& path) {
    const MapFileRead read = ReadMapFile(path);
    if (!read.problem.empty()) {
        p.ui.MsgBox(read.problem);
        return false;
    }
    if (read.barCountRefused) {
        // The bar count sets how far "Go to bar" may go and how many bar sections follow: a
        // map that gets it wrong is not used at all, and the piece keeps its own count.
        p.ui.MsgBox("The map file " + path + " is not used: its first line \"" + read.barCountLine +
                    "\" is not a bar count from 0 to " + std::to_string(kMaxBar) + ".");
        return false;
    }
    ApplyVoiceMap(p, read);
    return read.complete;
}

void ReportMap(Program& p, std::string_view mapName) {
    const VoiceMap map = CurrentVoiceMap(p);
    AppendReport(p, MapSummaryLine(map, mapName));
    p.form.Text2.AppendText(MapListingText(map));
}

// Saves the map to FitxerMap. When the file cannot be created or written the player is told and
// the map already on disk is unchanged.
bool SaveMap(Program& p) {
    AtomicWriteError failure;
    if (WriteMapFile(p.files.FitxerMap, CurrentVoiceMap(p), failure)) return true;
    p.ui.MsgBox("The map file " + p.files.FitxerMap + " could not be written (" + failure.reason +
                "). The map on disk was not changed.");
    return false;
}

}  // namespace

VoiceMap CurrentVoiceMap(const Program& p) {
    VoiceMap map;
    map.BarCountKnown = BarCountKnown(p);
    map.LastBar = p.score.LastBar;
    map.TimeUnitsPerBar = p.settings.TimeUnitsPerBar;
    map.NoteDivisor = p.settings.NoteDivisor;
    const int bars = std::clamp(p.score.LastBar, -1, kMaxBar) + 1;
    map.BalanceMap.assign(p.settings.BalanceMap.begin(), p.settings.BalanceMap.begin() + bars);
    map.JoinedBars.reserve(static_cast<std::size_t>(bars));
    for (int bar = 0; bar < bars; ++bar)
        map.JoinedBars.push_back(p.live.JoinedBars[static_cast<std::size_t>(bar)].load(std::memory_order_relaxed));
    return map;
}

void ApplyVoiceMap(Program& p, const MapFileRead& read) {
    const VoiceMap& map = read.map;
    if (read.headerLinesRead >= 1) p.score.LastBar = map.LastBar;
    if (read.headerLinesRead >= 2) p.settings.TimeUnitsPerBar = map.TimeUnitsPerBar;
    if (read.headerLinesRead >= 3) p.settings.NoteDivisor = map.NoteDivisor;
    // The reader never gives more bars than the tables hold.
    const std::size_t balanceBars = std::min(map.BalanceMap.size(), p.settings.BalanceMap.size());
    std::copy_n(map.BalanceMap.begin(), balanceBars, p.settings.BalanceMap.begin());
    const std::size_t joinedBars = std::min(map.JoinedBars.size(), p.live.JoinedBars.size());
    for (std::size_t bar = 0; bar < joinedBars; ++bar)
        p.live.JoinedBars[bar].store(map.JoinedBars[bar], std::memory_order_relaxed);
    if (balanceBars > 0) PublishBalanceMap(p);
}

void ShowMap(Program& p) { AppendReport(p, MapListingText(CurrentVoiceMap(p))); }

void LoadPieceMap(Program& p) {
    ClearBarSettings(p);
    // Without a piece name there is no map of the piece; never read a bare ".map" from wherever
    // the program happens to run.
    if (p.files.FitxerNoExt.empty()) return;
    const std::string mapName = PieceMapToRead(p);
    if (!LoadMapFile(p, mapName)) return;
    ReportMap(p, mapName);
}

void LoadChosenMap(Program& p) {
    p.files.FitxerMap = p.ui.OpenFileDialog("*.map", "");
    if (p.files.FitxerMap.empty()) return;
    ClearBarSettings(p);
    ClearVoiceLevels(p.live);
    if (!LoadMapFile(p, p.files.FitxerMap)) return;
    ReportMap(p, p.files.FitxerMap);
}

void SaveMapOfPiece(Program& p) {
    if (!p.files.FitxerNoExt.empty()) {
        // With a piece open the map goes where opening the piece finds it.
        std::string problem;
        p.files.FitxerMap = PieceMapToWrite(p, problem);
        if (!problem.empty()) {
            p.ui.MsgBox(problem + ". The map was not saved.");
            return;
        }
    } else if (!NamesAFile(p.files.FitxerMap)) {
        p.files.FitxerMap = ChosenMapName(p);
    }
    // Without a piece a map loaded or saved through the menu is saved again under its name.
    if (!NamesAFile(p.files.FitxerMap)) return;
    SaveMap(p);
}

void SaveMapAs(Program& p) {
    p.files.FitxerMap = ChosenMapName(p);
    if (!NamesAFile(p.files.FitxerMap)) return;
    SaveMap(p);
}

void ShowVoices(Program& p) { AppendReport(p, VoiceListingText(p.score)); }

void mapLoadItem_Click(Program& p) { LoadChosenMap(p); }
void mapSaveItem_Click(Program& p) { SaveMapOfPiece(p); }
void mapSaveasItem_Click(Program& p) { SaveMapAs(p); }
void mapShowItem_Click(Program& p) { ShowMap(p); }
void ShowVoices_Click(Program& p) { ShowVoices(p); }

}  // namespace tap
