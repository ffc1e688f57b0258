// The live results server under 200 phones at once on loopback for 10 s,
// while the director keeps typing: the main window recalculates (which also
// rebuilds every live page) and repaints, and the time that takes under load
// is what a typed score needs to reach the grid.

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTcpServer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "../../tests/livehttp.h"
#include "liveergebnisse.h"
#include "mainwindow.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/demowettbewerb.h"

namespace {

using Uhr = std::chrono::steady_clock;

double Quantil(std::vector<double>& v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

void BM_LiveServer200Telefone(benchmark::State& state) {
  TMainForm m;
  DemoOptionen o;
  o.Piloten = 300;
  o.Vorrunden = 24;
  o.Mannschaften = 30;
  o.Wertungen = true;
  o.Seed = 11;
  std::unique_ptr<WettbewerbType> w = DemoWettbewerb(o);
  if (!w) {
    state.SkipWithError("no demo competition");
    return;
  }
  WettbewerbType* wett = m.Sitzung.Einsetzen(std::move(w));
  m.resize(1200, 800);
  m.show();
  m.MainTabControl->setCurrentIndex(TAB_WERTUNG);
  TLiveFenster* f = GetLiveFenster();
  int port = 0;
  {
    QTcpServer frei;
    frei.listen(QHostAddress::LocalHost, 0);
    port = frei.serverPort();
  }
  f->PortSpinBox->setValue(port);
  f->AnCheckBox->setChecked(true);
  if (!f->Server.Laeuft()) {
    state.SkipWithError("server did not start");
    return;
  }
  m.WettbewerbNeuBerechnen();
  QApplication::processEvents();

  // What phones ask: mostly the state poll, now and then a whole page, and
  // the pages they have as a 304.
  const auto seiten = f->Server.Seiten();
  std::vector<std::string> piloten;
  for (const auto& [p, a] : seiten->Seiten)
    if (p.rfind("/pilot/", 0) == 0) piloten.push_back(p);
  const std::string tag = seiten->Finde("/ergebnis")->ETag;

  // The same typing without phones, to compare with.
  std::vector<double> ruhig;
  for (int i = 0; i < 25; ++i) {
    const auto a = Uhr::now();
    SetWettbewerbModified(wett);
    m.WettbewerbNeuBerechnen();
    QApplication::processEvents();
    ruhig.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - a).count());
  }

  static constexpr int CLIENTS = 200;
  const auto dauer = std::chrono::seconds(10);
  for (auto _ : state) {
    std::atomic<bool> ende{false};
    std::atomic<long> fehler{0};
    std::mutex mx;
    std::vector<double> latenz;
    std::vector<std::thread> t;
    const auto start = Uhr::now();
    for (int c = 0; c < CLIENTS; ++c)
      t.emplace_back([&, c] {
        std::vector<double> eigene;
        eigene.reserve(20000);
        // Each client a device of its own, as phones on the field are.
        HttpVerbindung v(port, 0x7f000001u + static_cast<std::uint32_t>(c % 250) + 1);
        // Paced: each client asks at its share of the rate; else as fast as answered.
        const long rate = state.range(0);
        const auto abstand = rate > 0 ? std::chrono::nanoseconds(1000000000LL * CLIENTS / rate)
                                      : std::chrono::nanoseconds(0);
        auto naechste = Uhr::now() + abstand * c / CLIENTS;
        for (long i = c; !ende.load(std::memory_order_relaxed); ++i) {
          if (rate > 0) {
            std::this_thread::sleep_until(naechste);
            naechste += abstand;
          }
          std::string anfrage;
          switch (i % 10) {
          case 0:
            anfrage = "GET /ergebnis HTTP/1.1\r\nHost: x\r\n\r\n";
            break;
          case 1:
            anfrage = "GET " + piloten[static_cast<std::size_t>(i) % piloten.size()] +
                      " HTTP/1.1\r\nHost: x\r\n\r\n";
            break;
          case 2:
            anfrage = "GET /ergebnis HTTP/1.1\r\nHost: x\r\nIf-None-Match: " + tag + "\r\n\r\n";
            break;
          default:
            anfrage = "GET /stand HTTP/1.1\r\nHost: x\r\n\r\n";
          }
          const auto a = Uhr::now();
          if (!v.Senden(anfrage)) {
            ++fehler;
            return;
          }
          const HttpAntwort r = v.Lesen();
          if (r.Status != 200 && r.Status != 304) ++fehler;
          eigene.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - a).count());
        }
        std::lock_guard<std::mutex> l(mx);
        latenz.insert(latenz.end(), eigene.begin(), eigene.end());
      });

    // Meanwhile the director types: a recalculation with repaint five times a second.
    std::vector<double> ui;
    while (Uhr::now() - start < dauer) {
      const auto a = Uhr::now();
      SetWettbewerbModified(wett);
      m.WettbewerbNeuBerechnen();
      QApplication::processEvents();
      ui.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - a).count());
      QThread::msleep(200);
    }
    ende = true;
    for (auto& x : t)
      x.join();
    const double sekunden = std::chrono::duration<double>(Uhr::now() - start).count();
    state.counters["Anfragen_s"] = static_cast<double>(latenz.size()) / sekunden;
    state.counters["p50_ms"] = Quantil(latenz, 0.50);
    state.counters["p99_ms"] = Quantil(latenz, 0.99);
    state.counters["Fehler"] = static_cast<double>(fehler.load());
    state.counters["UI_p99_ms"] = Quantil(ui, 0.99);
    state.counters["UI_ohne_Last_max_ms"] = *std::max_element(ruhig.begin(), ruhig.end());
    state.counters["UI_ohne_Last_p50_ms"] = Quantil(ruhig, 0.50);
    state.counters["UI_p50_ms"] = Quantil(ui, 0.50);
    state.counters["Geraete"] = f->Server.GeraeteLetzteMinute();
    state.counters["UI_max_ms"] = ui.empty() ? 0 : *std::max_element(ui.begin(), ui.end());
  }
  f->AnCheckBox->setChecked(false);
  wett->modified = false;
}
// 0: as fast as the server answers; 6000: the asked-for rate, with the
// window's typing measured meanwhile.
BENCHMARK(BM_LiveServer200Telefone)
    ->Arg(0)
    ->Arg(6000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
