/*
 * Supplies the callbacks that answer file questions with QFileDialog windows. Each call builds its
 * own dialog, runs it modally and returns the first selected path, or an empty string when nothing
 * was accepted. The save side also keeps the default suffix in step with the chosen name filter,
 * which it gets from Endung.
 */
#include "dateidialoge.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The extension of the first pattern of a filter entry ("wtb" for
// "Wettbewerbsdateien (*.wtb)"), empty for "*.*".
QString Endung(const QString& FilterEintrag) {
  // For "HTML-Datei (*.html)" the rest after "*." is "html)", and the cut at the first blank,
  // bracket or semicolon leaves "html". An entry without "*.", such as "alle Dateien (*)", gives
  // no suffix.
  const int stern = FilterEintrag.indexOf(QStringLiteral("*."));
  if (stern < 0) return {};
  QString rest = FilterEintrag.mid(stern + 2);
  const int ende = rest.indexOf(QRegularExpression(QStringLiteral("[ );]")));
  if (ende >= 0) rest = rest.left(ende);
  return rest == QStringLiteral("*") ? QString() : rest;
}

} // namespace

TDateiDialoge StandardDateiDialoge() {
  TDateiDialoge d;
  d.Speichern = [](QWidget* Parent, const QString& Titel, const QString& Vorschlag,
                   const QStringList& Filter, int* FilterIndex) -> QString {
    QFileDialog dialog(Parent, Titel);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(Filter);
    const QFileInfo info(Vorschlag);
    if (!Vorschlag.isEmpty()) {
      dialog.setDirectory(info.absolutePath());
      dialog.selectFile(info.fileName());
    }
    // A name typed without extension gets the one of the chosen filter, so the
    // question before overwriting names the file that will be written.
    if (!Filter.isEmpty()) dialog.setDefaultSuffix(Endung(Filter.front()));
    // The signal comes when a filter is selected, so the suffix of the first filter has to be set
    // separately before the dialog runs.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& f) { dialog.setDefaultSuffix(Endung(f)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // indexOf gives -1 for a filter text that is not in the list; that is reported as index 0.
    if (FilterIndex)
      *FilterIndex =
          std::max<int>(0, static_cast<int>(Filter.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().front();
  };
  d.Oeffnen = [](QWidget* Parent, const QString& Titel, const QString& Ordner,
                 const QString& Vorschlag, const QStringList& Filter) -> QString {
    QFileDialog dialog(Parent, Titel, Ordner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(Filter);
    // A suggestion with a star, such as "*.wtb", is a pattern and not a file name, so it is not
    // preselected.
    if (!Vorschlag.isEmpty() && !Vorschlag.contains(QLatin1Char('*'))) dialog.selectFile(Vorschlag);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
  };
  return d;
}
