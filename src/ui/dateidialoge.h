#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The file dialogs of the main window and its dialogs. Kept behind functions
// so that tests answer them without a desktop file dialog.
struct TDateiDialoge {
  // Save dialog: asks before overwriting and accepts only existing folders.
  // Filter holds entries such as "Wettbewerbsdateien (*.wtb)"; *FilterIndex
  // (when given) receives the index of the filter chosen. Empty when cancelled.
  std::function<QString(QWidget* Parent, const QString& Titel, const QString& Vorschlag,
                        const QStringList& Filter, int* FilterIndex)>
      Speichern;
  // Open dialog: accepts only existing files. Empty when cancelled.
  std::function<QString(QWidget* Parent, const QString& Titel, const QString& Ordner,
                        const QString& Vorschlag, const QStringList& Filter)>
      Oeffnen;
};

// Dialogs of the desktop.
TDateiDialoge StandardDateiDialoge();
