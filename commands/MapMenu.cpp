#include "commands/MapMenu.h"

#include "play/BalanceLevels.h"
#include "voices/map/MapFile.h"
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

// A name the save dialog gave, with the extension always added (song.map gives song.map.map);
// a cancelled dialog leaves just the extension.
std::string ChosenMapName(Program& p) {
    return p.ui.SaveFileDialog(kSaveFilter, "") + std::string(kMapExtension);
}

bool NamesAFile(const std::string& mapName) { return !mapName.empty() && mapName != kMapExtension; }

void ReportMap(Program& p, std::string_view mapName) {
    p.form.Text2.AppendText(MapSummaryLine(p, mapName));
    ShowMap(p);
}

}  // namespace

void LoadPieceMap(Program& p) {
    ClearBarSettings(p);
    // Without a piece name there is no map of the piece; never read a bare ".map" from wherever
    // the program happens to run.
    if (p.files.FitxerNoExt.empty()) return;
    const std::string mapName = p.files.FitxerNoExt + std::string(kMapExtension);
    if (!ReadMapFile(p, mapName)) return;
    ReportMap(p, mapName);
}

void mapLoadItem_Click(Program& p) {
    p.files.FitxerMap = p.ui.OpenFileDialog("*.map", "");
    if (p.files.FitxerMap.empty()) return;
    ClearBarSettings(p);
    ClearVoiceLevels(p.live);
    if (!ReadMapFile(p, p.files.FitxerMap)) return;
    ReportMap(p, p.files.FitxerMap);
}

void mapSaveItem_Click(Program& p) {
    if (!p.files.FitxerNoExt.empty()) {
        // With a piece open the map always goes next to it, where opening the piece finds it.
        p.files.FitxerMap = p.files.FitxerNoExt + std::string(kMapExtension);
    } else if (!NamesAFile(p.files.FitxerMap)) {
        p.files.FitxerMap = ChosenMapName(p);
    }
    // Without a piece a map loaded or saved through the menu is saved again under its name.
    if (!NamesAFile(p.files.FitxerMap)) return;
    WriteMapFile(p);
}

void mapSaveasItem_Click(Program& p) {
    p.files.FitxerMap = ChosenMapName(p);
    if (!NamesAFile(p.files.FitxerMap)) return;
    WriteMapFile(p);
}

void mapShowItem_Click(Program& p) { ShowMap(p); }

}  // namespace tap
