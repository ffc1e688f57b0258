/*
 * Renders a print client page by page through a QPainter onto a QPdfWriter and then moves the
 * finished file into place. PdfSchreiben opens both on a temporary file, PdfZiel gives
 * DruckSeitenbereich its canvas and its page breaks, and only a non-empty result gets the target
 * name.
 */
#include "pdfdruck.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <system_error>

#include "foundation/version.h"
#include "output/druckclient.h"
#include "qtcanvas.h"

namespace {

class PdfZiel : public DruckZiel {
public:
  PdfZiel(QPdfWriter& Writer, QPainter& Painter)
      : writer_(Writer), canvas_(Painter, Painter.viewport().width(), Painter.viewport().height()) {
  }
  Canvas& Leinwand() override { return canvas_; }
  bool NeueSeite() override { return writer_.newPage(); }
  bool GanzesBlatt() const override { return true; }

private:
  QPdfWriter& writer_;
  QtCanvas canvas_;
};

} // namespace

bool PdfSchreiben(DruckClient& Client, const std::filesystem::path& Datei, std::string* Fehler) {
  namespace fs = std::filesystem;
  // The suffix goes behind the whole name: "liste.pdf" is written as "liste.pdf.tmp" in the same
  // folder.
  const fs::path temp = fs::path(Datei).concat(".tmp");
  {
    // Writer and painter live in this block so that both are gone, and the file is closed, before
    // its size is checked and it is renamed.
    QPdfWriter writer(QString::fromStdString(temp.string()));
    writer.setCreator(QStringLiteral("Aviscor ") + QString::fromUtf8(AVISCOR_VERSION_TEXT));
    writer.setTitle(QString::fromStdU16String(Client.JobName()));
    writer.setResolution(300);
    // Must be set before the painter begins, since PdfZiel takes the canvas size from the
    // painter's viewport.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4),
                    Client.Orientierung() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
      if (Fehler) *Fehler = "Datei kann nicht geschrieben werden";
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
    PdfZiel ziel(writer, painter);
    DruckSeitenbereich(Client, ziel, 1, Client.Seitenzahl());
    painter.end();
  }
  std::error_code ec;
  if (!fs::exists(temp, ec) || fs::file_size(temp, ec) == 0) {
    if (Fehler) *Fehler = "Datei kann nicht geschrieben werden";
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, Datei, ec);
  if (ec) {
    if (Fehler) *Fehler = ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}
