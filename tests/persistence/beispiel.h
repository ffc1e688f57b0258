/*
 * Builds one competition in memory, with three pilots, a team and a few results, for tests that
 * write and read files. Wettbewerb sets the general fields first, then has Pilot put each pilot at
 * the head of the list, so the order there is 3, 2, 1. Team and results refer to the pilots by
 * these numbers.
 */
#pragma once

// A small competition that fills every field the file keeps.

#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "support/wettbewerb.h"

#include <memory>

namespace beispiel {

// At the head of the list, with numbers, groups and slots that differ from
// pilot to pilot and round to round.
inline TeilnehmerType* Pilot(WettbewerbType& w, int edv, const std::u16string& nach,
                             const std::u16string& vor, const std::u16string& verein) {
  // The competition owns the pilot; the returned pointer is for filling in more fields.
  TeilnehmerType* t = testsupport::PilotVorn(w, edv, nach);
  t->Name.VornameStr = vor;
  t->Verein = verein;
  t->MeldgNr = edv + 100;
  t->StartNr = edv;
  for (int i = 1; i <= MAX_DURCHGAENGE; ++i) {
    // Groups run from 1 to 3 and slots from 1 to 7. In round 1 pilot 1 gets group 1 + 2 % 3 = 3
    // and pilot 2 group 1 + 3 % 3 = 1; in round 4 pilot 2 gets slot 1 + 8 % 7 = 2.
    t->Gruppe[i] = 1 + (edv + i) % 3;
    t->Startplatz[i] = 1 + (edv * i) % 7;
  }
  return t;
}

// Filled so that every key line of the current format is written.
inline std::unique_ptr<WettbewerbType> Wettbewerb(const std::u16string& standardOrdner) {
  // The file puts values in apostrophes with commas between them, so a name containing both, plus
  // umlauts, tests the quoting.
  auto w = testsupport::Wettbewerb().Name(u"Frühjahrs-Cup O'Brien, Süd").Fertig();
  w->Datum = DateRec{17, 5, 2026};
  w->ByNummer = u"26-0815";
  // Only the name is set; the rule's other values stay as RegelType creates them.
  w->RegelPtr = std::make_unique<RegelType>();
  w->RegelPtr->Name = u"F5J (B-Mod 2026)";
  w->Status = 70;
  w->Warnstufe = 2;
  w->AnzDurchgaenge = 9;
  w->AnzPunktrichter = 2;
  w->AnzTeilnGruppe = 6;
  w->AnzVorrunden = 7;
  w->AnzTeilnInEndRunde = 10;
  w->AnzJugInEndRunde = 3;
  w->Organisationsleiter = {u"Dr.", u"Anna", u"Vogt"};
  w->Wettbewerbsleiter = {u"", u"Bernd", u"Kaiser"};
  // Gives whole and broken values, such as 0.5 for 1, 2 for 2 and 23 for 16; number 3 has five
  // decimals.
  for (int i = 1; i <= 16; ++i)
    w->Parameter[i] = i == 3 ? 12.34567 : i * 1.5 - 1;
  w->Gruppenstart = false;
  w->AnzGewDurchgaenge = 6;
  w->WinPosLeft = 10;
  w->WinPosTop = 20;
  w->WinPosWidth = 1200;
  w->WinPosHeight = 800;
  w->WinPosTeiler = 33;
  w->KanWinPosLeft = 5;
  w->KanWinPosTop = 6;
  w->KanWinPosWidth = 700;
  w->KanWinPosHeight = 500;
  w->KanHorWinPosTeiler = 40;
  w->KanVerWinPosTeiler = 45;
  w->KanWinAktiv = 1;
  w->WinState = WinStateType::wsMaximized;
  // Descending from 9 to 3, so no two entries are equal and a shifted index shows.
  for (int i = 0; i <= 6; ++i)
    w->Sortierung[i] = 9 - i;
  w->AnzSeniorenFlyOff = 2;
  w->DurchgangNr = 4;
  w->VorrundenPromille = false;
  w->DurchgangPromille = true;
  w->DurchgangAlias[1] = u"Einflug";
  w->DurchgangAlias[8] = u"Finale, 1";
  // Lies beyond the nine rounds set above.
  w->DurchgangAlias[18] = u"Letzter";
  w->AnzNachkomma = 2;
  w->Teilwertung = false;
  // standardOrdner is put directly before the file name and so must end with a separator. Paths
  // inside and outside that folder are mixed, and one entry is empty.
  w->WettbewerbFileNamen[1] = standardOrdner + u"cup_ergebnis.html";
  w->WettbewerbFileNamen[2] = u"/srv/web/meldung.html";
  w->WettbewerbFileNamen[3] = standardOrdner + u"unter/start.html";
  w->WettbewerbFileNamen[4] = u"";
  w->WettbewerbParFileName = u"/media/stick/cup.wtb";
  w->WettbewerbParFileEnbl = true;
  w->BackUpHistory = true;
  w->BonusTeilnehmer = true;
  w->Orientierung = 1;
  w->GroesseSchrift = 12;
  w->AnzahlTeilnehmerDrucken = 40;
  w->TeamwertungStatus = 3;
  w->ImportIndexStr = u"Landesmeisterschaft 2025";
  w->StreicherAbDurchg = 4;
  w->PermntNullMode = 1;
  w->PunktRichterName[1] = {u"", u"Jan", u"de Vries"};
  w->PunktRichterName[2] = {u"Prof.", u"Eva", u"Lang"};
  w->WettbewerbImportFileName[2] = standardOrdner + u"vorjahr.wtb";
  w->WettbewerbImportFileName[30] = u"/archiv/alt.wtb";

  TeilnehmerType* a = Pilot(*w, 1, u"Müller", u"Jürgen", u"MFC Öhringen");
  a->Name.TitelStr = u"Dr.";
  a->Land = {u"GER", u"BW", u"Nord"};
  a->Kanal[1] = u"35,030";
  a->Kanal[2] = u"2G4";
  a->Kanal[3] = u"40,665";
  // Selects the second of the three channels, "2G4".
  a->KanalAktiv = 2;
  a->Jugendlich = false;
  a->Helfer[1] = {u"", u"Paul", u"Müller"};
  // Helper 2 stays empty, so the gap between 1 and 3 has to survive.
  a->Helfer[3] = {u"Ing.", u"Rita", u"Groß"};
  a->Modell[1] = u"Fläche 4,2 m";
  a->Modell[2] = u"Reserve";
  a->Verband = u"DMFV";
  a->StartplatzRefly[3] = 2;
  a->StartplatzRefly[5] = -1;
  a->ReflyDurchg[1] = {2, 3, 4, 5};
  a->StartPlatzFlyOffManu[1] = true;
  a->StartPlatzFlyOffManu[30] = true;
  a->Punkte = 1234.5678;
  a->PlatzNr = 1;
  a->ExportPunkte[1] = 99.5;

  // Apostrophe, double quotes and comma within one pilot's texts.
  TeilnehmerType* b = Pilot(*w, 2, u"O'Neill", u"Sean", u"Fliegergruppe \"Adler\", Süd");
  b->Jugendlich = true;
  b->Land = {u"IRL", u"", u""};

  TeilnehmerType* c = Pilot(*w, 3, u"Weiß", u"Lena", u"SFG Ost");
  c->Helfer[2] = {u"", u"", u"Weiß"};

  // Nobody has number 77: it is written as 0.
  testsupport::NeueMannschaft(*w, 1, {1, 3, 77}, u"Team Süd");

  // The arguments after the list are round, pilot number and refly number; true creates the
  // record.
  WertungType* r = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, 1, 0, true);
  r->WertungDurchg[1] = 599.9;
  r->WertungDurchg[2] = 0.5;
  r->WertungDurchg[3] = 120.7;
  // The last judge index used here, although the competition has only two judges.
  r->WertungPunktr[16] = -2;
  r->Strafpunkte = 100;
  r = TDataWertungForm::GetPtr(w->WertungRootPtr, 3, 2, 1, true);
  r->ReflyVerursacher = true;
  r->WertungDurchg[1] = -1;
  r = TDataWertungForm::GetPtr(w->WertungRootPtr, 3, 3, 2, true); // empty refly record
  r = TDataWertungForm::GetPtr(w->WertungRootPtr, 2, 3, 0, true); // empty: not written
  r = TDataWertungForm::GetPtr(w->WertungRootPtr, 2, 1, 0, true);
  r->WertungPunktr[1] = 87.25;
  return w;
}

} // namespace beispiel
