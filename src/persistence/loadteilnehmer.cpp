/*
 * Builds participants from participant and register lines and fills in the values of result lines.
 * One column reader moves through each line, so the order of the reads is the file layout, and a
 * read added, dropped or moved shifts all columns after it. Mode and format number decide which
 * columns are read at all.
 */
#include "persistence/loadteilnehmer.h"

#include <algorithm>

#include "model/datakanal.h"
#include "model/datateilnehmer.h"
#include "persistence/saveteilnehmer.h"
#include "persistence/wtbzeilen.h"

namespace TLoadTeilnehmerForm {

namespace {

// Some clubs appear in old files under former names.
u16 VereinNormieren(const u16& Verein) {
  // The search for Erlangen starts at the second character, so a name that merely begins with it
  // is not changed by this test.
  if (Verein.starts_with(u"FVE") ||
      (Verein.find(u"Erlangen", 1) != u16::npos && Verein.find(u"Flugsport") != u16::npos))
    return u"FEN Erlangen";
  return Verein;
}

// Only a whole match is replaced: D becomes GER, while GER stays as it is.
u16 NationNormieren(const u16& Nation) {
  static constexpr std::pair<std::u16string_view, std::u16string_view> alt[] = {
      {u"D", u"GER"}, {u"A", u"AUT"}, {u"CH", u"CHF"}, {u"F", u"FRA"}, {u"CZ", u"CZR"}};
  for (const auto& [kurz, lang] : alt)
    if (Nation == kurz) return u16(lang);
  return Nation;
}

// Format 3 keeps last name, first name and title in three columns; before that one column holds
// the whole name and has to be split.
NameType NameLesen(Wtb::SpaltenLeser& s, int FormatNr) {
  if (FormatNr >= 3) {
    NameType n;
    n.NachnameStr = s.Text();
    n.VornameStr = s.Text();
    n.TitelStr = s.Text();
    return n;
  }
  return Wtb::TeilnehmerNameAusText(s.Text());
}

// Range checks of values that later steps use as round, group or slot numbers.
int Bereich(int Wert, int Von, int Bis) {
  // A value out of range becomes 0, not the nearest limit: 300 for a group gives 0, not 250.
  return Wert < Von || Wert > Bis ? 0 : Wert;
}

DateRec DatumLesen(Wtb::SpaltenLeser& s) {
  // Limited to what the date fields can hold, so the casts below cannot wrap: 300 becomes 255
  // instead of 44.
  const int tag = std::clamp(s.Int(), 0, 255);
  const int monat = std::clamp(s.Int(), 0, 255);
  const int jahr = std::clamp(s.Int(), 0, 65535);
  return DateRec{static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(monat),
                 static_cast<std::uint16_t>(jahr)};
}

} // namespace

TeilnehmerType* TeilnehmerLoad(TeilnehmerListe& TeilnehmerRootPtr, const u16& TeilnDatenStr,
                               int Modus, int FormatNr) {
  auto neu = TDataTeilnehmerForm::TeilnehmerNew();
  TeilnehmerType& t = *neu;
  const bool wettbewerb = Modus != TEILNEHMER_MODUS_STAMMDATEN;
  Wtb::SpaltenLeser s(TeilnDatenStr);

  // Register lines have no number column; reading one would take the name for it.
  if (wettbewerb) t.EdvNr = s.Int();
  t.Name = NameLesen(s, FormatNr);
  Wtb::NamensZusatzDe(t.Name);
  t.Verein = VereinNormieren(s.Text());
  t.Land.Bundesland = s.Text();
  t.Kanal[1] = s.Text();
  t.Kanal[2] = s.Text();
  // Format 1 has no column for the third channel, so it repeats the first; later formats read it
  // further down.
  if (FormatNr <= 1) t.Kanal[3] = t.Kanal[1];
  t.Jugendlich = L_STR_Upcase(L_STR_Unblank(s.Text())) == u"J";
  if (wettbewerb) {
    t.MeldgNr = s.Int();
    t.StartNr = s.Int();
    // Format 1 lines carry ten group columns, later ones a column for each possible round.
    const int gruppen = FormatNr <= 1 ? 10 : MAX_DURCHGAENGE;
    for (int i = 1; i <= gruppen; ++i)
      t.Gruppe[i] = Bereich(s.Int(), 0, 250);
  }
  if (FormatNr >= 2) {
    t.Kanal[3] = s.Text();
    t.KanalAktiv = s.Int();
    t.Land.Nation = NationNormieren(s.Text());
    t.Land.Bezirk = s.Text();
    for (int i = 1; i <= 3; ++i)
      t.Helfer[i] = NameLesen(s, FormatNr);
    t.Modell[1] = s.Text();
    t.Modell[2] = s.Text();
    t.Verband = s.Text();
  }
  if (FormatNr >= 3) {
    if (wettbewerb) {
      for (int i = 1; i <= MAX_DURCHGAENGE; ++i)
        t.Startplatz[i] = Bereich(s.Int(), 0, 40);
      // Here -1 is a valid value and is kept, unlike in the regular places above.
      for (int i = 1; i <= MAX_DURCHGAENGE; ++i)
        t.StartplatzRefly[i] = Bereich(s.Int(), -1, 40);
      for (int i = 1; i <= 3; ++i) {
        ReflyDurchgType& r = t.ReflyDurchg[i];
        r.UrsprDurchg = s.Int();
        r.ZielDurchg = s.Int();
        r.GruppeNr = s.Int();
        r.StartPlatzNr = s.Int();
        // A moved flight names rounds; one outside the rounds a participant can
        // have would be followed into arrays that end there.
        if (r.UrsprDurchg < 0 || r.UrsprDurchg > MAX_DURCHGAENGE || r.ZielDurchg < 0 ||
            r.ZielDurchg > MAX_DURCHGAENGE)
          r = ReflyDurchgType{};
      }
      // One bit per round, lowest first: the value 5 sets rounds 1 and 3. Unsigned, so that a
      // negative number shifts as a plain bit pattern.
      const auto bits = static_cast<std::uint32_t>(s.Int());
      for (int i = 1; i <= MAX_DURCHGAENGE; ++i)
        t.StartPlatzFlyOffManu[i] = (bits >> (i - 1)) & 1u;
    } else {
      // Only a T clears the flag; an empty column leaves it set.
      t.Lebendig = L_STR_Upcase(L_STR_Unblank(s.Text())) != u"T";
      t.GebDatum = DatumLesen(s);
      t.LetztTeiln = DatumLesen(s);
    }
  }
  // Done last because the third channel is read at different points depending on the format.
  for (int i = 1; i <= 3; ++i)
    t.Kanal[i] = TDataKanalForm::Format24GHzKanalStr(t.Kanal[i]);
  return TeilnehmerRootPtr.push_front(std::move(neu));
}

void SetTeilnehmerErgebnisDaten(TeilnehmerType* TeilnehmerPtr, const u16& value) {
  if (!TeilnehmerPtr) return;
  TeilnehmerType& t = *TeilnehmerPtr;
  Wtb::SpaltenLeser s(value);
  // Read and dropped to bring the reader to the first result value.
  s.Text(); // EdvNr
  t.Punkte = s.Real();
  t.PunkteEndrunde = s.Real();
  t.PunkteEndrundeJugend = s.Real();
  t.StreicherPunkte = s.Real();
  t.PlatzNr = s.Int();
  t.PlatzNrJugend = s.Int();
  t.PlatzNrFlyOff = s.Int();
  t.PlatzNrFlyOffJugend = s.Int();
  t.ExportPunkte[0] = s.Real();
  t.ExportPunkte[1] = s.Real();
}

} // namespace TLoadTeilnehmerForm
