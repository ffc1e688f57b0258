#include "persistence/aenderungsverlauf.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string_view>

#include "model/wettbewerb.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/savewettbewerb.h"
#include "persistence/wtbzeilen.h"
#include "scoring/calcwertung.h"

namespace {

// Key lines of what the window shows: placement, sort orders, round on screen.
constexpr int VIEW_ZEILEN[] = {17, 18, 20};

bool BeginntMit(const u16& Zeile, std::u16string_view Wort) {
  return Zeile.size() > Wort.size() && Zeile.compare(0, Wort.size(), Wort) == 0 &&
         Zeile[Wort.size()] == u':';
}

bool Weglassen(const u16& Zeile) {
  return BeginntMit(Zeile, u"ERGEBNIS") || BeginntMit(Zeile, u"WINPOS") ||
         BeginntMit(Zeile, u"SORTIERUNG") || BeginntMit(Zeile, u"AKTDURCHGANG");
}

// Fast enough to stay far below the time of writing the lines; a better
// level would save little on text this repetitive.
constexpr int PACK_STUFE = Z_BEST_SPEED;

// Empty when zlib fails, which a buffer of compressBound rules out.
std::string Packen(const std::string& Roh) {
  uLongf laenge = compressBound(static_cast<uLong>(Roh.size()));
  std::string gepackt(laenge, '\0');
  if (compress2(reinterpret_cast<Bytef*>(gepackt.data()), &laenge,
                reinterpret_cast<const Bytef*>(Roh.data()), static_cast<uLong>(Roh.size()),
                PACK_STUFE) != Z_OK)
    return {};
  gepackt.resize(laenge);
  gepackt.shrink_to_fit();
  return gepackt;
}

std::string Entpacken(const std::string& Gepackt, std::size_t Groesse) {
  std::string roh(Groesse, '\0');
  uLongf laenge = static_cast<uLongf>(Groesse);
  if (uncompress(reinterpret_cast<Bytef*>(roh.data()), &laenge,
                 reinterpret_cast<const Bytef*>(Gepackt.data()),
                 static_cast<uLong>(Gepackt.size())) != Z_OK ||
      laenge != Groesse)
    return {};
  return roh;
}

} // namespace

std::string TAenderungsverlauf::Stand(WettbewerbType* WettbewerbPtr) {
  if (!WettbewerbPtr) return {};
  // The scoring also places pilots (the fly-off start slots), which the state
  // keeps: a state taken before a due calculation would differ from the same
  // state read back and calculated.
  TCalcWertungForm::CalcWertung(WettbewerbPtr);
  std::vector<u16> zeilen =
      SaveWettbewerbForm().WettbewerbZeilen(WettbewerbPtr, Wtb::AKTUELLES_FORMAT);
  zeilen.erase(std::remove_if(zeilen.begin(), zeilen.end(), Weglassen), zeilen.end());
  return Wtb::DateiBytes(zeilen);
}

bool TAenderungsverlauf::Aufnehmen(WettbewerbType* WettbewerbPtr, const u16& Name,
                                   bool Fortsetzen) {
  if (!WettbewerbPtr) return false;
  std::string stand = Stand(WettbewerbPtr);
  if (!schritte_.empty() && stand == aktuellerStand_) return false;
  if (Fortsetzen && aktuell_ > 0 && aktuell_ + 1 == schritte_.size() &&
      schritte_[aktuell_].Id != gespeichertId_) {
    // The step continued gives way to the one that takes in both changes.
    const Eintrag& davor = schritte_[aktuell_ - 1];
    std::string vorher = davor.Ungepackt ? davor.Gepackt : Entpacken(davor.Gepackt, davor.Groesse);
    if (!vorher.empty()) {
      schritte_.pop_back();
      --aktuell_;
      aktuellerStand_ = std::move(vorher);
      // Both changes together undid each other.
      if (stand == aktuellerStand_) return true;
    }
  }
  if (!schritte_.empty()) {
    for (std::size_t i = aktuell_ + 1; i < schritte_.size(); ++i)
      if (schritte_[i].Id == gespeichertId_) gespeichertId_ = 0;
    schritte_.erase(schritte_.begin() + static_cast<std::ptrdiff_t>(aktuell_) + 1, schritte_.end());
  }
  Eintrag e;
  e.Name = Name;
  e.Gepackt = Packen(stand);
  e.Groesse = stand.size();
  if (e.Gepackt.empty()) {
    e.Gepackt = stand;
    e.Gepackt.shrink_to_fit();
    e.Ungepackt = true;
  }
  e.Id = naechsteId_++;
  schritte_.push_back(std::move(e));
  aktuell_ = schritte_.size() - 1;
  aktuellerStand_ = std::move(stand);
  Kuerzen();
  return true;
}

u16 TAenderungsverlauf::RueckgaengigName() const {
  return KannRueckgaengig() ? schritte_[aktuell_].Name : u16();
}

u16 TAenderungsverlauf::WiederherstellenName() const {
  return KannWiederherstellen() ? schritte_[aktuell_ + 1].Name : u16();
}

std::optional<std::string> TAenderungsverlauf::Aktivieren(std::size_t Index) {
  if (Index >= schritte_.size()) return std::nullopt;
  const Eintrag& e = schritte_[Index];
  std::string stand = e.Ungepackt ? e.Gepackt : Entpacken(e.Gepackt, e.Groesse);
  if (stand.empty()) return std::nullopt;
  aktuell_ = Index;
  aktuellerStand_ = stand;
  return stand;
}

std::optional<std::string> TAenderungsverlauf::Rueckgaengig() {
  if (!KannRueckgaengig()) return std::nullopt;
  return Aktivieren(aktuell_ - 1);
}

std::optional<std::string> TAenderungsverlauf::Wiederherstellen() {
  if (!KannWiederherstellen()) return std::nullopt;
  return Aktivieren(aktuell_ + 1);
}

std::vector<TAenderungsverlauf::Schritt> TAenderungsverlauf::Schritte() const {
  std::vector<Schritt> liste;
  liste.reserve(schritte_.size());
  for (std::size_t i = 0; i < schritte_.size(); ++i)
    liste.push_back({schritte_[i].Name, i == aktuell_,
                     gespeichertId_ != 0 && schritte_[i].Id == gespeichertId_});
  return liste;
}

std::optional<std::string> TAenderungsverlauf::GeheZu(std::size_t Index) {
  return Aktivieren(Index);
}

void TAenderungsverlauf::GespeichertMarkieren() {
  gespeichertId_ = schritte_.empty() ? 0 : schritte_[aktuell_].Id;
}

bool TAenderungsverlauf::IstGespeicherterStand() const {
  return !schritte_.empty() && gespeichertId_ != 0 && schritte_[aktuell_].Id == gespeichertId_;
}

void TAenderungsverlauf::Leeren() {
  schritte_.clear();
  aktuell_ = 0;
  aktuellerStand_.clear();
  aktuellerStand_.shrink_to_fit();
  gespeichertId_ = 0;
}

void TAenderungsverlauf::SetSpeicherGrenze(std::size_t Bytes) {
  grenze_ = Bytes;
  Kuerzen();
}

std::size_t TAenderungsverlauf::Speicherbedarf() const {
  std::size_t summe = aktuellerStand_.capacity();
  for (const Eintrag& e : schritte_)
    summe += e.Gepackt.capacity() + e.Name.capacity() * sizeof(char16_t) + sizeof(Eintrag);
  return summe;
}

void TAenderungsverlauf::Kuerzen() {
  // The oldest steps go first; the current one is what the competition is, so
  // it always stays, and with it the steps that could be redone.
  while (aktuell_ > 0 && Speicherbedarf() > grenze_) {
    if (schritte_.front().Id == gespeichertId_) gespeichertId_ = 0;
    schritte_.pop_front();
    --aktuell_;
  }
}

std::unique_ptr<WettbewerbType> VerlaufsstandLaden(std::string Stand, WettbewerbType& Live,
                                                   u16* Fehler) {
  // The view lines go in before reading, so that the lists are ordered as the
  // director sees them now. They hold digits and ASCII words only, the same
  // bytes in either encoding of the file.
  for (int nr : VIEW_ZEILEN) {
    for (char16_t c : TSaveWettbewerbForm::WettbewerbsZeile(&Live, Wtb::AKTUELLES_FORMAT, nr))
      Stand.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    Stand += "\r\n";
  }
  TLoadWettbewerbForm::LadeErgebnis e = TLoadWettbewerbForm::WettbewerbBytesLaden(Stand, u16());
  if (!e.Wettbewerb) {
    if (Fehler)
      *Fehler = u"Der frühere Stand des Wettbewerbs kann nicht gelesen werden: " + e.Meldung;
    return nullptr;
  }
  WettbewerbType& w = *e.Wettbewerb;
  w.Sortierung = Live.Sortierung;
  if (w.AnzDurchgaenge >= 1) w.DurchgangNr = std::min(w.DurchgangNr, w.AnzDurchgaenge);
  w.WettbewerbFileNamen[0] = Live.WettbewerbFileNamen[0];
  w.FileFormatNr = Live.FileFormatNr;
  w.StammdatenFileName = Live.StammdatenFileName;
  w.StammDatenRootPtr = std::move(Live.StammDatenRootPtr);
  w.StammDatenNameRootPtr = std::move(Live.StammDatenNameRootPtr);
  w.Scalable = Live.Scalable;
  w.MaxGruppenGroesse = Live.MaxGruppenGroesse;
  w.BackUpSaved = Live.BackUpSaved;
  w.saved = Live.saved;
  // What the director chose or confirmed on this computer stays so; a name
  // the state brings otherwise is checked like one from a file.
  for (int i = 1; i <= 4; ++i)
    w.WettbewerbFileNameGewaehlt[i] = Live.WettbewerbFileNameGewaehlt[i] &&
                                      w.WettbewerbFileNamen[i] == Live.WettbewerbFileNamen[i];
  w.ParallelBestaetigtPfad = Live.ParallelBestaetigtPfad;
  w.ParallelHinweisGegeben = Live.ParallelHinweisGegeben;
  return std::move(e.Wettbewerb);
}
