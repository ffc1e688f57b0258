/*
 * Writes a whole competition as text and stores it as a file. DatenWettbewerbSave asks
 * WettbewerbDateiInhalt for the bytes, which first recomputes the scores and then has
 * WettbewerbZeilen collect the header, key lines, participants, teams, scores and results. Two
 * signals run through all line builders: "-" means leave this line out and go on, an empty text
 * means the end. The participant, team and score iterators are shared program instances, so a pass
 * resets them and must not run inside another one.
 */
#include "persistence/savewettbewerb.h"

#include "foundation/l_calend.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/dateisicherung.h"
#include "persistence/saveergebnis.h"
#include "persistence/savemannschaft.h"
#include "persistence/saveteilnehmer.h"
#include "persistence/savewertung.h"
#include "persistence/verzeichnisse.h"
#include "persistence/wtbzeilen.h"
#include "scoring/calcwertung.h"

namespace {

constexpr int PARAMETER_NACHKOMMA = 5;
// Key lines: 40 fixed ones, ten judge slots, 30 imported competitions.
constexpr int ERSTE_PUNKTRICHTER_ZEILE = 41;
constexpr int ERSTE_IMPORT_ZEILE = ERSTE_PUNKTRICHTER_ZEILE + MAX_PUNKTRICHTER;
constexpr int ANZAHL_WETTBEWERBS_ZEILEN = ERSTE_IMPORT_ZEILE + MAX_DURCHGAENGE - 1;

u16 Zeile(std::u16string_view Wort, const u16& Wert) {
  return Wtb::SchluesselFeld(Wort) + Wert;
}

// A single value: quoted in format 3, bare before.
u16 Einzel(const u16& Wert, int FormatNr) {
  return Wtb::WertListe(FormatNr >= 3).Text(Wert).str();
}

u16 EinzelInt(long long Wert, int FormatNr) {
  return Einzel(Wtb::IntText(Wert), FormatNr);
}

u16 Schalter(bool Wert, int FormatNr) {
  return Einzel(Wert ? u"1" : u"0", FormatNr);
}

// Before format 3 the name becomes one text, built with false where the participant lines pass
// true to put the last name first.
u16 NameWert(const NameType& Name, int FormatNr) {
  if (FormatNr >= 3)
    return Wtb::WertListe().Text(Name.NachnameStr).Text(Name.VornameStr).Text(Name.TitelStr).str();
  return Wtb::NameText(Name, false);
}

// Already quoted, so callers join it to other values with a comma by hand instead of passing it to
// WertListe.
u16 PfadWert(const u16& Pfad) {
  return Wtb::Quote(TVerzeichnisseForm::ShrinkPath(Pfad));
}

// One filled part is enough here, while a participant needs a last name to be stored.
bool NameGesetzt(const NameType& n) {
  return !n.TitelStr.empty() || !n.VornameStr.empty() || !n.NachnameStr.empty();
}

} // namespace

// The text of key line Index, counted from 1. An index that has nothing to write in this format
// must return "-", because an empty text would end the caller's loop and lose every key line after
// it.
u16 TSaveWettbewerbForm::WettbewerbsZeile(const WettbewerbType* WettbewerbPtr, int FormatNr,
                                          int Index) {
  if (!WettbewerbPtr || Index < 1 || Index > ANZAHL_WETTBEWERBS_ZEILEN) return u16();
  // TWettbewerbStatusForm takes a mutable record; reading the status changes nothing.
  WettbewerbType& w = const_cast<WettbewerbType&>(*WettbewerbPtr);
  const int f = FormatNr;
  const bool neu = f >= 3;
  const u16 weg = u"-";

  // The ranges are tested from the top down, since an import index would also pass the judge test
  // below.
  if (Index >= ERSTE_IMPORT_ZEILE) {
    // Index 51 is import slot 1 and index 80 is slot 30. The slot number is written with the path,
    // so empty slots can be left out without shifting the others.
    const int k = Index - ERSTE_IMPORT_ZEILE + 1;
    if (!neu || w.WettbewerbImportFileName[k].empty()) return weg;
    return Zeile(u"WETT_IMPORT",
                 Wtb::WertListe().Int(k).str() + u',' + PfadWert(w.WettbewerbImportFileName[k]));
  }
  if (Index >= ERSTE_PUNKTRICHTER_ZEILE) {
    // Index 41 is judge slot 1. Unlike the imports, the line carries no slot number, so only the
    // order of the names is kept.
    const NameType& n = w.PunktRichterName[Index - ERSTE_PUNKTRICHTER_ZEILE + 1];
    if (!NameGesetzt(n)) return weg;
    return Zeile(u"PUNKTRNAME", NameWert(n, f));
  }

  switch (Index) {
  case 1:
    return Zeile(u"NAME", Einzel(w.Name, f));
  case 2:
    if (neu)
      return Zeile(u"DATUM",
                   Wtb::WertListe().Int(w.Datum.Day).Int(w.Datum.Month).Int(w.Datum.Year).str());
    return Zeile(u"DATUM", L_CALEND_GetDateString(&w.Datum));
  case 3:
    return Zeile(u"NUMMER", Einzel(w.ByNummer, f));
  case 4: {
    // Without rules the key still appears, with nothing after it.
    if (!w.RegelPtr) return Wtb::SchluesselFeld(u"REGLEMENT");
    const u16 name =
        neu ? w.RegelPtr->Name : L_STR_GetStrUntilBlank(L_STR_Unblank(w.RegelPtr->Name));
    return Zeile(u"REGLEMENT", Einzel(name, f));
  }
  case 5:
    // Both numbers are asked from the status functions at the time of writing, not taken from a
    // field here.
    return Zeile(u"STATUS", Wtb::WertListe(neu)
                                .Int(TWettbewerbStatusForm::GetWettbewerbsStatus(&w))
                                .Int(TWettbewerbStatusForm::GetWettbewerbsWarnstufe(&w))
                                .str());
  case 6:
    return Zeile(u"DURCHGÄNGE", EinzelInt(w.AnzDurchgaenge, f));
  case 7:
    return Zeile(u"PUNKTRICHTER", EinzelInt(w.AnzPunktrichter, f));
  case 8:
    return Zeile(u"GRUPPE", EinzelInt(w.AnzTeilnGruppe, f));
  case 9:
    return Zeile(u"VORRUNDEN", EinzelInt(w.AnzVorrunden, f));
  case 10:
    return Zeile(u"TEILNENDRUNDE", EinzelInt(w.AnzTeilnInEndRunde, f));
  case 11:
    return Zeile(u"JUGINENDRUNDE", EinzelInt(w.AnzJugInEndRunde, f));
  case 12:
    return Zeile(u"ORGANISATION", NameWert(w.Organisationsleiter, f));
  case 13:
    return Zeile(u"WETTBEWERBSL", NameWert(w.Wettbewerbsleiter, f));
  case 14: {
    Wtb::WertListe p;
    for (double v : w.Parameter)
      p.Real(v, PARAMETER_NACHKOMMA);
    return Zeile(u"PARAMETER", p.str());
  }
  case 15:
    return Zeile(u"GRUPPENSTART", Schalter(w.Gruppenstart, f));
  case 16:
    return Zeile(u"GEWERT_DURCHG", EinzelInt(w.AnzGewDurchgaenge, f));
  case 17:
    if (!neu) return weg;
    return Zeile(u"WINPOS",
                 Wtb::WertListe()
                     .Int(w.WinPosLeft)
                     .Int(w.WinPosTop)
                     .Int(w.WinPosWidth)
                     .Int(w.WinPosHeight)
                     .Int(w.WinPosTeiler)
                     .Int(w.KanWinPosLeft)
                     .Int(w.KanWinPosTop)
                     .Int(w.KanWinPosWidth)
                     .Int(w.KanWinPosHeight)
                     .Int(w.KanHorWinPosTeiler)
                     .Int(w.KanVerWinPosTeiler)
                     .Int(w.KanWinAktiv)
                     .Text(w.WinState == WinStateType::wsMaximized ? u"wsMaximized" : u"wsNormal")
                     .str());
  case 18: {
    if (!neu) return weg;
    Wtb::WertListe s;
    for (int i = 0; i <= 6; ++i)
      s.Int(w.Sortierung[i]);
    return Zeile(u"SORTIERUNG", s.str());
  }
  case 19:
    return Zeile(u"FLYOFFSENIOR", EinzelInt(w.AnzSeniorenFlyOff, f));
  case 20:
    return Zeile(u"AKTDURCHGANG", EinzelInt(w.DurchgangNr, f));
  case 21:
    return neu ? Zeile(u"PROMILLE_VORR", Schalter(w.VorrundenPromille, f)) : weg;
  case 22:
    return neu ? Zeile(u"PROMILLE_DG", Schalter(w.DurchgangPromille, f)) : weg;
  case 23:
  case 24:
  case 25: {
    if (!neu) return weg;
    // Six aliases to a line: index 23 starts at alias 1, index 24 at 7 and index 25 at 13, so the
    // last line ends with alias 18.
    const int erster = (Index - 23) * 6 + 1;
    Wtb::WertListe a;
    for (int i = erster; i < erster + 6; ++i)
      a.Text(w.DurchgangAlias[i]);
    static constexpr std::u16string_view namen[] = {u"ALIAS_DURCHG", u"ALIAS_DURCHG2",
                                                    u"ALIAS_DURCHG3"};
    return Zeile(namen[Index - 23], a.str());
  }
  case 26:
    return neu ? Zeile(u"NACHKOMMA", EinzelInt(w.AnzNachkomma, f)) : weg;
  case 27:
    return neu ? Zeile(u"TEILWERTUNG", Schalter(w.Teilwertung, f)) : weg;
  case 28:
  case 29:
  case 30:
  case 31: {
    if (!neu) return weg;
    static constexpr std::u16string_view namen[] = {u"HTML_EXPORT", u"HTML_EXPORT_ML",
                                                    u"HTML_EXPORT_SL", u"HTML_EXPORT_TE"};
    // The key words count from 0 but the file names from 1, hence the two offsets: index 28 takes
    // namen[0] and file name 1, index 31 takes namen[3] and file name 4.
    return Zeile(namen[Index - 28], PfadWert(w.WettbewerbFileNamen[Index - 27]));
  }
  case 32:
    if (!neu) return weg;
    return Zeile(u"PARALLEL_SAVE", PfadWert(w.WettbewerbParFileName) + u',' +
                                       Wtb::WertListe()
                                           .Text(L_STR_CnvBooleanToStr(w.WettbewerbParFileEnbl))
                                           .Text(L_STR_CnvBooleanToStr(w.BackUpHistory))
                                           .str());
  case 33:
    return neu ? Zeile(u"BONUS_TEILNZ", Einzel(L_STR_CnvBooleanToStr(w.BonusTeilnehmer), f)) : weg;
  case 34:
    // Here and in the next two lines -1 stands for not set, and then no line is written.
    return neu && w.Orientierung != -1 ? Zeile(u"ORIENTIERUNG", EinzelInt(w.Orientierung, f)) : weg;
  case 35:
    return neu && w.GroesseSchrift != -1 ? Zeile(u"SCHRIFTGROESSE", EinzelInt(w.GroesseSchrift, f))
                                         : weg;
  case 36:
    return neu && w.AnzahlTeilnehmerDrucken != -1
               ? Zeile(u"TEILNEHMERZAHL", EinzelInt(w.AnzahlTeilnehmerDrucken, f))
               : weg;
  case 37:
    return neu ? Zeile(u"TEAM_CONFIG", EinzelInt(w.TeamwertungStatus, f)) : weg;
  case 38:
    return neu ? Zeile(u"IMPORTINDEX", Einzel(w.ImportIndexStr, f)) : weg;
  case 39:
    // This line and the next are written in every format, although they come after many that only
    // format 3 has.
    return Zeile(u"STREICHER_AB", EinzelInt(w.StreicherAbDurchg, f));
  case 40:
    return Zeile(u"PERMNT_NULLDG", EinzelInt(w.PermntNullMode, f));
  default:
    return weg;
  }
}

u16 TSaveWettbewerbForm::GetNextWettbewerbsDaten(const WettbewerbType* WettbewerbPtr,
                                                 int FormatNr) {
  ++WettbewerbsIndex;
  return WettbewerbsZeile(WettbewerbPtr, FormatNr, WettbewerbsIndex);
}

// All lines of the file in their final order, without line ends; a null competition gives an empty
// list. Each call restarts this object's index and the three shared iterators.
std::vector<u16> TSaveWettbewerbForm::WettbewerbZeilen(WettbewerbType* WettbewerbPtr,
                                                       int FormatNr) {
  std::vector<u16> zeilen;
  if (!WettbewerbPtr) return zeilen;
  WettbewerbType& w = *WettbewerbPtr;
  const bool dos = FormatNr < 3;
  auto anhaengen = [&](const u16& z) {
    // The "-" lines are dropped here, in one place for all kinds of lines. The test looks at the
    // text before it is converted for the older formats.
    if (z != u"-") zeilen.push_back(dos ? L_STR_CnvWindowsToDos(z) : z);
  };

  TSaveTeilnehmerForm& teilnehmer = SaveTeilnehmerForm();
  TSaveMannschaftForm& mannschaften = SaveMannschaftForm();
  TSaveWertungForm& wertungen = SaveWertungForm();
  WettbewerbsIndex = 0;
  teilnehmer.InitTeilnehmerDaten();
  mannschaften.InitMannschaftsDaten();
  wertungen.InitWertungDaten();

  // The reader puts every participant, team and score record at the head of
  // its list. Written last first, each list comes back in the order it had,
  // so tied pilots keep their places however often the file is saved and
  // opened - also by versions that wrote the lists first to last.
  std::vector<u16> liste;
  // Passes the collected lines on from last to first and empties the buffer, so that the next kind
  // of record does not repeat them.
  auto rueckwaerts = [&] {
    for (auto z = liste.rbegin(); z != liste.rend(); ++z)
      anhaengen(*z);
    liste.clear();
  };

  // Format 3 ends the header in "3.0". The line goes in directly, without the conversion the other
  // lines get in older formats.
  zeilen.push_back(u16(Wtb::KopfText) + Wtb::IntText(FormatNr) + u".0");
  // Ends at the first index past the last key line, where WettbewerbsZeile returns an empty text.
  for (u16 z; !(z = GetNextWettbewerbsDaten(&w, FormatNr)).empty();)
    anhaengen(z);
  for (u16 z; !(z = teilnehmer.GetNextTeilnehmerDaten(w.TeilnehmerRootPtr, FormatNr,
                                                      TEILNEHMER_MODUS_WETTBEWERB))
                   .empty();)
    liste.push_back(std::move(z));
  rueckwaerts();
  // The participant list goes along because a member is only written while his participant exists.
  for (u16 z; !(z = mannschaften.GetNextMannschaftDaten(w.MannschaftRootPtr, w.TeilnehmerRootPtr,
                                                        FormatNr))
                   .empty();)
    liste.push_back(std::move(z));
  rueckwaerts();
  for (u16 z; !(z = wertungen.GetNextWertungsDaten(w.WertungRootPtr, FormatNr)).empty();)
    liste.push_back(std::move(z));
  rueckwaerts();
  // Results in the order of the participant lines.
  if (FormatNr >= 3) {
    // Collected first to last and then reversed like the participants: A, B, C give participant
    // lines C, B, A and result lines C, B, A. Both builders leave out a participant for the same
    // reasons, a missing last name or an EdvNr not above 0, so each participant line has its
    // result line.
    for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
      liste.push_back(TSaveErgebnisForm::GetTeilnehmerErgebnisDaten(&t));
    rueckwaerts();
  }
  return zeilen;
}

// The complete file as bytes, empty for a null competition. Nothing is written to disk, but the
// competition does change, because its scores are calculated anew before the lines are built.
std::string TSaveWettbewerbForm::WettbewerbDateiInhalt(WettbewerbType* WettbewerbPtr,
                                                       int FormatNr) {
  if (!WettbewerbPtr) return {};
  // The result lines are what other competitions import; they must be the
  // results of the scores written beside them.
  WettbewerbPtr->CalcWertung = true;
  TCalcWertungForm::CalcWertung(WettbewerbPtr);
  return Wtb::DateiBytes(WettbewerbZeilen(WettbewerbPtr, FormatNr));
}

// Saves the competition and returns whether that worked. The format number and the flags change
// only after the file was written, so after a failure the competition still counts as modified if
// it did before.
bool TSaveWettbewerbForm::DatenWettbewerbSave(WettbewerbType* WettbewerbPtr, const u16& FileName,
                                              int FormatNr) {
  if (!WettbewerbPtr) return false;
  // A number outside the known formats, such as 0, selects the current one instead of failing.
  if (FormatNr < 1 || FormatNr > Wtb::AKTUELLES_FORMAT) FormatNr = Wtb::AKTUELLES_FORMAT;
  if (!WettbewerbDateiSchreiben(WettbewerbPtr, FileName,
                                WettbewerbDateiInhalt(WettbewerbPtr, FormatNr)))
    return false;
  // The number actually used is kept, which may differ from the one passed in.
  WettbewerbPtr->FileFormatNr = FormatNr;
  WettbewerbPtr->modified = false;
  WettbewerbPtr->saved = true;
  return true;
}

TSaveWettbewerbForm& SaveWettbewerbForm() {
  // Created at the first call and kept until the program ends, so WettbewerbsIndex outlives a
  // pass; WettbewerbZeilen therefore sets it back to 0 itself.
  static TSaveWettbewerbForm instanz;
  return instanz;
}
