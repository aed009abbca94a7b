#include "commands/BeforeReReading.h"

#include "play/PlayEngine.h"

namespace tap {

void ShowProcessingFile(Program& p) {
    p.form.Label4.SetText("Processing file");
    // The report box shows this reading's report, not every earlier one above it.
    p.form.Text2.SetText(" ");
}

void ClearScore(Program& p) {
    CloseEngine(p.live);
    p.score.ClearTables();
}

}  // namespace tap
