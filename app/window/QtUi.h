#pragma once
// The person's side of the program in the window: modal input and message boxes, the file
// dialogs and quitting. Window thread only.
#include <QString>
#include <string>

#include "program/Ui.h"

class QWidget;

namespace tap {

// A dialog filter as the commands give it ("*.mid", "Metafiles *.map", "Text|*.txt") in the
// toolkit's form ("Metafiles (*.map)"). Patterns also match their upper-case spelling, since
// the program takes "x.MID" as readily as "x.mid".
QString QtFileFilter(std::string_view filter);

class QtUi : public Ui {
public:
    // The window the dialogs belong to; null until it exists.
    void SetWindow(QWidget* window) { window_ = window; }
    // The folder the first file dialog opens in (later ones open where the last choice was).
    void SetStartFolder(const QString& folder) { folder_ = folder; }
    // The folder the next file dialog opens in: that of the last file chosen.
    const QString& Folder() const { return folder_; }
    // Nobody is at the screen (pictures for the documentation): messages go to the error
    // stream as "message: TEXT" and questions are answered as if cancelled.
    void SetUnattended(bool unattended) { unattended_ = unattended; }

    std::string InputBox(std::string_view prompt) override;
    std::optional<std::string> InputBoxOrCancel(std::string_view prompt) override;
    void MsgBox(std::string_view text) override;
    std::string OpenFileDialog(std::string_view filter, std::string_view fileName) override;
    std::string SaveFileDialog(std::string_view filter, std::string_view fileName) override;
    void Quit() override;

private:
    QString StartPath(std::string_view fileName) const;
    void Remember(const QString& chosen);

    QWidget* window_ = nullptr;
    QString folder_;
    bool unattended_ = false;
};

}  // namespace tap
