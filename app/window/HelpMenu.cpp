/*
 * Builds the Help menu and the four texts it shows. Each text is made by its function only when
 * its item is chosen, so the settings text names the settings file and folders as they are at that
 * moment, and the version text joins the form's caption with the application's version.
 * AddHelpMenu adds one action per table entry, gives each a caption in the person's language and
 * an object name, and connects it to show its text through ui.MsgBox.
 */
#include "app/window/HelpMenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include "app/window/ShownText.h"
#include "files/DerivedFilePlaces.h"
#include "files/PieceMemory.h"
#include "program/FormModel.h"
#include "program/Ui.h"

namespace tap {

std::string KeyboardMapHelp() {
    return "The computer keyboard as a MIDI keyboard (choose \"Computer keyboard\" as the input):\r\n"
           "Right hand (above the split note): the rows 1 2 3 ... = and Q W E ... ]\r\n"
           "Left hand (at or below it): the rows A S D ... ' and Z X C ... /\r\n"
           "Space bar: the sustain pedal.\r\n"
           "Any key of a row plays that hand's next chord; a key held sounds one chord.";
}

std::string ShortcutsHelp() {
    return "Alt+F, Alt+V, Alt+O, Alt+P: the File, VoiceMap, Options and Practice menus; Alt+H: Help.\r\n"
           "While playing, letters, digits and the space bar play; they never press a button.\r\n"
           "\"Go to bar:\" box: click it, type the bar (each digit jumps), then Enter or Escape gives\r\n"
           "the keys back to playing.\r\n"
           "During \"Listen from here\", any key of the input ends it where it is.";
}

std::string SettingsPlacesHelp() {
    // Read afresh on each call: the settings file comes from a default QSettings, and the three
    // folders come from the derived-places functions.
    return "Devices, window place and last folder: " + QSettings().fileName().toStdString() +
           "\r\nWhat is remembered of each piece (advice given, hands, loop, tempo, last bar): " +
           UserPiecesFolder() + "\r\nVoice maps of pieces in read-only folders: " + UserMapsFolder() +
           "\r\nMidiXML made from MIDI pieces in read-only folders: " + UserCacheFolder();
}

std::string VersionHelp() {
    return std::string(FormModel::kCaption) + " (version " + QCoreApplication::applicationVersion().toStdString() + ")";
}

void AddHelpMenu(QMenuBar& bar, Ui& ui) {
    QMenu* menu = bar.addMenu(InPersonsLanguage("&Help"));
    menu->setObjectName("HelpMenu");
    // One row per item: the action's object name, its caption before translation, and the function
    // that makes its message.
    const struct {
        const char* name;
        const char* caption;
        std::string (*text)();
    } items[] = {
        {"HelpKeyboard", "Computer keyboard map", &KeyboardMapHelp},
        {"HelpShortcuts", "Shortcuts", &ShortcutsHelp},
        {"HelpSettings", "Where settings live", &SettingsPlacesHelp},
        {"HelpVersion", "Version", &VersionHelp},
    };
    for (const auto& item : items) {
        QAction* action = menu->addAction(InPersonsLanguage(item.caption));
        action->setObjectName(item.name);
        // The function pointer is copied into the lambda because item lives only for this loop
        // pass; ui is held by reference, so it must outlive menu, which is the connection's
        // context.
        auto* text = item.text;
        QObject::connect(action, &QAction::triggered, menu, [&ui, text] { ui.MsgBox(text()); });
    }
}

}  // namespace tap
