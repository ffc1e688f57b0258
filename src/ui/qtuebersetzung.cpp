/*
 * Loads Qt's German texts from Qt's own translations directory and installs them; the translator
 * is the application's child and lives as long.
 */
#include "qtuebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool QtDeutschLaden(QCoreApplication& App) {
  auto* uebersetzung = new QTranslator(&App);
  if (!uebersetzung->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete uebersetzung;
    return false;
  }
  return QCoreApplication::installTranslator(uebersetzung);
}
