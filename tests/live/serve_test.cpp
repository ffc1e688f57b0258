/*
 * Checks the live results pages against the results command, and the serve command from outside.
 * The first test joins the command's JSON with pages built in the same process, pilot by pilot
 * through EdvNr. The server test runs the real program as a child: the port comes from its first
 * output line, so that line must be read before a request can be sent, and the competition file is
 * then replaced under the running server. The last test passes bad arguments in-process and looks
 * at exit codes and error text.
 */
#include "cli/clitest.h"
#include "livehttp.h"

#include "clidatei.h"
#include "cmd_serve.h"
#include "foundation/codec.h"
#include "model/datawettbewerb.h"
#include "model/wettbewerb.h"
#include "output/livepages.h"
#include "teilnehmertext.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <regex>
#include <sys/wait.h>
#include <thread>

namespace {

const std::string Beispiele = std::string(AVISCOR_SOURCE_DIR) + "/examples/";

// Page numbers are searched for with a decimal comma: "987.5" becomes "987,5", and text without a
// point stays as it is.
std::string Komma(std::string s) {
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

// Every pilot's page shows the place, total, group and score per round and
// penalties that the result command computes for the same file.
TEST(LiveCli, PilotenseiteZeigtWasResultsRechnet) {
  for (const char* datei : {"f3j.wtb", "f3b_a.wtb", "beispiel.wtb"}) {
    SCOPED_TRACE(datei);
    const std::string pfad = Beispiele + datei;
    std::string out, err;
    ASSERT_EQ(AufrufCli({"results", "--json", pfad}, out, err), 0) << err;
    const auto ergebnis = nlohmann::json::parse(out);

    const auto w = CliWettbewerbLaden(pfad);
    CliNeuberechnen(*w);
    const auto seiten = LiveSeitenBauen(w.get(), {1, u"12:00:00"});
    // The pointers lead into the list owned by w, so w has to outlive the map.
    std::map<int, const TeilnehmerType*> nachEdv;
    for (const TeilnehmerType& t : w->TeilnehmerRootPtr)
      nachEdv[t.EdvNr] = &t;

    // Captures the round label, the group and the last cell; the cell between them is matched but
    // not kept. The lazy .*? lets the last cell hold markup and still stops at the first row end.
    const std::regex zeile(R"(<tr><td>([^<]*)</td><td class="z">([^<]*)</td><td class="z">[^<]*)"
                           R"(</td><td class="z">(.*?)</td></tr>)");
    int geprueft = 0;
    for (const auto& e : ergebnis) {
      const TeilnehmerType& t = *nachEdv.at(e["EdvNr"].get<int>());
      const std::string p = LivePilotPfad(*w, t);
      if (p.empty()) continue;
      const LiveAntwort* a = seiten->Finde(p);
      ASSERT_TRUE(a) << p;
      const std::string& s = a->Inhalt;
      // A fly-off place takes precedence: PlatzNrFlyOff 2 with PlatzNr 5 expects "Platz 2", while
      // PlatzNrFlyOff 0 expects "Platz 5".
      const int platz = e["PlatzNrFlyOff"].get<int>() != 0 ? e["PlatzNrFlyOff"].get<int>()
                                                           : e["PlatzNr"].get<int>();
      if (platz > 0) {
        // The separator after the number keeps "Platz 1" from matching "Platz 12".
        EXPECT_NE(s.find("Platz " + std::to_string(platz) + " · "), std::string::npos) << p;
      }
      const std::string gesamt = Komma(U16ToUtf8(PunkteText(e["Punkte"].get<double>())));
      EXPECT_NE(s.find(" · " + gesamt), std::string::npos) << p << " total " << gesamt;

      std::map<std::string, std::pair<std::string, std::string>> runden;
      for (auto it = std::sregex_iterator(s.begin(), s.end(), zeile); it != std::sregex_iterator();
           ++it)
        runden[(*it)[1]] = {(*it)[2], (*it)[3]};
      const auto& r = e["Runden"];
      for (std::size_t d = 0; d < r.size(); ++d) {
        if (r[d].is_null()) continue;
        // The label goes through LiveHtml because it is compared with raw page source. Index d
        // counts from 0, rounds from 1.
        const std::string bez = LiveHtml(TDataWettbewerbForm::GetDurchgangBezeichner(
            w.get(), static_cast<int>(d) + 1, false, true));
        const auto z = runden.find(bez);
        ASSERT_NE(z, runden.end()) << p << " " << bez;
        EXPECT_EQ(z->second.first, std::to_string(r[d]["GruppeNr"].get<int>())) << p << " " << bez;
        const std::string punkte =
            Komma(U16ToUtf8(PunkteText(r[d]["ErgebnisPunkte"].get<double>())));
        EXPECT_NE(z->second.second.find(punkte), std::string::npos)
            << p << " " << bez << ": " << z->second.second << " vs " << punkte;
        const int straf = r[d]["Strafpunkte"].get<int>();
        // Compares two truth values, so a penalty missing from the page fails just like one shown
        // without cause.
        EXPECT_EQ(z->second.second.find("Strafpunkte") != std::string::npos, straf != 0)
            << p << " " << bez;
      }
      ++geprueft;
    }
    // Pilots without a page are skipped above; this keeps the test from passing when hardly
    // anything was compared.
    EXPECT_GT(geprueft, 5);
  }
}

// Starts a program with its standard output on a pipe; answers its id.
pid_t Starten(const std::vector<std::string>& Argumente, int* Ausgabe, const std::string& Fehler) {
  // The caller gets the read end and has to close it and wait for the child. The parent closes its
  // write end, otherwise reading would not see the end of output when the child exits.
  int rohr[2];
  if (::pipe(rohr) != 0) return -1;
  const pid_t pid = ::fork();
  // In the child, execv returns only on failure; _exit(127) then ends it before it can run on into
  // the test code.
  if (pid == 0) {
    ::dup2(rohr[1], 1);
    const int e = ::open(Fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (e >= 0) ::dup2(e, 2);
    ::close(rohr[0]);
    std::vector<char*> argv;
    for (const auto& a : Argumente)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(rohr[1]);
  *Ausgabe = rohr[0];
  return pid;
}

// Returns what arrived by the newline, the deadline or the end of output, so the text may be empty
// or run past the line. Polling in slices of 200 ms keeps the deadline in force while the child is
// silent.
std::string ErsteZeile(int Fd, int TimeoutMs) {
  std::string s;
  const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
  while (s.find('\n') == std::string::npos && std::chrono::steady_clock::now() < ende) {
    pollfd p{Fd, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char c[256];
    const ssize_t k = ::read(Fd, c, sizeof c);
    if (k <= 0) break;
    s.append(c, static_cast<std::size_t>(k));
  }
  return s;
}

class LiveServe : public CliOrdnerTest {};

TEST_F(LiveServe, AntwortetUndFolgtDerDatei) {
  const std::string cli = std::string(AVISCOR_BINARY_DIR) + "/src/cli/aviscor-cli";
  const std::string datei = P("live.wtb");
  std::filesystem::copy_file(Beispiele + "f3j.wtb", datei);
  int aus = -1;
  const pid_t pid =
      Starten({cli, "serve", datei, "--port", "0", "--bind", "127.0.0.1"}, &aus, P("err1.txt"));
  ASSERT_GT(pid, 0);
  // Ends and reaps the child on every way out of the test, including the early return of a failed
  // ASSERT.
  struct Ende {
    pid_t pid;
    ~Ende() {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  } ende{pid};
  const std::string zeile = ErsteZeile(aus, 60000);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(zeile, m, std::regex(R"(http://127\.0\.0\.1:(\d+)/)"))) << zeile;
  const int port = std::stoi(m[1]);

  const HttpAntwort a = HttpGet(port, "/ergebnis");
  EXPECT_EQ(a.Status, 200);
  EXPECT_NE(a.Inhalt.find("<title>Ergebnis – F3J-Wettbewerb Lindenhain"), std::string::npos);
  EXPECT_EQ(HttpGet(port, "/gibtsnicht").Status, 404);

  // Saved again (here: replaced by another competition), the pages follow.
  std::filesystem::copy_file(Beispiele + "beispiel.wtb", datei + ".neu");
  // Renaming within one directory swaps the file in one step, so the server cannot read a
  // half-written copy.
  std::filesystem::rename(datei + ".neu", datei);
  std::string stand;
  // Waits up to 100 times 100 ms plus request time, and stops as soon as version 2 is reported.
  for (int i = 0; i < 100 && stand.find("\"version\":2") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stand = HttpGet(port, "/stand").Inhalt;
  }
  EXPECT_NE(stand.find("\"version\":2"), std::string::npos) << stand;
  EXPECT_NE(HttpGet(port, "/ergebnis").Inhalt.find("<title>Ergebnis – F5J-Wettbewerb Falkenried"),
            std::string::npos);

  // A second server on the same port says which port is taken.
  int aus2 = -1;
  const pid_t zweiter =
      Starten({cli, "serve", datei, "--port", std::to_string(port), "--bind", "127.0.0.1"}, &aus2,
              P("err2.txt"));
  int status = 0;
  // Waiting first means err2.txt is complete when it is read. Exit code 1 also tells a refused
  // port from the 127 of a failed start.
  ASSERT_EQ(::waitpid(zweiter, &status, 0), zweiter);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream f(P("err2.txt"));
  const std::string meldung((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(meldung.find("Port " + std::to_string(port) + " ist schon belegt"), std::string::npos)
      << meldung;
  ::close(aus);
  ::close(aus2);
}

TEST_F(LiveServe, FalscheAngabenSindBedienfehler) {
  SetzeWeitereBefehle(&RegisterServeCommand);
  EXPECT_EQ(Cli({"serve", Beispiele + "f3j.wtb", "--bind", "kein.host"}), 1);
  EXPECT_NE(err_.find("kein.host"), std::string::npos);
  // 70000 lies above 65535, the highest TCP port.
  EXPECT_EQ(Cli({"serve", Beispiele + "f3j.wtb", "--port", "70000"}), 1);
  EXPECT_EQ(Cli({"serve", P("fehlt.wtb"), "--port", "0"}), 2);
}

} // namespace
