// tapaccordo: the window program.
//
//   tapaccordo [PIECE] [--input NAME] [--output NAME] [--play] [--screenshot FILE]
//
// PIECE is opened as if chosen from the File menu (by its extension); --input and --output
// select device lines by name, --play presses "Start playing", and --screenshot saves a picture
// of the window once it has settled, then quits (for the documentation).
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QTimer>

#include "commands/DeviceLists.h"
#include "commands/OpenPiece.h"
#include "commands/WindowCommands.h"
#include "app/window/ShownText.h"
#include "files/PieceMemory.h"
#include "app/window/AppPaths.h"
#include "commands/PlayerDevices.h"
#include "commands/SoundFontCommand.h"
#include "app/window/DeviceNotices.h"
#include "app/window/Form1.h"
#include "app/window/RememberedSettings.h"
#include "app/window/QtUi.h"
#include "play/devices/ComputerKeyboard.h"

using namespace tap;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("tapaccordo");
    QApplication::setApplicationName("tapaccordo");
    QApplication::setApplicationDisplayName("Tapaccordo");
    QApplication::setApplicationVersion("2.3");
    InstallTextCatalogue();
    QApplication::setDesktopFileName("tapaccordo");
    QApplication::setWindowIcon(QIcon::fromTheme("tapaccordo"));

    QCommandLineParser options;
    options.setApplicationDescription(InPersonsLanguage("Play a written piece on a keyboard without finding the keys."));
    options.addHelpOption();
    options.addVersionOption();
    options.addPositionalArgument("piece", InPersonsLanguage("A MIDI, MidiXML or MusicXML file to open at start."), "[PIECE]");
    const QCommandLineOption inputOption("input", InPersonsLanguage("Select the input device line NAME."), "NAME");
    const QCommandLineOption outputOption("output", InPersonsLanguage("Select the output device line NAME."), "NAME");
    const QCommandLineOption playOption("play", InPersonsLanguage("Start playing once the piece is open."));
    const QCommandLineOption screenshotOption("screenshot", InPersonsLanguage("Save a picture of the window to FILE and quit."), "FILE");
    options.addOptions({inputOption, outputOption, playOption, screenshotOption});
    options.process(app);

    QtUi ui;
    ui.SetStartFolder(DemoFolder());
    Program p(ui);

    Form1* shown = nullptr;
    DeviceNotices notices(ui, [&shown](const std::string& text) {
        if (shown != nullptr) shown->ShowStatus(InPersonsLanguage(text));
    });
    // A problem is shown once the command that opened the device has finished.
    p.deviceProblem = [&notices](const std::string& device, const std::string& text) {
        QTimer::singleShot(0, qApp, [&notices, device, text] { notices.Problem(device, text); });
    };
    // A picture for the documentation shows the window as a newcomer first sees it.
    const bool remembering = !options.isSet(screenshotOption);
    SynthOptions synthOptions;
    if (remembering && !RememberedSoundFont().empty()) synthOptions.soundFont = RememberedSoundFont();
    const PlayerDeviceHandles devices = AddPlayerDevices(p.midi, std::move(synthOptions),
                                                         [&notices](const std::string& text) { notices.Opened(text); });
    ComputerKeyboard* keys = devices.keys;

    WireHandlers(p);
    Form1 window(p, keys);
    shown = &window;
    ui.SetWindow(&window);
    Form_Load(p);
    if (remembering) {
        RestoreRemembered(p, window, ui);
        p.piecesFolder = UserPiecesFolder();
    }
    // Options > SoundFont...: the window's own item, beside the form's options.
    if (auto* optionsMenu = window.findChild<QMenu*>("optionsitem")) {
        QObject::connect(optionsMenu->addAction("SoundFont..."), &QAction::triggered, &window, [&p, &devices] {
            const std::string taken = ChooseSoundFont(p, *devices.synth);
            if (!taken.empty()) RememberSoundFont(taken);
        });
    }
    window.show();

    if (options.isSet(screenshotOption)) {
        ui.SetUnattended(true);
        const QString file = options.value(screenshotOption);
        QTimer::singleShot(2000, &window, [&window, file] {
            const bool saved = window.grab().save(file);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }

    // What the command line asks for is done once the window is up, as the person would do it.
    const QStringList pieces = options.positionalArguments();
    QTimer::singleShot(0, &window, [&, pieces] {
        if (!pieces.isEmpty()) {
            const QString piece = QFileInfo(pieces.first()).absoluteFilePath();
            if (PieceKindOfPath(piece.toStdString()) != PieceKind::None)
                window.OpenPiece(piece);
            else
                ui.MsgBox("No open command reads " + piece.toStdString() + " (" + OpenableExtensions() + ")");
        }
        if (options.isSet(inputOption)) SelectDeviceByName(p.form.List2, options.value(inputOption).toStdString());
        if (options.isSet(outputOption)) SelectDeviceByName(p.form.List3, options.value(outputOption).toStdString());
        if (options.isSet(playOption)) p.form.Command1.PerformClick();
    });
    const int status = QApplication::exec();
    if (remembering) SaveRemembered(p, window, ui);
    return status;
}
