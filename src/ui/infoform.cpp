/*
 * Builds the Info window from the program icon, the title, the version and a read-only history,
 * and ties it to the Info command of the main window. The window is created once and shown modally
 * each time.
 */
#include "infoform.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bilder.h"
#include "mainwindow.h"

// The first part is made a u16 before the plus, because two character pointers cannot be added.
u16 ProgrammVersionText() {
  return u16(u"Aviscor ") + VERSION_TEXT;
}

// The neighbouring literals form one string, so each line needs its own \n or it runs into the
// next. The version headings are plain text, independent of VERSION_TEXT: a new version means a
// change in both places.
QString TInfoForm::Historie() {
  return QStringLiteral(
      "V2.0 (24.03.2026)\n"
      "  - Debian-Paket mit Menüeintrag, Dateityp .wtb mit eigenem Symbol und Beispielen\n"
      "  - Anleitung für Wettbewerbsleiter im Menü Hilfe (F1), ohne Internet\n"
      "  - Das Programm ist nach dem Start sofort bedienbar\n"
      "  - Neues Hauptfenster mit Statuslampe, Fortschrittsanzeige und gestaffeltem Start\n"
      "  - Wettbewerbsdateien werden sicher geschrieben: erst vollständig auf die Platte,\n"
      "    dann ersetzt; die .bak-Kopie bleibt erhalten\n"
      "  - Eine unlesbare Wettbewerbsdatei wird gemeldet, das Programm bleibt bedienbar\n"
      "  - \"Öffnen\" funktioniert auch, wenn kein Wettbewerb geöffnet ist\n"
      "  - Dateityp .wtb wird beim Start für den Benutzer angemeldet\n"
      "\n"
      "V1.9\n"
      "  - Teamwertung mit sieben Berechnungsarten konfigurierbar\n"
      "  - Parallele Sicherung auf ein zweites Laufwerk mit History-Kopien\n"
      "\n"
      "V1.8\n"
      "  - Durchgangsübergreifender Refly (neues Verfahren)\n"
      "  - Startreihenfolge: Standardverfahren optimiert für Gruppendurchmischung\n"
      "\n"
      "V1.5\n"
      "  - Wettbewerbsdatei im Format 3 mit Anführungszeichen für Namen\n"
      "  - HTML- und CSV-Export der Ergebnisse\n"
      "\n"
      "V1.0\n"
      "  - Erste Ausgabe: Teilnehmer, Startreihenfolge, Wertung und Ergebnisliste\n");
}

TInfoForm::TInfoForm(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("InfoForm"));
  setWindowTitle(QStringLiteral("Info"));
  auto* layout = new QVBoxLayout(this);
  auto* bild = new QLabel(this);
  bild->setPixmap(ProgrammIcon().pixmap(64, 64));
  layout->addWidget(bild, 0, Qt::AlignHCenter);
  auto* titel =
      new QLabel(QStringLiteral("<b>Aviscor</b> – Auswertung von Modellflugwettbewerben"), this);
  layout->addWidget(titel, 0, Qt::AlignHCenter);
  auto* version = new QLabel(QString::fromStdU16String(ProgrammVersionText()), this);
  version->setObjectName(QStringLiteral("VersionLabel"));
  layout->addWidget(version, 0, Qt::AlignHCenter);
  auto* historie = new QPlainTextEdit(Historie(), this);
  historie->setReadOnly(true);
  historie->setMinimumSize(520, 240);
  layout->addWidget(historie);
  // A button with the accept role makes the box emit accepted; only the connection below turns
  // that into closing the dialog.
  auto* knoepfe = new QDialogButtonBox(this);
  QPushButton* ok = knoepfe->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(knoepfe);
}

// The main window is the parent and deletes the dialog with itself. exec returns only when the
// dialog has been closed.
void InfoAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  m->InfoForm = new TInfoForm(m);
  m->Anbinden(m->InfoItem, [m] { m->InfoForm->exec(); });
}
