#include "persistence/wiederherstellung.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <new>
#include <sys/file.h>
#include <unistd.h>

#include "foundation/codec.h"
#include "foundation/l_file.h"
#include "foundation/sicherschreiben.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "persistence/wtbzeilen.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view INFO_KOPF = "Aviscor-Wiederherstellung 1";
// A side file is a few lines; anything much larger is none of ours.
constexpr std::size_t MAX_INFO_GROESSE = 64 * 1024;

std::int64_t Millisekunden(const platform::LocalDateTime& t) {
  using namespace std::chrono;
  const sys_days tag{year_month_day{year{t.Year}, month{static_cast<unsigned>(t.Month)},
                                    day{static_cast<unsigned>(t.Day)}}};
  return duration_cast<milliseconds>(tag.time_since_epoch()).count() +
         ((t.Hour * 60LL + t.Minute) * 60LL + t.Second) * 1000LL + t.Millisecond;
}

std::string Hex(std::uint64_t z) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(z));
  return text;
}

// The same file reached by another spelling of its path keeps its key.
std::string PfadSchluessel(const u16& Datei) {
  const fs::path p(U16ToUtf8(Datei));
  std::error_code ec;
  fs::path absolut = fs::absolute(p, ec);
  if (ec) absolut = p;
  return "datei-" + L_STR_StableHashHex(absolut.lexically_normal().string());
}

std::string ZufallsSchluessel() {
  platform::RandomSource& z = platform::GetRandom();
  const auto hoch = static_cast<std::uint64_t>(z.Next() * 4294967296.0);
  const auto tief = static_cast<std::uint64_t>(z.Next() * 4294967296.0);
  return "neu-" + Hex(hoch << 32 | tief);
}

struct Pfade {
  fs::path Kopie, Info, Sperre;
};

Pfade PfadeVon(const fs::path& Ordner, const std::string& Schluessel) {
  return {Ordner / (Schluessel + ".wtb"), Ordner / (Schluessel + ".info"),
          Ordner / (Schluessel + ".sperre")};
}

// With the copy go the temporary files a crash may have left of it
// (".<key>.wtb.XXXXXX"); the lock file goes last.
void Loeschen(const fs::path& Ordner, const std::string& Schluessel) {
  const Pfade p = PfadeVon(Ordner, Schluessel);
  std::error_code ec;
  fs::remove(p.Kopie, ec);
  fs::remove(p.Info, ec);
  const std::string rest = "." + Schluessel + ".";
  std::vector<fs::path> reste;
  for (fs::directory_iterator it(Ordner, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (it->path().filename().string().rfind(rest, 0) == 0) reste.push_back(it->path());
  for (const fs::path& r : reste)
    fs::remove(r, ec);
  fs::remove(p.Sperre, ec);
}

// The lock lives as long as the program holds the descriptor, and the system
// drops it when the program dies, so a copy left by a crash is free.
int SperreNehmen(const fs::path& Datei) {
  const int fd = ::open(Datei.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool Gesperrt(const fs::path& Datei) {
  const int fd = ::open(Datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool gesperrt = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return gesperrt;
}

bool Lesen(const fs::path& Datei, std::size_t Max, std::string& Bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(Datei, ec)) return false;
  const auto groesse = fs::file_size(Datei, ec);
  if (ec || groesse > Max) return false;
  std::ifstream in(Datei, std::ios::binary);
  if (!in) return false;
  Bytes.assign(static_cast<std::size_t>(groesse), '\0');
  in.read(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  Bytes.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

// Written beside the target and renamed over it once it is on the disk, so
// that a power cut leaves the previous copy or the new one, never half of
// one. A new copy is readable for its owner only, which suits a copy of the
// user's data in his own folder. Empty or the German reason.
u16 KopieSchreiben(const fs::path& Ziel, std::string_view Bytes) {
  SicherSchreibArt art;
  art.NeueRechte = 0600;
  u16 fehler;
  if (::SicherSchreiben(Utf8ToU16(Ziel.string()), Bytes, &fehler, art)) return u16();
  return fehler.empty() ? u16(u"unbekannter Fehler") : fehler;
}

// One line per value; a line break inside a value would end it early.
std::string InfoWert(const u16& Wert) {
  std::string text = U16ToUtf8(Wert);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

std::string InfoText(const WettbewerbType& w) {
  return std::string(INFO_KOPF) + "\nDatei=" + InfoWert(w.WettbewerbFileNamen[0]) +
         "\nFormat=" + std::to_string(w.FileFormatNr) + "\nName=" + InfoWert(w.Name) + "\n";
}

bool InfoLesen(const fs::path& Datei, WiederherstellungsKopie& k) {
  std::string bytes;
  if (!Lesen(Datei, MAX_INFO_GROESSE, bytes)) return false;
  std::string_view rest = bytes;
  bool kopf = true;
  while (!rest.empty()) {
    const std::size_t ende = rest.find('\n');
    std::string_view zeile = rest.substr(0, ende);
    rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    if (kopf) {
      if (zeile != INFO_KOPF) return false;
      kopf = false;
      continue;
    }
    const std::size_t gleich = zeile.find('=');
    if (gleich == std::string_view::npos) continue;
    const std::string_view schluessel = zeile.substr(0, gleich);
    const std::string_view wert = zeile.substr(gleich + 1);
    if (schluessel == "Datei") {
      k.Datei = Utf8ToU16(wert);
    } else if (schluessel == "Name") {
      k.Name = Utf8ToU16(wert);
    } else if (schluessel == "Format") {
      int nr = 0;
      std::from_chars(wert.data(), wert.data() + wert.size(), nr);
      k.FormatNr = nr >= 1 && nr <= Wtb::AKTUELLES_FORMAT ? nr : Wtb::AKTUELLES_FORMAT;
    }
  }
  return !kopf;
}

u16 Zweistellig(int z) {
  const u16 t = L_STR_CnvIntegerToStr(z);
  return t.size() < 2 ? u"0" + t : t;
}

u16 ZeitText(const platform::LocalDateTime& t) {
  return Zweistellig(t.Day) + u"." + Zweistellig(t.Month) + u"." + L_STR_CnvIntegerToStr(t.Year) +
         u", " + Zweistellig(t.Hour) + u":" + Zweistellig(t.Minute) + u" Uhr";
}

} // namespace

TWiederherstellungForm::TWiederherstellungForm(fs::path Ordner) : ordner_(std::move(Ordner)) {}

TWiederherstellungForm::~TWiederherstellungForm() {
  // A copy handed over is still written: the program may be ending because
  // the session is.
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    ende_ = true;
  }
  signal_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (sperre_ >= 0) ::close(sperre_);
}

fs::path TWiederherstellungForm::Ordner() const {
  if (!ordner_.empty()) return ordner_;
  return platform::GetDesktop().DataDir() / "aviscor" / "wiederherstellung";
}

void TWiederherstellungForm::Schreiber() {
  std::unique_lock<std::mutex> sperre(mutex_);
  for (;;) {
    signal_.wait(sperre, [this] { return auftrag_.has_value() || ende_; });
    if (!auftrag_) return;
    Auftrag a = std::move(*auftrag_);
    auftrag_.reset();
    // Only keys left before this copy go with it: one left meanwhile still
    // holds the newest copy until the next one is written.
    std::vector<std::string> alte = std::move(alteSchluessel_);
    alteSchluessel_.clear();
    schreibt_ = true;
    sperre.unlock();

    // The side file first: a copy is only offered with it.
    u16 fehler = a.InfoText.empty() ? u16() : KopieSchreiben(a.Info, a.InfoText);
    if (fehler.empty()) fehler = KopieSchreiben(a.Kopie, a.Bytes);
    const fs::path ordner = a.Kopie.parent_path();
    const std::string schluessel = a.Kopie.stem().string();
    if (fehler.empty())
      for (const std::string& k : alte)
        if (k != schluessel) Loeschen(ordner, k);

    sperre.lock();
    schreibt_ = false;
    if (!fehler.empty()) alteSchluessel_.insert(alteSchluessel_.end(), alte.begin(), alte.end());
    schreibFehler_ =
        fehler.empty() ? u16()
                       : u"Die Wiederherstellungskopie konnte nicht geschrieben werden: " + fehler;
    signal_.notify_all();
  }
}

void TWiederherstellungForm::Uebergeben(Auftrag a, const std::string& AlterSchluessel) {
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    if (!AlterSchluessel.empty()) alteSchluessel_.push_back(AlterSchluessel);
    // A copy not yet begun is out of date: the newer one replaces it.
    if (auftrag_ && a.InfoText.empty() && auftrag_->Info == a.Info)
      a.InfoText = std::move(auftrag_->InfoText);
    auftrag_ = std::move(a);
    if (!thread_.joinable()) thread_ = std::thread(&TWiederherstellungForm::Schreiber, this);
  }
  signal_.notify_all();
}

bool TWiederherstellungForm::Warten() {
  {
    std::unique_lock<std::mutex> sperre(mutex_);
    signal_.wait(sperre, [this] { return !auftrag_ && !schreibt_; });
  }
  return !SchreibFehlerAbholen();
}

bool TWiederherstellungForm::SchreibFehlerAbholen() {
  std::lock_guard<std::mutex> sperre(mutex_);
  if (schreibFehler_.empty()) return false;
  fehler_ = std::move(schreibFehler_);
  schreibFehler_.clear();
  // The copy on the disk is not the one remembered: the next due write
  // must not take it for unchanged.
  letzterInhalt_ = 0;
  letzteInfo_.clear();
  return true;
}

void TWiederherstellungForm::Freigeben() {
  if (sperre_ >= 0) ::close(sperre_);
  sperre_ = -1;
  wettbewerb_ = nullptr;
  datei_.clear();
  schluessel_.clear();
  versucht_ = false;
  letzterInhalt_ = 0;
  letzteInfo_.clear();
}

void TWiederherstellungForm::Entfernen() {
  std::vector<std::string> alte;
  {
    std::unique_lock<std::mutex> sperre(mutex_);
    auftrag_.reset();
    signal_.wait(sperre, [this] { return !schreibt_; });
    alte = std::move(alteSchluessel_);
    alteSchluessel_.clear();
    schreibFehler_.clear();
  }
  // The files go while the lock is still held, so that no other program
  // takes a half-removed copy for one to offer.
  const fs::path ordner = Ordner();
  for (const std::string& k : alte)
    Loeschen(ordner, k);
  if (!schluessel_.empty()) Loeschen(ordner, schluessel_);
  Freigeben();
}

TWiederherstellungForm::Ergebnis
TWiederherstellungForm::Aktualisieren(WettbewerbType* WettbewerbPtr,
                                      const platform::LocalDateTime& Jetzt) {
  if (!WettbewerbPtr || !WettbewerbPtr->modified) {
    fehler_.clear();
    if (schluessel_.empty()) return Ergebnis::Nichts;
    Entfernen();
    return Ergebnis::Entfernt;
  }
  if (SchreibFehlerAbholen()) return Ergebnis::Fehler;
  WettbewerbType& w = *WettbewerbPtr;
  const std::int64_t jetzt = Millisekunden(Jetzt);
  // A clock set back (summer time ending, a corrected clock) must not hold
  // the copy back until it has caught up again.
  if (versucht_ && jetzt >= letzteZeit_ && jetzt - letzteZeit_ < WIEDERHERSTELLUNG_ABSTAND_MS)
    return Ergebnis::NichtFaellig;
  versucht_ = true;
  letzteZeit_ = jetzt;

  const u16& datei = w.WettbewerbFileNamen[0];
  std::string schluessel = schluessel_;
  if (schluessel.empty() || &w != wettbewerb_ || datei != datei_)
    schluessel = datei.empty() ? ZufallsSchluessel() : PfadSchluessel(datei);
  const bool neu = schluessel != schluessel_;

  // The scoring pass is left to the program: what is computed is computed
  // again when the copy is read.
  Auftrag a;
  a.Bytes = Wtb::DateiBytes(SaveWettbewerbForm().WettbewerbZeilen(&w, Wtb::AKTUELLES_FORMAT));
  const std::string info = InfoText(w);
  const std::size_t inhalt = std::hash<std::string_view>{}(a.Bytes);
  fehler_.clear();
  if (!neu && inhalt == letzterInhalt_ && info == letzteInfo_) return Ergebnis::Unveraendert;

  const fs::path ordner = Ordner();
  std::error_code ec;
  fs::create_directories(ordner, ec);
  const Pfade pfade = PfadeVon(ordner, schluessel);
  // The competition moved to a new key: its old copy goes once the new one
  // is written.
  const std::string alt = neu ? schluessel_ : std::string();
  if (neu) {
    if (sperre_ >= 0) ::close(sperre_);
    sperre_ = -1;
    schluessel_ = schluessel;
  }
  // Taken again when the folder could not be made the time before.
  if (sperre_ < 0) sperre_ = SperreNehmen(pfade.Sperre);
  a.Info = pfade.Info;
  a.Kopie = pfade.Kopie;
  if (neu || info != letzteInfo_) a.InfoText = info;
  Uebergeben(std::move(a), alt);
  wettbewerb_ = &w;
  datei_ = datei;
  letzterInhalt_ = inhalt;
  letzteInfo_ = info;
  return Ergebnis::Geschrieben;
}

std::vector<WiederherstellungsKopie> TWiederherstellungForm::Angebote() const {
  std::vector<WiederherstellungsKopie> angebote;
  const fs::path ordner = Ordner();
  std::error_code ec;
  fs::directory_iterator it(ordner, ec);
  if (ec) return angebote;
  const platform::Clock& uhr = platform::GetClock();
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path& info = it->path();
    if (info.extension() != ".info") continue;
    const std::string schluessel = info.stem().string();
    if (schluessel == schluessel_) continue;
    const Pfade pfade = PfadeVon(ordner, schluessel);
    std::error_code ec2;
    if (!fs::is_regular_file(pfade.Kopie, ec2) || Gesperrt(pfade.Sperre)) continue;
    WiederherstellungsKopie k;
    k.Kopie = pfade.Kopie;
    if (!InfoLesen(info, k)) continue;
    const std::optional<platform::LocalDateTime> geschrieben = uhr.FileModified(pfade.Kopie);
    if (!geschrieben) continue;
    k.Geschrieben = *geschrieben;
    if (!k.Datei.empty()) {
      if (L_FILE_Exist(k.Datei)) {
        const std::optional<platform::LocalDateTime> gespeichert =
            uhr.FileModified(fs::path(U16ToUtf8(k.Datei)));
        if (gespeichert && Millisekunden(k.Geschrieben) <= Millisekunden(*gespeichert)) continue;
      } else {
        k.DateiFehlt = true;
      }
    }
    angebote.push_back(std::move(k));
  }
  std::stable_sort(angebote.begin(), angebote.end(),
                   [](const WiederherstellungsKopie& a, const WiederherstellungsKopie& b) {
                     return Millisekunden(a.Geschrieben) > Millisekunden(b.Geschrieben);
                   });
  return angebote;
}

u16 TWiederherstellungForm::AngebotText(const WiederherstellungsKopie& k) {
  const u16 name = k.Name.empty() ? u"ohne Namen" : u"\"" + k.Name + u"\"";
  u16 text = u"Vom Wettbewerb " + name;
  if (k.Datei.empty()) text += u", der noch nie gespeichert wurde,";
  text += u" gibt es eine Wiederherstellungskopie vom " + ZeitText(k.Geschrieben);
  if (k.Datei.empty())
    text += u".";
  else if (k.DateiFehlt)
    text += u". Die Wettbewerbsdatei\n" + k.Datei + u"\ngibt es nicht mehr.";
  else
    text += u", die neuer ist als die Wettbewerbsdatei\n" + k.Datei + u".";
  return text + u"\n\nDie Änderungen darin wurden nicht mehr gespeichert. \"Wiederherstellen\" "
                u"öffnet den Wettbewerb mit diesen Änderungen, noch ungespeichert; \"Verwerfen\" "
                u"löscht die Kopie.";
}

std::unique_ptr<WettbewerbType>
TWiederherstellungForm::Wiederherstellen(const WiederherstellungsKopie& Kopie, u16* Fehler) {
  std::string bytes;
  bool gelesen = false;
  try {
    gelesen = Lesen(Kopie.Kopie, TLoadWettbewerbForm::MAX_DATEI_GROESSE, bytes);
  } catch (const std::bad_alloc&) {
  }
  if (!gelesen) {
    if (Fehler) *Fehler = u"Die Wiederherstellungskopie kann nicht gelesen werden";
    return nullptr;
  }
  // Read without a file name: the copy's own path must not become the
  // competition's file nor the program's remembered one.
  std::unique_ptr<WettbewerbType> w = TLoadWettbewerbForm::WettbewerbTextLoad(bytes, u"", Fehler);
  if (!w) return nullptr;
  w->WettbewerbFileNamen[0] = Kopie.Datei;
  w->FileFormatNr = Kopie.FormatNr;
  SetWettbewerbModified(w.get());

  // The copy stays until the competition is saved or closed, and is kept
  // up to date under its own key from now on. A copy held so far is left for
  // the next start to offer.
  Warten();
  Freigeben();
  schluessel_ = Kopie.Kopie.stem().string();
  sperre_ = SperreNehmen(PfadeVon(Ordner(), schluessel_).Sperre);
  wettbewerb_ = w.get();
  datei_ = Kopie.Datei;
  return w;
}

bool TWiederherstellungForm::Verwerfen(const WiederherstellungsKopie& Kopie) {
  // Only a copy in the recovery folder is ever deleted, whatever the caller
  // passes.
  if (Kopie.Kopie.extension() != ".wtb" || Kopie.Kopie.parent_path() != Ordner()) return false;
  const std::string schluessel = Kopie.Kopie.stem().string();
  if (schluessel == schluessel_) {
    Entfernen();
  } else {
    Loeschen(Ordner(), schluessel);
  }
  std::error_code ec;
  return !fs::exists(Kopie.Kopie, ec);
}

TWiederherstellungForm& WiederherstellungForm() {
  static TWiederherstellungForm instanz;
  return instanz;
}
