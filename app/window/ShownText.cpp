#include "app/window/ShownText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace tap {
namespace {

constexpr const char* kContext = "Tapaccordo";

// The parts of messages the program composes around numbers or names; the catalogue gives each
// its words, which replace it wherever it stands.
constexpr const char* kComposedParts[] = {
    "Més de 89 veus pot portar problemes",
    "No hi ha espai per aquesta nota. Fer servir un Tempsminim inferior",
    "Sobrepasada la durada",
    "conflicte amb <divisions>",
    "en el compàs",
    " hi ha més notes",
};

std::unique_ptr<QTranslator>& Installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

QString Translated(const QString& text) {
    return QCoreApplication::translate(kContext, text.toUtf8().constData());
}

}  // namespace

bool InstallTextCatalogue(const QLocale& locale) {
    std::unique_ptr<QTranslator>& installed = Installed();
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    if (locale.language() == QLocale::C) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, "tapaccordo", "_", ":/i18n")) return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

QString InPersonsLanguage(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    if (!Installed() || shown.isEmpty()) return shown;
    if (const QString whole = Translated(shown); whole != shown) return whole;
    QStringList lines = shown.split("\r\n");
    for (QString& line : lines) {
        if (const QString translated = Translated(line); translated != line) {
            line = translated;
            continue;
        }
        for (const char* part : kComposedParts) {
            const QString source = QString::fromUtf8(part);
            if (line.contains(source)) line.replace(source, Translated(source));
        }
    }
    return lines.join("\r\n");
}

}  // namespace tap
