#include "persistence/loadwettbewerb.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "foundation/codec.h"
#include "foundation/sicherschreiben.h"
#include "model/datadef.h"
#include "model/datamannschaft.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/loaddurchgang.h"
#include "persistence/loadteilnehmer.h"
#include "persistence/saveteilnehmer.h"
#include "persistence/verzeichnisse.h"
#include "persistence/wtbzeilen.h"
#include "scoring/sortdata.h"

namespace TLoadWettbewerbForm {

namespace {

// One default-constructed set of settings, built on first use, supplies the fallback values for
// Bereich.
const WettbewerbEinstellungen& Standard() {
  static const WettbewerbEinstellungen s;
  return s;
}

// Counts that later steps use as round numbers must stay inside the rounds a
// participant can have; anything else keeps the value of a new competition.
int Bereich(int Wert, int Von, int Bis, int Standardwert) {
  // Falls back to the default, not to the nearest limit: 20 decimals with a range of 0 to 15 give
  // the default, not 15.
  return Wert < Von || Wert > Bis ? Standardwert : Wert;
}

// Looks for the digit anywhere in the value, so a quoted 1 of format 3 and a bare 1 of the older
// formats both count as set.
bool EnthaeltEins(const u16& value) {
  return value.find(u'1') != u16::npos;
}

// One rule for the year in every format: the four-digit years format 3
// writes. Formats 1 and 2 used to keep up to 65535, which format 3 then cut
// to 9999, so such a date changed with the first save.
constexpr int MIN_JAHR = 1;
constexpr int MAX_JAHR = 9999;

// Values out of range move to the nearest limit instead of discarding the date: day 0, month 13,
// year 0 become day 1, month 12, year 1.
DateRec DatumAusSpalten(const u16& value) {
  Wtb::SpaltenLeser s(value);
  const int tag = std::clamp(s.Int(), 1, 31);
  const int monat = std::clamp(s.Int(), 1, 12);
  const int jahr = std::clamp(s.Int(), MIN_JAHR, MAX_JAHR);
  return DateRec{static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(monat),
                 static_cast<std::uint16_t>(jahr)};
}

// Bytes loaded from memory may come without a name; the message then starts with a neutral
// subject.
u16 Bezeichnung(const u16& FileNameStr) {
  return FileNameStr.empty() ? u16(u"Die Datei") : u"Die Datei \"" + FileNameStr + u"\"";
}

// The competition pointer stays null, and that is what callers test to recognise a refusal.
LadeErgebnis Abgelehnt(u16 Meldung) {
  LadeErgebnis e;
  e.Meldung = std::move(Meldung);
  return e;
}

u16 LeseGrund(int e) {
  switch (e) {
  case EACCES:
  case EPERM:
    return u"keine Leseberechtigung";
  default:
    return SystemFehlerText(e);
  }
}

// ENOTDIR means that a part of the path is no folder, so the file cannot exist either.
LadeErgebnis NichtLesbar(const u16& FileNameStr, int e) {
  if (e == ENOENT || e == ENOTDIR)
    return Abgelehnt(Bezeichnung(FileNameStr) + u" existiert nicht.");
  return Abgelehnt(Bezeichnung(FileNameStr) + u" kann nicht gelesen werden: " + LeseGrund(e) +
                   u".");
}

LadeErgebnis ZuGross(const u16& FileNameStr) {
  return Abgelehnt(Bezeichnung(FileNameStr) + u" ist zu groß für eine Wettbewerbsdatei.");
}

LadeErgebnis KeineWettbewerbsdatei(const u16& FileNameStr) {
  return Abgelehnt(Bezeichnung(FileNameStr) + u" ist keine Wettbewerbsdatei.");
}

LadeErgebnis KeinSpeicher(const u16& FileNameStr) {
  return Abgelehnt(Bezeichnung(FileNameStr) +
                   u" kann nicht gelesen werden: nicht genug Arbeitsspeicher.");
}

// 1000000 -> "1.000.000", as numbers are written in German texts.
u16 MitPunkten(int Zahl) {
  u16 ziffern = Wtb::IntText(Zahl);
  for (int i = static_cast<int>(ziffern.size()) - 3; i > 0; i -= 3)
    ziffern.insert(static_cast<std::size_t>(i), 1, u'.');
  return ziffern;
}

LadeErgebnis ZuViele(const u16& FileNameStr, int Grenze, std::u16string_view Was) {
  return Abgelehnt(Bezeichnung(FileNameStr) + u" enthält mehr als " + MitPunkten(Grenze) + u' ' +
                   u16(Was) + u"; so viele hat kein Wettbewerb. Sie wird nicht geöffnet.");
}

void Anfuegen(u16& Text, const u16& Zeile) {
  if (Zeile.empty()) return;
  if (!Text.empty()) Text += u'\n';
  Text += Zeile;
}

// What the writer stores: a participant without a last name is no
// participant (a vacated record keeps EdvNr -1 and no name).
bool Benannt(const TeilnehmerType& t) {
  return !t.Name.NachnameStr.empty();
}

// Teams and score records name participants by EdvNr, and a save writes only
// participants with a number above 0: without one a pilot is lost on the next
// save, and a number used twice lets one pilot's scores count for several.
// Each number stays with the participant every lookup finds for it (the
// first one in list order, a named one before a nameless one), so every
// reference that can be resolved keeps its pilot; the others get free
// numbers. Returns the note for the user, empty when nothing changed.
u16 NummernVergeben(WettbewerbType& w, const u16& FileNameStr) {
  std::unordered_map<int, const TeilnehmerType*> inhaber;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (t.EdvNr > 0 && Benannt(t)) inhaber.try_emplace(t.EdvNr, &t);
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (t.EdvNr > 0) inhaber.try_emplace(t.EdvNr, &t);
  std::vector<TeilnehmerType*> neu;
  for (TeilnehmerType& t : w.TeilnehmerRootPtr) {
    const bool ohneNummer = t.EdvNr <= 0 && Benannt(t);
    const bool doppelt = t.EdvNr > 0 && inhaber.find(t.EdvNr)->second != &t;
    if (ohneNummer || doppelt) neu.push_back(&t);
  }
  if (neu.empty()) return u16();
  // In file order (the list holds it reversed), the smallest free numbers.
  int frei = 0;
  u16 namen;
  int genannt = 0;
  for (auto it = neu.rbegin(); it != neu.rend(); ++it) {
    TeilnehmerType& t = **it;
    const int alt = t.EdvNr;
    do
      ++frei;
    while (inhaber.contains(frei));
    t.EdvNr = frei;
    if (!Benannt(t)) continue;
    if (++genannt > 5) continue;
    if (genannt > 1) namen += u", ";
    namen += Wtb::NameText(t.Name, true) + u" (" + Wtb::IntText(alt) + u" → " + Wtb::IntText(frei) +
             u")";
  }
  if (genannt > 5) namen += u" und " + MitPunkten(genannt - 5) + u" weitere";
  const bool einer = neu.size() == 1;
  const u16 wer = einer ? u16(u" hatte 1 Teilnehmer")
                        : u" hatten " + MitPunkten(static_cast<int>(neu.size())) + u" Teilnehmer";
  const u16 datei =
      FileNameStr.empty() ? u16(u"In der Datei") : u"In der Datei \"" + FileNameStr + u"\"";
  return datei + wer + u" keine gültige oder eine mehrfach vergebene EDV-Nummer; " +
         (einer ? u"er erhielt eine neue Nummer" : u"sie erhielten neue Nummern") +
         (namen.empty() ? u16() : u": " + namen) +
         u". Wertungen und Mannschaften einer mehrfach vergebenen Nummer bleiben beim letzten "
         u"Teilnehmer der Datei mit dieser Nummer.";
}

// Parameters beyond what the setup dialog allows give infinite or
// meaningless points; they are brought to the nearest allowed value.
u16 ParameterBegrenzen(WettbewerbType& w, const u16& FileNameStr) {
  u16 nummern;
  int anzahl = 0;
  for (int i = 1; i <= 16; ++i) {
    const double alt = w.Parameter[i];
    const double neu = ParameterImBereich(alt);
    if (neu == alt) continue;
    w.Parameter[i] = neu;
    if (anzahl++ > 0) nummern += u", ";
    nummern += Wtb::IntText(i);
  }
  if (anzahl == 0) return u16();
  return Bezeichnung(FileNameStr) +
         (anzahl == 1 ? u" setzt Parameter " : u" setzt die Parameter ") + nummern +
         u" außerhalb des erlaubten Bereichs (-99999,99 bis 999999,99); " +
         (anzahl == 1 ? u"er wurde" : u"sie wurden") + u" auf die nächste Grenze gesetzt.";
}

// The keys of formats 1 and 2. The oldest files begin with them instead of
// the header line.
bool AlterSchluessel(const u16& k) {
  // Consulted only for the first line that is not blank; a key absent here can still be read by
  // WettbewerbLoad later in the file.
  static constexpr std::u16string_view schluessel[] = {
      u"NAME",          u"DATUM",         u"NUMMER",       u"REGLEMENT",    u"STATUS",
      u"DURCHGÄNGE",    u"PUNKTRICHTER",  u"GRUPPE",       u"VORRUNDEN",    u"TEILNENDRUNDE",
      u"JUGINENDRUNDE", u"ORGANISATION",  u"WETTBEWERBSL", u"PARAMETER",    u"GRUPPENSTART",
      u"GEWERT_DURCHG", u"FLYOFFSENIOR",  u"AKTDURCHGANG", u"STREICHER_AB", u"PERMNT_NULLDG",
      u"PUNKTRNAME",    u"MAXGRPGROESSE", u"TEILNEHMER",   u"MANNSCHAFT",   u"WERTUNG"};
  return std::find(std::begin(schluessel), std::end(schluessel), k) != std::end(schluessel);
}

bool Leer(const u16& Zeile) {
  return Zeile.find_first_not_of(u" \t") == u16::npos;
}

// A file descriptor that closes itself.
struct Deskriptor {
  // -1 stands for nothing to close. The object must not be copied, or both copies would close the
  // same descriptor.
  int fd = -1;
  ~Deskriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads up to Groesse bytes, retrying after signals; -1 on an error.
long long Lesen(int fd, char* Puffer, std::size_t Groesse) {
  for (;;) {
    // May deliver fewer bytes than asked for; only 0 means the end of the file. On -1 errno still
    // holds the cause for the caller.
    const ssize_t n = ::read(fd, Puffer, Groesse);
    if (n >= 0 || errno != EINTR) return n;
  }
}

} // namespace

// Takes the number from the six characters after the word Format, so "Format 3" gives 3. A line
// without that word counts as format 1.
int GetFileFormatNr(const u16& line) {
  const std::size_t pos = line.find(u"Format");
  if (pos == u16::npos) return 1;
  return L_STR_CnvStrToInteger(L_STR_Unblank(line.substr(pos + 6, 6)));
}

// Applies one setting line. A key that matches no branch is ignored without a message, so extra
// lines do not stop a file from loading.
void WettbewerbLoad(WettbewerbType* WettbewerbPtr, const u16& PrefixStr, int FormatNr,
                    const u16& value) {
  if (!WettbewerbPtr) return;
  WettbewerbType& w = *WettbewerbPtr;
  const WettbewerbEinstellungen& leer = Standard();
  const bool neu = FormatNr >= 3;
  const u16& k = PrefixStr;
  // A single value: the first quoted value in format 3, the whole value before.
  auto einzel = [&] { return neu ? Wtb::SpaltenLeser(value).Text() : value; };
  auto zahl = [&] { return L_STR_CnvStrToInteger(einzel()); };
  // Reads by columns in every format, whereas einzel takes the whole value before format 3.
  auto ersteSpalte = [&] { return Wtb::SpaltenLeser(value).Text(); };
  auto name = [&](NameType& n) {
    TDataDefForm::NameDatenParseTitelVorNachname(&n, value, FormatNr, false);
  };

  if (k == u"NAME") {
    w.Name = einzel();
  } else if (k == u"DATUM") {
    if (neu)
      w.Datum = DatumAusSpalten(value);
    else {
      L_CALEND_ParseDate(&w.Datum, value);
      w.Datum.Year = static_cast<std::uint16_t>(std::clamp<int>(w.Datum.Year, MIN_JAHR, MAX_JAHR));
    }
  } else if (k == u"NUMMER") {
    w.ByNummer = einzel();
  } else if (k == u"REGLEMENT") {
    // Nothing after the key: the competition has no rule yet.
    const u16 regel = einzel();
    // The rule is loaded with the date known at this point, so the DATUM line has to come before
    // this one in the file.
    if (regel.empty())
      w.RegelPtr.reset();
    else
      TLoadRegelForm::RegelLoad(&w, regel, &w.Datum);
  } else if (k == u"STATUS") {
    Wtb::SpaltenLeser s(value);
    TWettbewerbStatusForm::SetWettbewerbsStatus(&w, s.Int(), true);
    // Lines with only the status column give warning level 0.
    TWettbewerbStatusForm::SetWettbewerbsWarnstufe(&w, s.Leer() ? 0 : s.Int());
  } else if (k == u"DURCHGÄNGE") {
    w.AnzDurchgaenge = Bereich(zahl(), 1, MAX_DURCHGAENGE, leer.AnzDurchgaenge);
  } else if (k == u"PUNKTRICHTER") {
    w.AnzPunktrichter = Bereich(zahl(), 0, MAX_PUNKTRICHTER, leer.AnzPunktrichter);
  } else if (k == u"GRUPPE") {
    w.AnzTeilnGruppe = zahl();
  } else if (k == u"VORRUNDEN") {
    w.AnzVorrunden = Bereich(zahl(), 0, MAX_DURCHGAENGE, leer.AnzVorrunden);
  } else if (k == u"TEILNENDRUNDE") {
    w.AnzTeilnInEndRunde = zahl();
  } else if (k == u"JUGINENDRUNDE") {
    w.AnzJugInEndRunde = zahl();
  } else if (k == u"ORGANISATION") {
    name(w.Organisationsleiter);
  } else if (k == u"WETTBEWERBSL") {
    name(w.Wettbewerbsleiter);
  } else if (k == u"PARAMETER") {
    Wtb::SpaltenLeser s(value);
    // Stops at the end of the line, so parameters beyond it keep the value they had.
    for (int i = 1; i <= 16 && !s.Leer(); ++i)
      w.Parameter[i] = s.Real();
  } else if (k == u"GRUPPENSTART") {
    w.Gruppenstart = EnthaeltEins(value);
  } else if (k == u"GEWERT_DURCHG") {
    w.AnzGewDurchgaenge = Bereich(zahl(), 0, MAX_DURCHGAENGE, leer.AnzGewDurchgaenge);
  } else if (k == u"WINPOS") {
    Wtb::SpaltenLeser s(value);
    // The order of this list is the column order of the line; moving an entry would assign the
    // numbers to the wrong window values.
    for (int* feld : {&w.WinPosLeft, &w.WinPosTop, &w.WinPosWidth, &w.WinPosHeight, &w.WinPosTeiler,
                      &w.KanWinPosLeft, &w.KanWinPosTop, &w.KanWinPosWidth, &w.KanWinPosHeight,
                      &w.KanHorWinPosTeiler, &w.KanVerWinPosTeiler, &w.KanWinAktiv})
      *feld = s.Int();
    w.WinState = s.Text() == u"wsMaximized" ? WinStateType::wsMaximized : WinStateType::wsNormal;
  } else if (k == u"SORTIERUNG") {
    Wtb::SpaltenLeser s(value);
    for (int i = 0; i <= 6 && !s.Leer(); ++i)
      w.Sortierung[i] = s.Int();
  } else if (k == u"FLYOFFSENIOR") {
    w.AnzSeniorenFlyOff = Bereich(zahl(), 0, MAX_DURCHGAENGE, leer.AnzSeniorenFlyOff);
  } else if (k == u"AKTDURCHGANG") {
    w.DurchgangNr = Bereich(zahl(), 1, MAX_DURCHGAENGE, leer.DurchgangNr);
  } else if (k == u"PROMILLE_VORR") {
    w.VorrundenPromille = EnthaeltEins(value);
  } else if (k == u"PROMILLE_DG") {
    w.DurchgangPromille = EnthaeltEins(value);
  } else if (k == u"ALIAS_DURCHG" || k == u"ALIAS_DURCHG2" || k == u"ALIAS_DURCHG3") {
    // The round names are spread over three lines of six: rounds 1 to 6, 7 to 12 and 13 to 18. A
    // short line leaves the names after its last column unchanged.
    const int erster = k == u"ALIAS_DURCHG" ? 1 : k == u"ALIAS_DURCHG2" ? 7 : 13;
    Wtb::SpaltenLeser s(value);
    for (int i = erster; i < erster + 6 && !s.Leer(); ++i)
      w.DurchgangAlias[i] = s.Text();
  } else if (k == u"NACHKOMMA") {
    // Decimals of the points: more than a double carries make no sense.
    w.AnzNachkomma = Bereich(zahl(), 0, 15, leer.AnzNachkomma);
  } else if (k == u"TEILWERTUNG") {
    w.Teilwertung = EnthaeltEins(value);
  } else if (k == u"HTML_EXPORT") {
    w.WettbewerbFileNamen[PATHFOR_HTML_ERGEBNIS] = TVerzeichnisseForm::ExpandPath(einzel());
  } else if (k == u"HTML_EXPORT_ML") {
    w.WettbewerbFileNamen[PATHFOR_HTML_MELDUNG] = TVerzeichnisseForm::ExpandPath(einzel());
  } else if (k == u"HTML_EXPORT_SL") {
    w.WettbewerbFileNamen[PATHFOR_HTML_START] = TVerzeichnisseForm::ExpandPath(einzel());
  } else if (k == u"HTML_EXPORT_TE") {
    w.WettbewerbFileNamen[PATHFOR_HTML_TEAMERG] = TVerzeichnisseForm::ExpandPath(einzel());
  } else if (k == u"PARALLEL_SAVE") {
    Wtb::SpaltenLeser s(value);
    w.WettbewerbParFileName = TVerzeichnisseForm::ExpandPath(s.Text());
    w.WettbewerbParFileEnbl = L_STR_CnvStrToBoolean(s.Text());
    w.BackUpHistory = L_STR_CnvStrToBoolean(s.Text());
  } else if (k == u"BONUS_TEILNZ") {
    w.BonusTeilnehmer = L_STR_CnvStrToBoolean(ersteSpalte());
  } else if (k == u"ORIENTIERUNG") {
    w.Orientierung = L_STR_CnvStrToInteger(ersteSpalte());
  } else if (k == u"SCHRIFTGROESSE") {
    w.GroesseSchrift = L_STR_CnvStrToInteger(ersteSpalte());
  } else if (k == u"TEILNEHMERZAHL") {
    w.AnzahlTeilnehmerDrucken = L_STR_CnvStrToInteger(ersteSpalte());
  } else if (k == u"TEAM_CONFIG") {
    w.TeamwertungStatus = L_STR_CnvStrToInteger(ersteSpalte());
  } else if (k == u"IMPORTINDEX") {
    w.ImportIndexStr = einzel();
  } else if (k == u"STREICHER_AB") {
    w.StreicherAbDurchg = Bereich(zahl(), 0, MAX_DURCHGAENGE, leer.StreicherAbDurchg);
  } else if (k == u"PERMNT_NULLDG") {
    w.PermntNullMode = zahl();
  } else if (k == u"PUNKTRNAME") {
    NameType n;
    name(n);
    // Each line holds one name and takes the first slot without a last name. Names beyond the last
    // slot are dropped, and a name without a last name leaves its slot free for the next line.
    for (NameType& slot : w.PunktRichterName)
      if (slot.NachnameStr.empty()) {
        slot = n;
        break;
      }
  } else if (k == u"WETT_IMPORT") {
    Wtb::SpaltenLeser s(value);
    const int nr = s.Int();
    // The number becomes an array index, so a line with a round outside the range is skipped.
    if (nr >= 1 && nr <= MAX_DURCHGAENGE)
      w.WettbewerbImportFileName[nr] = TVerzeichnisseForm::ExpandPath(s.Text());
  } else if (k == u"MAXGRPGROESSE") {
    w.MaxGruppenGroesse = zahl();
  }
}

namespace {

// Builds the competition from the lines of a file.
LadeErgebnis ZeilenLaden(Wtb::ZeilenLeser& Leser, const u16& FileNameStr, bool BomOhneUtf8) {
  std::unique_ptr<WettbewerbType> w = TDataWettbewerbForm::WettbewerbNew();
  int format = 1;
  bool erkannt = false;
  int teilnehmer = 0, mannschaften = 0, wertungen = 0;
  u16 roh, schluessel, wert, dos;
  while (Leser.Naechste(roh)) {
    if (roh.empty()) continue;
    const u16* zeile = &roh;
    if (format < 3) {
      dos = L_STR_CnvDosToWindows(roh);
      zeile = &dos;
    }
    Wtb::ZeileTeilen(*zeile, schluessel, wert);
    const bool kopf = schluessel.find(Wtb::KopfKennung) != u16::npos;
    if (!erkannt) {
      // The first line tells what a file is: a text, a picture or an empty
      // file must not become a competition that a save then writes over it.
      if (Leer(*zeile)) continue;
      if (!kopf && (zeile->find(u':') == u16::npos || !AlterSchluessel(schluessel)))
        return KeineWettbewerbsdatei(FileNameStr);
      erkannt = true;
    }
    if (schluessel == u"TEILNEHMER") {
      if (++teilnehmer > MAX_TEILNEHMER) return ZuViele(FileNameStr, MAX_TEILNEHMER, u"Teilnehmer");
      TLoadTeilnehmerForm::TeilnehmerLoad(w->TeilnehmerRootPtr, wert, TEILNEHMER_MODUS_WETTBEWERB,
                                          format);
    } else if (schluessel == u"MANNSCHAFT") {
      if (++mannschaften > MAX_MANNSCHAFTEN)
        return ZuViele(FileNameStr, MAX_MANNSCHAFTEN, u"Mannschaften");
      TDataMannschaftForm::DatenMannschaftParse(w->MannschaftRootPtr, wert, format);
    } else if (schluessel == u"WERTUNG") {
      if (++wertungen > MAX_WERTUNGEN) return ZuViele(FileNameStr, MAX_WERTUNGEN, u"Wertungen");
      TLoadDurchgangForm::DurchgangLoad(w.get(), wert, format);
    } else if (kopf) {
      const int nr = GetFileFormatNr(*zeile);
      if (nr < 1 || nr > Wtb::AKTUELLES_FORMAT)
        // Nothing of a file in an unknown format is taken over.
        return Abgelehnt(Bezeichnung(FileNameStr) + u" hat das Dateiformat " + Wtb::IntText(nr) +
                         u"; es wird nicht unterstützt (lesbar sind die Formate 1 bis 3).");
      format = nr;
      w->FileFormatNr = nr;
    } else {
      WettbewerbLoad(w.get(), schluessel, format, wert);
    }
  }
  if (!erkannt) return KeineWettbewerbsdatei(FileNameStr);

  if (w->Datum.Year < 2005) w->AnzNachkomma = 0;
  u16 hinweis;
  if (BomOhneUtf8)
    hinweis = Bezeichnung(FileNameStr) +
              u" beginnt mit der Kennung für UTF-8, ist aber in Windows-1252 geschrieben; sie "
              u"wurde so gelesen. Bitte prüfen Sie Umlaute und Sonderzeichen.";
  Anfuegen(hinweis, NummernVergeben(*w, FileNameStr));
  Anfuegen(hinweis, ParameterBegrenzen(*w, FileNameStr));
  TSortDataForm::SortAll(w.get());
  w->CalcWertung = true;
  if (!FileNameStr.empty()) TVerzeichnisseForm::SetPath(w.get(), PATHFOR_WTB, FileNameStr);

  LadeErgebnis e;
  e.Wettbewerb = std::move(w);
  e.Status = LadeStatus::Geladen;
  e.Hinweis = std::move(hinweis);
  if (Leser.LetzteZeileOhneEnde()) {
    // Every line the program writes ends with CR LF: without it the file was
    // cut short, and what followed (pilots, scores) is missing.
    e.Status = LadeStatus::Unvollstaendig;
    e.Meldung = Bezeichnung(FileNameStr) +
                u" scheint unvollständig zu sein: ihre letzte Zeile endet ohne Zeilenende. "
                u"Bitte prüfen Sie, ob alle Teilnehmer und Wertungen vorhanden sind.";
  }
  return e;
}

LadeErgebnis BytesLaden(std::string_view Bytes, const u16& FileNameStr) {
  if (Bytes.size() > MAX_DATEI_GROESSE) return ZuGross(FileNameStr);
  Wtb::KodierungsErkennung k;
  k.Weiter(Bytes);
  Wtb::ZeilenLeser leser(k.Ergebnis(), Wtb::SpeicherQuelle(Bytes));
  return ZeilenLaden(leser, FileNameStr, k.BomOhneUtf8());
}

LadeErgebnis DateiLaden(const u16& FileNameStr) {
  if (FileNameStr.empty() || FileNameStr.find(u'\0') != u16::npos)
    return NichtLesbar(FileNameStr, ENOENT);
  const std::string name = U16ToUtf8(FileNameStr);
  // Looked at before it is opened: opening a pipe waits for a writer, and
  // opening a device may do something.
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return NichtLesbar(FileNameStr, errno);
  if (S_ISDIR(st.st_mode))
    return Abgelehnt(u"\"" + FileNameStr + u"\" ist ein Ordner und keine Wettbewerbsdatei.");
  const u16 keineDatei =
      u"\"" + FileNameStr + u"\" ist keine gewöhnliche Datei und damit keine Wettbewerbsdatei.";
  if (!S_ISREG(st.st_mode)) return Abgelehnt(keineDatei);
  // Without waiting, in case the name was replaced by a pipe meanwhile.
  Deskriptor d;
  d.fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (d.fd < 0) return NichtLesbar(FileNameStr, errno);
  if (::fstat(d.fd, &st) != 0) return NichtLesbar(FileNameStr, errno);
  if (!S_ISREG(st.st_mode)) return Abgelehnt(keineDatei);
  if (static_cast<unsigned long long>(st.st_size) > MAX_DATEI_GROESSE) return ZuGross(FileNameStr);

  // Two passes: the encoding depends on every byte, and the lines are read
  // one at a time afterwards instead of keeping the whole file.
  int fehler = 0;
  std::size_t gelesen = 0;
  auto quelle = [&](char* Puffer, std::size_t Groesse) -> std::size_t {
    if (fehler != 0) return 0;
    const long long n = Lesen(d.fd, Puffer, Groesse);
    if (n < 0) {
      fehler = errno;
      return 0;
    }
    gelesen += static_cast<std::size_t>(n);
    if (gelesen > MAX_DATEI_GROESSE) {
      fehler = EFBIG;
      return 0;
    }
    return static_cast<std::size_t>(n);
  };
  Wtb::KodierungsErkennung k;
  {
    std::vector<char> puffer(65536);
    for (std::size_t n; (n = quelle(puffer.data(), puffer.size())) > 0;)
      k.Weiter(std::string_view(puffer.data(), n));
  }
  if (fehler == 0 && ::lseek(d.fd, 0, SEEK_SET) != 0) fehler = errno;
  gelesen = 0;
  LadeErgebnis e;
  if (fehler == 0) {
    Wtb::ZeilenLeser leser(k.Ergebnis(), quelle);
    e = ZeilenLaden(leser, FileNameStr, k.BomOhneUtf8());
  }
  if (fehler == EFBIG) return ZuGross(FileNameStr);
  if (fehler != 0) return NichtLesbar(FileNameStr, fehler);
  return e;
}

} // namespace

// Whatever was built is released on the way out, and the caller's
// competition was never touched.
LadeErgebnis WettbewerbBytesLaden(std::string_view Bytes, const u16& FileNameStr) {
  try {
    return BytesLaden(Bytes, FileNameStr);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return KeinSpeicher(FileNameStr);
}

LadeErgebnis WettbewerbDateiLaden(const u16& FileNameStr) {
  try {
    return DateiLaden(FileNameStr);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return KeinSpeicher(FileNameStr);
}

// Success shows in the pointer, not in the message: an incomplete file yields both a competition
// and a text. On full success the text is emptied.
std::unique_ptr<WettbewerbType> WettbewerbFileLoad(const u16& FileNameStr, u16* FehlerStr) {
  LadeErgebnis e = WettbewerbDateiLaden(FileNameStr);
  if (FehlerStr) *FehlerStr = e.Meldung;
  return std::move(e.Wettbewerb);
}

// The counterpart for bytes in memory; the name serves the messages and, when not empty, the
// competition's path.
std::unique_ptr<WettbewerbType> WettbewerbTextLoad(std::string_view Bytes, const u16& FileNameStr,
                                                   u16* FehlerStr) {
  LadeErgebnis e = WettbewerbBytesLaden(Bytes, FileNameStr);
  if (FehlerStr) *FehlerStr = e.Meldung;
  return std::move(e.Wettbewerb);
}

} // namespace TLoadWettbewerbForm
