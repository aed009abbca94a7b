/*
 * Carries the program's dialogs into the toolkit. Every prompt and message passes through Lines,
 * which translates it and turns CR LF and lone CR into LF. File filters in the commands' forms
 * become the toolkit's filter strings through QtFileFilter and OneFilter. File dialogs open in
 * folder_, which Remember moves to the folder of each non-empty choice. In unattended mode, input
 * boxes return as cancelled and messages go to the error stream.
 */
#include "app/window/QtUi.h"

#include "app/window/ShownText.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <cstdio>

namespace tap {

namespace {

// The view's length is passed, since a string_view need not end in a zero byte.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Prompt and message lines are joined by CR LF; the toolkit breaks lines at LF alone.
// Shown in the person's language.
QString Lines(std::string_view text) { return InPersonsLanguage(text).replace("\r\n", "\n").replace('\r', '\n'); }

// Splits patternText at semicolons and blanks and adds each pattern's upper-case spelling when it
// differs: "*.mid;*.kar" gives "*.mid *.MID *.kar *.KAR". An empty description becomes the trimmed
// pattern text, so "|*.txt" reads "*.txt (*.txt *.TXT)".
QString OneFilter(QString description, const QString& patternText) {
    QStringList patterns;
    for (const QString& pattern : patternText.split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts)) {
        patterns << pattern;
        if (pattern.toUpper() != pattern) patterns << pattern.toUpper();
    }
    description = InPersonsLanguage(description.trimmed().toStdString());
    if (description.isEmpty()) description = patternText.trimmed();
    return description + " (" + patterns.join(' ') + ")";
}

}  // namespace

// With '|' the text is read as description|patterns pairs, an unpaired last part dropped:
// "Text|*.txt|All|*" gives two filters joined by ";;". Otherwise words holding '*' or '?' are
// patterns and the rest the description: "Metafiles *.map" gives "Metafiles (*.map *.MAP)". Text
// with no pattern word gives an empty filter.
QString QtFileFilter(std::string_view filter) {
    const QString text = Q(filter);
    QStringList filters;
    if (text.contains('|')) {
        const QStringList parts = text.split('|');
        for (int i = 0; i + 1 < parts.size(); i += 2) filters << OneFilter(parts[i], parts[i + 1]);
    } else {
        QStringList description;
        QStringList patterns;
        for (const QString& word : text.split(' ', Qt::SkipEmptyParts))
            (word.contains('*') || word.contains('?') ? patterns : description) << word;
        if (patterns.isEmpty()) return QString();
        filters << OneFilter(description.join(' '), patterns.join(' '));
    }
    return filters.join(";;");
}

// Cancel and unattended mode both come back as "", the same as an empty answer.
std::string QtUi::InputBox(std::string_view prompt) { return InputBoxOrCancel(prompt).value_or(""); }

std::optional<std::string> QtUi::InputBoxOrCancel(std::string_view prompt) {
    if (unattended_) return std::nullopt;
    QInputDialog box(window_);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setLabelText(Lines(prompt));
    box.setInputMode(QInputDialog::TextInput);
    // Anything but OK, closing the box included, counts as cancelled.
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

void QtUi::MsgBox(std::string_view text) {
    if (unattended_) {
        // Line breaks become " | ", so each message stays on one line of the error stream.
        std::fprintf(stderr, "message: %s\n", Lines(text).replace('\n', " | ").toLocal8Bit().constData());
        return;
    }
    QMessageBox box(window_);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(Lines(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QString QtUi::StartPath(std::string_view fileName) const {
    const QString name = Q(fileName);
    // An absolute name, or no remembered folder yet, is passed on as given; a relative name is
    // joined to the folder.
    if (QFileInfo(name).isAbsolute() || folder_.isEmpty()) return name;
    return QDir(folder_).filePath(name);
}

void QtUi::Remember(const QString& chosen) {
    // A cancelled dialog gives an empty path and leaves the folder where it was.
    if (!chosen.isEmpty()) folder_ = QFileInfo(chosen).absolutePath();
}

std::string QtUi::OpenFileDialog(std::string_view filter, std::string_view fileName) {
    const QString chosen = QFileDialog::getOpenFileName(window_, QString(), StartPath(fileName), QtFileFilter(filter));
    Remember(chosen);
    return chosen.toStdString();
}

std::string QtUi::SaveFileDialog(std::string_view filter, std::string_view fileName) {
    const QString chosen = QFileDialog::getSaveFileName(window_, QString(), StartPath(fileName), QtFileFilter(filter));
    Remember(chosen);
    return chosen.toStdString();
}

void QtUi::Quit() {
    if (window_ != nullptr) window_->hide();
    // The window is hidden at once; quit ends the event loop once control returns to it.
    QCoreApplication::quit();
}

}  // namespace tap
