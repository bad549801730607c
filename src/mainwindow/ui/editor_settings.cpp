/*
 * Opens per-user INI-format settings named ostrakon under the application's organisation; the
 * caller owns the returned object.
 */
#include "mainwindow/ui/editor_settings.h"

#include <QCoreApplication>

std::unique_ptr<QSettings> editorSettings() {
  const QString organisation = QCoreApplication::organizationName();
  if (organisation.isEmpty()) return nullptr;
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation, "ostrakon");
}
