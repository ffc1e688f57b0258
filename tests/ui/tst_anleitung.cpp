/*
 * Checks the user guide in two forms. The Markdown sources are searched page by page for links and
 * pictures that lead to no file, and for pages the contents do not name; the built pages are then
 * opened with the menu entry behind F1 and browsed in the guide window. The second part needs the
 * built pages and is skipped without them. In both parts nothing may lead out of the guide.
 */
#include <QDirIterator>
#include <QRegularExpression>
#include <QTextBrowser>

#include "anleitung.h"
#include "mainwindow.h"
#include "uitest.h"

using namespace uitest;

namespace {

QString QuellOrdner() {
  return QStringLiteral(AVISCOR_SOURCE_DIR "/doc/anleitung");
}

// A file that cannot be opened gives an empty string, the same as an empty file; the caller treats
// both as a failure of that page.
QString Lesen(const QString& Datei) {
  QFile f(Datei);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

TAnleitungForm* Anleitung(TMainForm& m) {
  return m.findChild<TAnleitungForm*>();
}

} // namespace

class TestAnleitung : public QObject {
  Q_OBJECT
private slots:
  void init() { Zuruecksetzen(); }

  void everyPictureAndLinkOfTheGuideExists() {
    const QDir ordner(QuellOrdner());
    const QStringList seiten = ordner.entryList({QStringLiteral("*.md")}, QDir::Files);
    QVERIFY(seiten.contains(QStringLiteral("index.md")));
    // Markdown links and pictures: [text](ziel) and ![text](bild).
    static const QRegularExpression link(QStringLiteral(R"(\]\(([^)\s]+)\))"));
    // Gathers the targets found in index.md alone, because the closing loop asks whether the
    // contents lead to each page directly.
    QSet<QString> verlinkt;
    for (const QString& seite : seiten) {
      const QString text = Lesen(ordner.filePath(seite));
      QVERIFY2(!text.isEmpty(), qPrintable(seite));
      for (auto t = link.globalMatch(text); t.hasNext();) {
        const QString ziel = t.next().captured(1);
        const QString wo = seite + QStringLiteral(": ") + ziel;
        // The guide is read at the airfield: nothing in it needs a network.
        QVERIFY2(!ziel.contains(QStringLiteral("://")) &&
                     !ziel.startsWith(QStringLiteral("mailto:")),
                 qPrintable(wo));
        // Cuts off the part after '#', which names a place within a page: "seite.md#teil" is
        // looked up as "seite.md". A bare "#teil" leaves nothing, points into the page itself and
        // is skipped.
        const QString datei = ziel.section(QLatin1Char('#'), 0, 0);
        if (datei.isEmpty()) continue;
        QVERIFY2(QFileInfo(ordner.filePath(datei)).isFile(), qPrintable(wo));
        if (seite == QStringLiteral("index.md")) verlinkt.insert(datei);
      }
    }
    // Every page can be reached from the contents.
    for (const QString& seite : seiten)
      if (seite != QStringLiteral("index.md"))
        QVERIFY2(verlinkt.contains(seite), qPrintable(seite + QStringLiteral(" not in index.md")));
  }

  void f1OpensTheGuideInAWindowOfTheProgram() {
    if (TAnleitungForm::StartSeite().isEmpty()) QSKIP("guide not built (pandoc missing)");
    TMainForm m;
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QCOMPARE(m.AnleitungItem->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(m.AnleitungItem->isEnabled());
    m.AnleitungItem->trigger();
    TAnleitungForm* f = Anleitung(m);
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("Anleitung"));
    QTextBrowser* b = f->Browser;
    QCOMPARE(b->source().fileName(), QStringLiteral("index.html"));
    QVERIFY(b->toPlainText().contains(QStringLiteral("Der erste Wettbewerb in 15 Minuten")));

    // A page of the guide opens in the same window, with its pictures.
    emit b->anchorClicked(QUrl(QStringLiteral("wertung.html")));
    QCOMPARE(b->source().fileName(), QStringLiteral("wertung.html"));
    QVERIFY(b->toPlainText().contains(QStringLiteral("Was Sie eintippen können")));
    QVERIFY(
        !b->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bilder/wertung.png")))
             .isNull());

    // Nothing leads out of the guide: no network, no file elsewhere.
    for (const char* fremd : {"https://example.org/", "../../../../../../etc/hostname",
                              "fehlt.html", "mailto:jemand@example.org"}) {
      // The signal is sent as a click on a link would send it. The browser must stay on
      // wertung.html for each of the four targets.
      emit b->anchorClicked(QUrl(QString::fromLatin1(fremd)));
      QCOMPARE(b->source().fileName(), QStringLiteral("wertung.html"));
    }
    // One step back leads to index.html, so the refused targets have left nothing in the browser's
    // history either.
    b->backward();
    QCOMPARE(b->source().fileName(), QStringLiteral("index.html"));
    f->close();
  }
};

AVISCOR_UI_TEST_MAIN(TestAnleitung)
#include "tst_anleitung.moc"
