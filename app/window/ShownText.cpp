#include "app/window/ShownText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <optional>
#include <string>

#include "language/Catalogue.h"
#include "language/PersonsLanguage.h"

namespace tap {
namespace {

constexpr const char* kContext = "Tapaccordo";

struct Installed {
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QTranslator> toolkit;  // the toolkit's own words (OK, Cancel, the file dialog)
    const Catalogue* catalogue = nullptr;  // its patterns
};

Installed& InstalledCatalogue() {
    static Installed installed;
    return installed;
}

// The installed catalogue's words for source; nothing when it has none (the translator gives an
// empty text then, so that words the same as their source still count).
std::optional<std::string> Translated(std::string_view source) {
    const Installed& installed = InstalledCatalogue();
    const QString words = installed.translator->translate(kContext, std::string(source).c_str());
    if (words.isEmpty()) return std::nullopt;
    return words.toStdString();
}

}  // namespace

bool InstallTextCatalogue(std::string_view language) {
    Installed& installed = InstalledCatalogue();
    if (installed.translator) QCoreApplication::removeTranslator(installed.translator.get());
    if (installed.toolkit) QCoreApplication::removeTranslator(installed.toolkit.get());
    installed = {};
    if (language.empty()) return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString(":/i18n/tapaccordo_%1").arg(QString::fromUtf8(language.data(), static_cast<int>(language.size())))))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed.translator = std::move(translator);
    installed.catalogue = CatalogueOf(language);
    // Where Debian's qt6-translations-l10n is installed; without it the buttons read in English.
    auto toolkit = std::make_unique<QTranslator>();
    if (toolkit->load("qtbase_" + QString::fromUtf8(language.data(), static_cast<int>(language.size())),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(toolkit.get());
        installed.toolkit = std::move(toolkit);
    }
    return true;
}

bool InstallTextCatalogue() { return InstallTextCatalogue(CatalogueLanguageOfEnvironment()); }

QString InPersonsLanguage(std::string_view text) {
    const Installed& installed = InstalledCatalogue();
    if (!installed.translator || text.empty()) return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    const std::string shown = InLanguage(text, Translated,
                                         installed.catalogue ? installed.catalogue->patterns
                                                             : std::span<const std::string_view>());
    return QString::fromStdString(shown);
}

}  // namespace tap
