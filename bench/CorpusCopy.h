#pragma once
// A corpus piece opened as the File menu opens it, from a copy in a work folder: opening a MIDI
// file writes its conversion beside the piece, and the corpus must stay as it was given.
#include <filesystem>
#include <string>
#include <string_view>

#include "commands/OpenPiece.h"
#include "files/PieceKinds.h"
#include "program/Program.h"

namespace tap {

// Answers every file dialog with one path and every other question with nothing.
class PathUi : public Ui {
public:
    explicit PathUi(std::string path) : path_(std::move(path)) {}
    std::string InputBox(std::string_view) override { return {}; }
    void MsgBox(std::string_view) override {}
    std::string OpenFileDialog(std::string_view, std::string_view) override { return path_; }
    std::string SaveFileDialog(std::string_view, std::string_view) override { return {}; }
    void Quit() override {}

private:
    std::string path_;
};

struct CorpusCopy {
    CorpusCopy(const std::filesystem::path& piece, const std::filesystem::path& work)
        : copy(work / piece.filename()), ui(copy.string()), program(ui) {
        std::filesystem::copy_file(piece, copy, std::filesystem::copy_options::overwrite_existing);
        program.converterPath = std::string(TAPACCORDO_BINARY_DIR) + "/bin/korvexal";
        opened = OpenPieceFile(program, copy.string());
    }

    std::filesystem::path copy;
    PathUi ui;
    Program program;
    bool opened = false;
};

}  // namespace tap
