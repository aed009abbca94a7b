#pragma once
// The program's one window. It draws every control of the form model at its reference place,
// mirrors each change of the model into its widget, and hands each thing the person does to the
// control's handler. It holds no state of its own beyond the widgets: the model is the truth.
#include <QMainWindow>
#include <QTimer>
#include <string>
#include <unordered_map>

#include "app/window/KeyTranslation.h"
#include "program/Program.h"

class QAction;
class QMenu;

class QLabel;

namespace tap {

class ComputerKeyboard;
class MusicViewWidget;

// Reference positions are in twips: 1440 to the inch, so 15 to the pixel at 96 dpi.
int TwipsToPixels(int twips, double dpi);

class Form1 : public QMainWindow {
public:
    // keyboard: the computer-keyboard input that key events go to while it plays (may be null).
    explicit Form1(Program& p, ComputerKeyboard* keyboard = nullptr, QWidget* parent = nullptr);
    ~Form1() override;

    // The widget (QWidget) or menu entry (QMenu, QAction) showing a control; named after it.
    QObject* WidgetOf(const Control& control) const;

    // The classic client area, below the menu bar, at its reference size.
    QWidget* ClientArea() const { return client_; }

    // The music view, which takes the room the window has beyond the classic area.
    MusicViewWidget* MusicView() const { return musicView_; }

    // The status line below everything: what the devices did (which sound path opened, or why
    // one could not).
    void ShowStatus(const QString& text);
    QString StatusText() const;

    // Opens path by its kind, as the File menu's commands do, and puts it first among the File
    // menu's last pieces when it was read. True when it was.
    bool OpenPiece(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LabelBarBox();
    void EmptyBarBox();
    void PlaceMusicView();
    void BuildMenus();
    void ListRecentPieces(QMenu& fileMenu);
    void RememberPieceIfOpened();
    void Connect(Control& control, QObject* widget);
    void Mirror(Control& control);
    void ShowPieceInTitle();
    // The display beside "<" ">": the bar of the next chord the player strikes, as the view's
    // status lines name it; the engine's Text3 when the view has no bar.
    void ShowPlayersBar();
    void FitStatusLine();
    bool TakeKeyEvent(QObject* watched, QEvent* event);
    void GiveKeysToPlaying();
    void SendWaitingReleases();

    Program& p_;
    ComputerKeyboard* keyboard_;
    double dpi_ = 96;
    std::unordered_map<const Control*, QObject*> widgets_;
    std::unordered_map<const Control*, std::string> shownText_;  // multi-line boxes: what they show
    bool mirroring_ = false;  // set while the model is written into the widgets
    QTimer readoutTimer_;
    QWidget* client_ = nullptr;
    MusicViewWidget* musicView_ = nullptr;
    QWidget* barBox_ = nullptr;
    QLabel* statusLine_ = nullptr;  // the status bar's text, wrapped
    KeyStrokes strokes_;
    QTimer releaseTimer_;  // ends a release's wait for a repeating press
};

}  // namespace tap
