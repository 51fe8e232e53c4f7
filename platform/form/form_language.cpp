// The toolkit's own texts in the program's language.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/form/form.h"

namespace pindora {

bool initFormRuntime() {
    // The program speaks Chinese whatever the user's locale, so the standard dialogs, menus and
    // buttons the toolkit draws (the save dialog, an edit box's menu) do too: Qt's own
    // translations, installed once for the whole process.
    static QTranslator* translator = nullptr;
    if (translator != nullptr) return true;
    auto* loaded = new QTranslator(qApp);
    if (!loaded->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;
    }
    QApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}

}  // namespace pindora
