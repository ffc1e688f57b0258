/*
 * Offers the result pages of a competition file over HTTP and renews them when the file changes.
 * Ausfuehren checks address and port, builds the first pages before the server starts, so that an
 * unreadable file ends the command, and then stays in the Qt event loop. A timer there compares
 * the state of the file with the one last read and hands newly built pages to the server.
 */
#include "cmd_serve.h"

#include "clidatei.h"

#include "foundation/codec.h"
#include "liveserver.h"
#include "model/wettbewerb.h"
#include "output/livepages.h"

#include <CLI/CLI.hpp>

#include <QCoreApplication>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

namespace {

struct Optionen {
  std::string Datei;
  int Port = 8080;
  std::string Bind = "0.0.0.0";
};

// What tells that the file was saved again: its time and size.
struct Dateistand {
  std::filesystem::file_time_type Zeit{};
  std::uintmax_t Groesse = 0;
  bool operator==(const Dateistand&) const = default;
};

// Uses the error_code overloads, so a missing or locked file does not throw inside the timer. Any
// failure gives the same empty state, never a time without its size.
Dateistand Stand(const std::string& Datei) {
  std::error_code ec;
  Dateistand s;
  s.Zeit = std::filesystem::last_write_time(Datei, ec);
  if (ec) return {};
  s.Groesse = std::filesystem::file_size(Datei, ec);
  return ec ? Dateistand{} : s;
}

// Loads and recalculates from scratch each time; the competition ends with this function and only
// the finished pages are returned.
std::shared_ptr<const LiveSeiten> Bauen(const std::string& Datei, std::uint64_t Version) {
  const std::unique_ptr<WettbewerbType> w = CliWettbewerbLaden(Datei);
  CliNeuberechnen(*w);
  return LiveSeitenBauen(w.get(), LiveStandJetzt(Version));
}

void Ausfuehren(std::ostream& out, const Optionen& o) {
  QHostAddress adresse;
  if (!adresse.setAddress(QString::fromStdString(o.Bind)))
    throw CLI::ValidationError("--bind", o.Bind + ": keine IP-Adresse");
  // Must precede the cast to quint16 below, which would turn 65536 into 0 and so into a free port.
  if (o.Port < 0 || o.Port > 65535)
    throw CLI::ValidationError("--port", std::to_string(o.Port) + ": kein Port (0 bis 65535)");

  std::uint64_t version = 1;
  std::shared_ptr<const LiveSeiten> seiten = Bauen(o.Datei, version);
  Dateistand gelesen = Stand(o.Datei);

  std::unique_ptr<QCoreApplication> app;
  // A process may hold only one QCoreApplication, so an existing one is used. Qt keeps references
  // to argc and argv, hence the static variables.
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "aviscor-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  LiveServer server;
  server.SeitenSetzen(seiten);
  QString fehler;
  if (!server.Starten(adresse, static_cast<quint16>(o.Port), &fehler))
    throw CLI::RuntimeError(fehler.toStdString(), 1);

  const QString host = adresse == QHostAddress::AnyIPv4 || adresse == QHostAddress::Any
                           ? QStringList(LiveAdressen()).value(0, QStringLiteral("127.0.0.1"))
                           : adresse.toString();
  out << "Live-Ergebnisse von " << o.Datei << " unter http://" << host.toStdString() << ':'
      << server.Port() << "/ (Ende mit Strg+C)" << std::endl;

  // The file is looked at once a second; a save in progress shows as a
  // change of time or size, and the pages follow once it reads cleanly.
  QTimer blick;
  // gelesen is the state behind the last build attempt, gesehen the last change noticed. When the
  // file goes from A to B, the first tick only notes B; if the next tick still finds B, the pages
  // are built.
  Dateistand gesehen = gelesen;
  QObject::connect(&blick, &QTimer::timeout, [&] {
    const Dateistand jetzt = Stand(o.Datei);
    if (jetzt == gelesen) return;
    if (!(jetzt == gesehen)) {
      gesehen = jetzt; // still being written: wait for it to settle
      return;
    }
    try {
      server.SeitenSetzen(Bauen(o.Datei, ++version));
      out << "neu gelesen: " << o.Datei << std::endl;
    } catch (const CLI::Error& e) {
      // A file that cannot be read keeps the pages of the last good one.
      CliWarnung(std::string(e.what()) + " – die Seiten zeigen den letzten lesbaren Stand");
    }
    // Set after a failure too, so a broken file is reported once and tried again only when it
    // changes.
    gelesen = jetzt;
  });
  blick.start(1000);
  QCoreApplication::exec();
}

} // namespace

void RegisterServeCommand(CLI::App& app, std::ostream& out) {
  CLI::App* cmd = app.add_subcommand(
      "serve", "Live-Ergebnisse einer Wettbewerbsdatei im lokalen Netz anbieten (nur lesen)");
  auto o = std::make_shared<Optionen>();
  cmd->add_option("FILE", o->Datei, "Wettbewerbsdatei (.wtb)")->required();
  cmd->add_option("--port", o->Port, "TCP-Port (Standard 8080, 0: ein freier)");
  cmd->add_option("--bind", o->Bind, "IP-Adresse, an der gelauscht wird (Standard 0.0.0.0: alle)");
  cmd->callback([&out, o] { Ausfuehren(out, *o); });
}
