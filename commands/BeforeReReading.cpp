#include "commands/BeforeReReading.h"

#include "play/PlayEngine.h"

namespace tap {

void ShowProcessingFile(Program& p) { p.form.Label4.SetText("Processing file"); }

void ClearScore(Program& p) {
    CloseEngine(p.live);
    p.score.ClearTables();
}

}  // namespace tap
