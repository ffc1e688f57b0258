/*
 * Turns participants into text lines for two layouts, chosen by Modus: with key word, EdvNr,
 * groups and start places for the competition, or without them for the register.
 * InitTeilnehmerDaten starts a pass, GetNextTeilnehmerDaten steps through the list, and the static
 * MakeTeilnehmerZeile builds the line. The fields have no labels, so their order and number are
 * the format.
 */
#include "persistence/saveteilnehmer.h"

void TSaveTeilnehmerForm::InitTeilnehmerDaten() {
  TeilnehmerIndex = 0;
  position_.Reset();
}

u16 TSaveTeilnehmerForm::GetNextTeilnehmerDaten(const TeilnehmerListe& TeilnehmerRootPtr,
                                                int FormatNr, int Modus) {
  ++TeilnehmerIndex;
  const TeilnehmerType* t = position_.Element(TeilnehmerRootPtr.get(), TeilnehmerIndex);
  if (!t) return u16();
  return MakeTeilnehmerZeile(t, FormatNr, Modus);
}

void TSaveTeilnehmerForm::InsertName(Wtb::WertListe& Zeile, const NameType& Name, int FormatNr) {
  if (FormatNr >= 3)
    Zeile.Text(Name.NachnameStr).Text(Name.VornameStr).Text(Name.TitelStr);
  else
    Zeile.Text(Wtb::NameText(Name, true));
}

std::int32_t
TSaveTeilnehmerForm::GetTeilnehmerStartplatzManuellVerschoben(const TeilnehmerType* TeilnehmerPtr) {
  if (!TeilnehmerPtr) return 0;
  std::uint32_t bits = 0;
  for (int i = 1; i <= MAX_DURCHGAENGE; ++i)
    if (TeilnehmerPtr->StartPlatzFlyOffManu[i]) bits |= 1u << (i - 1);
  // Rounds 1 and 3 moved by hand set bits 0 and 2, which gives 1 + 4 = 5.
  return static_cast<std::int32_t>(bits);
}

u16 TSaveTeilnehmerForm::MakeTeilnehmerZeile(const TeilnehmerType* TeilnehmerPtr, int FormatNr,
                                             int Modus) {
  if (!TeilnehmerPtr || TeilnehmerPtr->Name.NachnameStr.empty()) return u"-";
  const TeilnehmerType& t = *TeilnehmerPtr;
  const bool wettbewerb = Modus != TEILNEHMER_MODUS_STAMMDATEN;
  if (wettbewerb && t.EdvNr <= 0) return u"-";

  Wtb::WertListe z;
  if (wettbewerb) z.Int(t.EdvNr);
  InsertName(z, t.Name, FormatNr);
  z.Text(t.Verein).Text(t.Land.Bundesland).Text(t.Kanal[1]).Text(t.Kanal[2]);
  z.Text(t.Jugendlich ? u"j" : u"e");
  if (wettbewerb) {
    z.Int(t.MeldgNr).Int(t.StartNr);
    // Format 1 has room for ten groups; in later formats the number of fields depends on
    // MAX_DURCHGAENGE.
    const int gruppen = FormatNr <= 1 ? 10 : MAX_DURCHGAENGE;
    for (int i = 1; i <= gruppen; ++i)
      z.Int(t.Gruppe[i]);
  }
  if (FormatNr >= 2) {
    z.Text(t.Kanal[3]).Int(t.KanalAktiv).Text(t.Land.Nation).Text(t.Land.Bezirk);
    // Helpers are written even when empty, so the fields after them keep their places: one field
    // each in format 2, three in format 3.
    for (int i = 1; i <= 3; ++i)
      InsertName(z, t.Helfer[i], FormatNr);
    z.Text(t.Modell[1]).Text(t.Modell[2]).Text(t.Verband);
  }
  // The two layouts part here: start places and reflights for the competition, status and dates
  // for the register.
  if (FormatNr >= 3) {
    if (wettbewerb) {
      for (int i = 1; i <= MAX_DURCHGAENGE; ++i)
        z.Int(t.Startplatz[i]);
      for (int i = 1; i <= MAX_DURCHGAENGE; ++i)
        z.Int(t.StartplatzRefly[i]);
      for (int i = 1; i <= 3; ++i) {
        const ReflyDurchgType& r = t.ReflyDurchg[i];
        z.Int(r.UrsprDurchg).Int(r.ZielDurchg).Int(r.GruppeNr).Int(r.StartPlatzNr);
      }
      z.Int(GetTeilnehmerStartplatzManuellVerschoben(&t));
    } else {
      z.Text(t.Lebendig ? u"l" : u"t");
      z.Int(t.GebDatum.Day).Int(t.GebDatum.Month).Int(t.GebDatum.Year);
      z.Int(t.LetztTeiln.Day).Int(t.LetztTeiln.Month).Int(t.LetztTeiln.Year);
    }
  }
  if (!wettbewerb) return z.str();
  return Wtb::SchluesselFeld(u"TEILNEHMER") + z.str();
}

TSaveTeilnehmerForm& SaveTeilnehmerForm() {
  static TSaveTeilnehmerForm instanz;
  return instanz;
}
