#include "persistence/loadwettbewerb.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/codec.h"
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

const WettbewerbEinstellungen& Standard() {
  static const WettbewerbEinstellungen s;
  return s;
}

// Counts that later steps use as round numbers must stay inside the rounds a
// participant can have; anything else keeps the value of a new competition.
int Bereich(int Wert, int Von, int Bis, int Standardwert) {
  return Wert < Von || Wert > Bis ? Standardwert : Wert;
}

bool EnthaeltEins(const u16& value) {
  return value.find(u'1') != u16::npos;
}

DateRec DatumAusSpalten(const u16& value) {
  Wtb::SpaltenLeser s(value);
  const int tag = std::clamp(s.Int(), 1, 31);
  const int monat = std::clamp(s.Int(), 1, 12);
  const int jahr = std::clamp(s.Int(), 1, 9999);
  return DateRec{static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(monat),
                 static_cast<std::uint16_t>(jahr)};
}

u16 FehlerText(int e) {
  switch (e) {
  case ENOENT:
    return u"die Datei existiert nicht";
  case EACCES:
  case EPERM:
    return u"keine Leseberechtigung";
  case EISDIR:
    return u"das ist ein Ordner";
  case EFBIG:
    return u"die Datei ist zu groß für eine Wettbewerbsdatei";
  default:
    return Utf8ToU16(std::strerror(e));
  }
}

bool DateiLesen(const u16& FileNameStr, std::string& Bytes, int& Fehler) {
  if (FileNameStr.empty() || FileNameStr.find(u'\0') != u16::npos) {
    Fehler = ENOENT;
    return false;
  }
  std::FILE* f = std::fopen(U16ToUtf8(FileNameStr).c_str(), "rb");
  if (!f) {
    Fehler = errno;
    return false;
  }
  char puffer[65536];
  bool ok = true;
  for (;;) {
    const std::size_t n = std::fread(puffer, 1, sizeof puffer, f);
    Bytes.append(puffer, n);
    if (Bytes.size() > MAX_DATEI_GROESSE) {
      Fehler = EFBIG;
      ok = false;
      break;
    }
    if (n < sizeof puffer) {
      if (std::ferror(f)) {
        Fehler = errno ? errno : EIO;
        ok = false;
      }
      break;
    }
  }
  std::fclose(f);
  return ok;
}

} // namespace

int GetFileFormatNr(const u16& line) {
  const std::size_t pos = line.find(u"Format");
  if (pos == u16::npos) return 1;
  return L_STR_CnvStrToInteger(L_STR_Unblank(line.substr(pos + 6, 6)));
}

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
  auto ersteSpalte = [&] { return Wtb::SpaltenLeser(value).Text(); };
  auto name = [&](NameType& n) {
    TDataDefForm::NameDatenParseTitelVorNachname(&n, value, FormatNr, false);
  };

  if (k == u"NAME") {
    w.Name = einzel();
  } else if (k == u"DATUM") {
    if (neu)
      w.Datum = DatumAusSpalten(value);
    else
      L_CALEND_ParseDate(&w.Datum, value);
  } else if (k == u"NUMMER") {
    w.ByNummer = einzel();
  } else if (k == u"REGLEMENT") {
    // Nothing after the key: the competition has no rule yet.
    const u16 regel = einzel();
    if (regel.empty())
      w.RegelPtr.reset();
    else
      TLoadRegelForm::RegelLoad(&w, regel, &w.Datum);
  } else if (k == u"STATUS") {
    Wtb::SpaltenLeser s(value);
    TWettbewerbStatusForm::SetWettbewerbsStatus(&w, s.Int(), true);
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
    for (int i = 1; i <= 16 && !s.Leer(); ++i)
      w.Parameter[i] = s.Real();
  } else if (k == u"GRUPPENSTART") {
    w.Gruppenstart = EnthaeltEins(value);
  } else if (k == u"GEWERT_DURCHG") {
    w.AnzGewDurchgaenge = Bereich(zahl(), 0, MAX_DURCHGAENGE, leer.AnzGewDurchgaenge);
  } else if (k == u"WINPOS") {
    Wtb::SpaltenLeser s(value);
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
    for (NameType& slot : w.PunktRichterName)
      if (slot.NachnameStr.empty()) {
        slot = n;
        break;
      }
  } else if (k == u"WETT_IMPORT") {
    Wtb::SpaltenLeser s(value);
    const int nr = s.Int();
    if (nr >= 1 && nr <= MAX_DURCHGAENGE)
      w.WettbewerbImportFileName[nr] = TVerzeichnisseForm::ExpandPath(s.Text());
  } else if (k == u"MAXGRPGROESSE") {
    w.MaxGruppenGroesse = zahl();
  }
}

std::unique_ptr<WettbewerbType> WettbewerbTextLoad(std::string_view Bytes, const u16& FileNameStr,
                                                   u16* FehlerStr) {
  const std::vector<u16> zeilen = Wtb::DateiZeilen(Bytes);
  std::unique_ptr<WettbewerbType> w = TDataWettbewerbForm::WettbewerbNew();
  if (!FileNameStr.empty()) TVerzeichnisseForm::SetPath(w.get(), PATHFOR_WTB, FileNameStr);

  int format = 1;
  u16 schluessel, wert, dos;
  for (const u16& roh : zeilen) {
    const u16* zeile = &roh;
    if (format < 3) {
      dos = L_STR_CnvDosToWindows(roh);
      zeile = &dos;
    }
    Wtb::ZeileTeilen(*zeile, schluessel, wert);
    if (schluessel == u"TEILNEHMER") {
      TLoadTeilnehmerForm::TeilnehmerLoad(w->TeilnehmerRootPtr, wert, TEILNEHMER_MODUS_WETTBEWERB,
                                          format);
    } else if (schluessel == u"MANNSCHAFT") {
      TDataMannschaftForm::DatenMannschaftParse(w->MannschaftRootPtr, wert, format);
    } else if (schluessel == u"WERTUNG") {
      TLoadDurchgangForm::DurchgangLoad(w.get(), wert, format);
    } else if (schluessel.find(Wtb::KopfKennung) != u16::npos) {
      const int nr = GetFileFormatNr(*zeile);
      if (nr < 1 || nr > Wtb::AKTUELLES_FORMAT) {
        // Nothing of a file in an unknown format is taken over.
        if (FehlerStr)
          *FehlerStr = u"Das Dateiformat " + Wtb::IntText(nr) +
                       u" wird nicht unterstützt (lesbar sind die Formate 1 bis 3)";
        return nullptr;
      }
      format = nr;
      w->FileFormatNr = nr;
    } else {
      WettbewerbLoad(w.get(), schluessel, format, wert);
    }
  }
  if (w->Datum.Year < 2005) w->AnzNachkomma = 0;
  TSortDataForm::SortAll(w.get());
  w->CalcWertung = true;
  return w;
}

std::unique_ptr<WettbewerbType> WettbewerbFileLoad(const u16& FileNameStr, u16* FehlerStr) {
  std::string bytes;
  int fehler = 0;
  if (!DateiLesen(FileNameStr, bytes, fehler)) {
    if (FehlerStr) *FehlerStr = u"Die Datei kann nicht gelesen werden: " + FehlerText(fehler);
    return nullptr;
  }
  return WettbewerbTextLoad(bytes, FileNameStr, FehlerStr);
}

} // namespace TLoadWettbewerbForm
