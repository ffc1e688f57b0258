#include "pdfdruck.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <string_view>

#include "foundation/codec.h"
#include "foundation/sicherschreiben.h"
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
  // The whole document is made in memory and handed to the program's safe
  // writer: a full disk, a pipe or device under the name, or a link planted
  // under a temporary name then cost neither the previous file nor anything
  // else.
  QByteArray bytes;
  {
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&puffer);
    writer.setCreator(QStringLiteral("Aviscor ") + QString::fromUtf8(AVISCOR_VERSION_TEXT));
    writer.setTitle(QString::fromStdU16String(Client.JobName()));
    writer.setResolution(300);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4),
                    Client.Orientierung() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
      if (Fehler) *Fehler = "das PDF-Dokument kann nicht angelegt werden";
      return false;
    }
    PdfZiel ziel(writer, painter);
    DruckSeitenbereich(Client, ziel, 1, Client.Seitenzahl());
    painter.end();
  }
  if (bytes.isEmpty()) {
    if (Fehler) *Fehler = "das PDF-Dokument ist leer geblieben";
    return false;
  }
  std::u16string grund;
  if (!SicherSchreiben(Utf8ToU16(Datei.string()),
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       &grund)) {
    if (Fehler) *Fehler = U16ToUtf8(grund);
    return false;
  }
  return true;
}
