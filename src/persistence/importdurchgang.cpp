/*
 * Turns the result of one competition file into one round of an open competition. The file is
 * loaded into a separate competition, then read a second time for its result lines; if there are
 * none, the points are calculated on that loaded copy. Participants are matched by formatted name,
 * because the numbers of the two competitions are unrelated. The checks that can refuse the import
 * come before the first write to the target, so a refused import leaves it untouched. Sorting,
 * status check and recalculation follow once the score records are written.
 */
#include "persistence/importdurchgang.h"

#include <unordered_map>

#include "foundation/l_file.h"
#include "model/datadef.h"
#include "model/datadurchgang.h"
#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/stammfelder.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/loadteilnehmer.h"
#include "persistence/loadwettbewerb.h"
#include "persistence/verzeichnisse.h"
#include "persistence/wtbzeilen.h"
#include "scoring/calcwertung.h"
#include "scoring/sortdata.h"

namespace TImportDurchgangForm {

namespace {

// Reading another competition must not change what the program proposes for
// its own files.
class OhneEinstellungen {
public:
  // Remembers the value found instead of assuming true, so that inside a block where writing is
  // already off it stays off afterwards.
  OhneEinstellungen() : vorher_(TVerzeichnisseForm::GetEinstellungenSchreiben()) {
    TVerzeichnisseForm::SetEinstellungenSchreiben(false);
  }
  ~OhneEinstellungen() { TVerzeichnisseForm::SetEinstellungenSchreiben(vorher_); }

private:
  bool vorher_;
};

// The number ties a participant to his result line and the last name is part of the key for
// matching, so an entry lacking either cannot be placed.
bool Importierbar(const TeilnehmerType& t) {
  return t.EdvNr > 0 && !L_STR_Unblank(t.Name.NachnameStr).empty();
}

// The result lines of the file onto the participants read from it; false
// when it has none (or cannot be read again).
bool ErgebnisZeilen(const u16& Datei, WettbewerbType& Quelle) {
  const auto bytes = L_FILE_ReadRegularFile(Datei, TLoadWettbewerbForm::MAX_DATEI_GROESSE);
  if (!bytes) return false;
  // Several participants may carry the same number, so each number keeps a list and a result line
  // goes to everyone on it.
  std::unordered_map<int, std::vector<TeilnehmerType*>> nachNr;
  for (TeilnehmerType& t : Quelle.TeilnehmerRootPtr)
    nachNr[t.EdvNr].push_back(&t);
  Wtb::KodierungsErkennung k;
  k.Weiter(*bytes);
  Wtb::ZeilenLeser leser(k.Ergebnis(), Wtb::SpeicherQuelle(*bytes));
  bool gefunden = false;
  u16 zeile, schluessel, wert;
  while (leser.Naechste(zeile)) {
    Wtb::ZeileTeilen(zeile, schluessel, wert);
    if (schluessel != u"ERGEBNIS") continue;
    // Set even when the number matches nobody: a file with result lines is not recalculated.
    gefunden = true;
    // The number is taken from a copy, because SetTeilnehmerErgebnisDaten gets the whole value and
    // skips the number column itself.
    u16 rest = wert;
    const int nr = L_STR_CnvStrToInteger(TDataDefForm::SpalteErstenWertAusZeileAb(rest));
    if (auto it = nachNr.find(nr); it != nachNr.end())
      for (TeilnehmerType* t : it->second)
        TLoadTeilnehmerForm::SetTeilnehmerErgebnisDaten(t, wert);
  }
  return gefunden;
}

u16 Name(const NameType& n) {
  return TDataDefForm::CnvNameTypToNameStr(&n, true);
}

} // namespace

ImportDurchgangErgebnis DatenWettbewerbImportDurchgang(WettbewerbType* WettbewerbPtr,
                                                       const u16& ImportDateiName,
                                                       int DurchgangNr) {
  ImportDurchgangErgebnis e;
  if (!WettbewerbPtr) {
    e.Meldung = u"Kein Wettbewerb geöffnet.";
    return e;
  }
  WettbewerbType& w = *WettbewerbPtr;
  if (DurchgangNr < 1 || DurchgangNr > MAX_DURCHGAENGE) {
    e.Meldung = u"Durchgang " + L_STR_CnvIntegerToStr(DurchgangNr) + u" gibt es nicht.";
    return e;
  }

  TLoadWettbewerbForm::LadeErgebnis gelesen;
  {
    // The guard lives only in this block, so the setting is back before the target is touched,
    // also when loading throws.
    OhneEinstellungen schutz;
    gelesen = TLoadWettbewerbForm::WettbewerbDateiLaden(ImportDateiName);
  }
  if (!gelesen.Wettbewerb) {
    e.Meldung = gelesen.Meldung;
    return e;
  }
  WettbewerbType& quelle = *gelesen.Wettbewerb;
  int anzahl = 0;
  for (const TeilnehmerType& t : quelle.TeilnehmerRootPtr)
    Importierbar(t) ? ++anzahl : ++e.Uebersprungen;
  if (anzahl == 0) {
    e.Meldung = u"Die Datei \"" + ImportDateiName + u"\" enthält keine Teilnehmer.";
    return e;
  }
  if (!ErgebnisZeilen(ImportDateiName, quelle)) {
    // Files of the old formats carry no results: the points are worked out
    // the way the file's own program would.
    quelle.CalcWertung = true;
    TCalcWertungForm::CalcWertung(&quelle);
    e.Nachberechnet = true;
  }

  // The setting of the target, not that of the file, chooses which of the two export values is
  // used.
  const int index = w.BonusTeilnehmer ? EXPORTPUNKTE_TEILNEHMERZAHL : EXPORTPUNKTE_KLASSISCH;
  // The last participant of that name is the one a round import updates.
  std::unordered_map<u16, TeilnehmerType*> nachName;
  for (TeilnehmerType& t : w.TeilnehmerRootPtr)
    nachName[Name(t.Name)] = &t;
  int edv = TDataTeilnehmerForm::GetMaxEdvNr(w.TeilnehmerRootPtr);
  int start = TDataTeilnehmerForm::GetMaxStartNr(w.TeilnehmerRootPtr);
  int meldung = TDataTeilnehmerForm::GetMaxMeldungsNr(w.TeilnehmerRootPtr);
  TDataDurchgangForm::GetPtr(w.DurchgangRootPtr, DurchgangNr, true);

  for (const TeilnehmerType& t : quelle.TeilnehmerRootPtr) {
    if (!Importierbar(t)) continue;
    // A reference into the map: an unknown name yields null, and storing the new participant
    // through it lets a second entry of that name in the file find him instead of adding another.
    TeilnehmerType*& ziel = nachName[Name(t.Name)];
    if (!ziel) {
      auto neu = TDataTeilnehmerForm::TeilnehmerNew();
      TeilnehmerType& n = *neu;
      StammdatenKopieren(&n, &t);
      // Numbers continue after the highest one in use: with 12 as the maximum, the first newcomer
      // gets 13.
      n.EdvNr = ++edv;
      n.StartNr = ++start;
      n.MeldgNr = ++meldung;
      n.Gruppe[DurchgangNr] = 1;
      n.Startplatz[DurchgangNr] = n.StartNr;
      ziel = w.TeilnehmerRootPtr.push_front(std::move(neu));
      ++e.Neu;
    }
    // The record is keyed by the number in the target, and refly order 0 is the regular flight.
    WertungType* r = TDataWertungForm::GetPtr(w.WertungRootPtr, DurchgangNr, ziel->EdvNr, 0, true);
    r->WertungDurchg[1] = t.ExportPunkte[index];
    // The record may already exist with entered or imported values, so penalties, refly marks and
    // calculated points are cleared.
    r->WertungPunktr[1] = 0;
    r->ReflyVerursacher = false;
    r->Strafpunkte = 0;
    r->RohPunkte = 0;
    r->Punkte = 0;
    r->ErgebnisPunkte = 0;
    r->StatusStreicher = 0;
    r->ReflyOrder = 0;
    r->KannStreicherSein = true;
    r->DurchgangNr = DurchgangNr;
    ++e.Uebernommen;
  }

  w.WettbewerbImportFileName[DurchgangNr] = ImportDateiName;
  // The status is only ever raised here: 50 becomes 70, 90 stays 90.
  if (w.Status < 70) w.Status = 70;
  SetWettbewerbModified(&w);
  TSortDataForm::SortAll(&w);
  TDataWettbewerbForm::CheckWettbewerbsStatus(&w);
  w.CalcWertung = true;
  TCalcWertungForm::CalcWertung(&w);
  e.Ausgefuehrt = true;
  return e;
}

} // namespace TImportDurchgangForm
