#pragma once

#include <QLocale>

class QTranslator;

namespace tovo {

// Installs Qt's own translations for `locale` in the application, so that
// the standard dialogs and buttons speak the user's language. Returns the
// translator, owned by the application; null when Qt has no translation for
// the locale, and the dialogs stay in English.
QTranslator *installQtTranslations(const QLocale &locale);

}  // namespace tovo
