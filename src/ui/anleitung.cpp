/*
 * Shows the HTML guide in a window of its own with back, forward and contents buttons. StartSeite
 * looks the first page up on each call, and both Zeigen and the link filter build on it, since its
 * folder is the boundary for links. A clicked link reaches LinkGeklickt, which loads the target or
 * drops it without a message. AnleitungAnbinden creates the window once and ties it to the menu
 * item.
 */
#include "anleitung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "mainwindow.h"

QString TAnleitungForm::StartSeite() {
  QStringList ordner{QCoreApplication::applicationDirPath() +
                     QStringLiteral("/../share/aviscor/anleitung")};
#ifdef AVISCOR_ANLEITUNG_BUILD
  ordner << QStringLiteral(AVISCOR_ANLEITUNG_BUILD);
#endif
  for (const QString& o : ordner) {
    const QFileInfo seite(QDir(o), QStringLiteral("index.html"));
    // The canonical path has "/../" and symbolic links resolved, which the prefix comparison in
    // LinkGeklickt depends on.
    if (seite.isFile()) return seite.canonicalFilePath();
  }
  return {};
}

TAnleitungForm::TAnleitungForm(QWidget* Parent) : QWidget(Parent, Qt::Window) {
  setObjectName(QStringLiteral("AnleitungForm"));
  setWindowTitle(QStringLiteral("Anleitung"));
  resize(900, 720);
  auto* layout = new QVBoxLayout(this);
  auto* knoepfe = new QHBoxLayout;
  auto* zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
  auto* vor = new QPushButton(QStringLiteral("&Vor"), this);
  auto* inhalt = new QPushButton(QStringLiteral("&Inhalt"), this);
  auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
  for (QPushButton* k : {zurueck, vor, inhalt})
    knoepfe->addWidget(k);
  knoepfe->addStretch();
  knoepfe->addWidget(schliessen);
  layout->addLayout(knoepfe);

  Browser = new QTextBrowser(this);
  Browser->setObjectName(QStringLiteral("AnleitungBrowser"));
  // Every click comes here first, so nothing leaves the guide.
  Browser->setOpenLinks(false);
  Browser->setOpenExternalLinks(false);
  layout->addWidget(Browser);

  // There is no history yet; the signals connected below enable the buttons once there is.
  zurueck->setEnabled(false);
  vor->setEnabled(false);
  connect(Browser, &QTextBrowser::backwardAvailable, zurueck, &QWidget::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, vor, &QWidget::setEnabled);
  connect(zurueck, &QPushButton::clicked, Browser, &QTextBrowser::backward);
  connect(vor, &QPushButton::clicked, Browser, &QTextBrowser::forward);
  connect(inhalt, &QPushButton::clicked, this, [this] { Zeigen(); });
  connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
  connect(Browser, &QTextBrowser::anchorClicked, this, &TAnleitungForm::LinkGeklickt);
}

void TAnleitungForm::Zeigen() {
  const QString seite = StartSeite();
  if (seite.isEmpty()) {
    Browser->setHtml(QStringLiteral(
        "<h1>Anleitung</h1><p>Die Anleitung ist auf diesem Rechner nicht installiert. "
        "Sie gehört zum Paket <b>aviscor</b> und liegt nach der Installation unter "
        "/usr/share/aviscor/anleitung.</p>"));
  } else {
    Browser->setSource(QUrl::fromLocalFile(seite));
  }
  show();
  raise();
  activateWindow();
}

void TAnleitungForm::LinkGeklickt(const QUrl& Ziel) {
  // A relative link is resolved against the page shown: "b.html" in /g/a.html becomes /g/b.html.
  const QUrl ziel = Browser->source().resolved(Ziel);
  // Only pages of the guide itself: the window must work at an airfield
  // without a network, and a page never starts another program.
  if (!ziel.isLocalFile()) return;
  const QString start = StartSeite();
  if (start.isEmpty()) return;
  // The trailing slash keeps a sibling folder such as "anleitung2" from matching the prefix.
  const QString ordner = QFileInfo(start).absolutePath() + QLatin1Char('/');
  const QFileInfo datei(ziel.toLocalFile());
  // canonicalFilePath is empty for a file that does not exist, so a dead link ends here too.
  if (!datei.canonicalFilePath().startsWith(ordner)) return;
  Browser->setSource(ziel);
}

void AnleitungAnbinden(TMainForm& Haupt) {
  TMainForm* m = &Haupt;
  // Closing only hides the window, as WA_DeleteOnClose is not set, so the captured pointer stays
  // good for the next opening. The main window, as parent, deletes it.
  auto* fenster = new TAnleitungForm(m);
  m->Anbinden(m->AnleitungItem, [fenster] { fenster->Zeigen(); });
}
