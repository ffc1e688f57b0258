#include "beispiel.h"
#include "testumgebung.h"

#include "foundation/codec.h"
#include "persistence/savewettbewerb.h"
#include "persistence/wiederherstellung.h"
#include "persistence/wtbzeilen.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <tuple>

namespace {

using testumgebung::Umgebung;
namespace fs = std::filesystem;
using Ergebnis = TWiederherstellungForm::Ergebnis;

platform::LocalDateTime Um(int Stunde, int Minute, int Sekunde) {
  return {2026, 5, 17, Stunde, Minute, Sekunde, 0};
}

class Wiederherstellung : public Umgebung {
protected:
  void SetUp() override {
    Umgebung::SetUp();
    w = beispiel::Wettbewerb(Standard());
    w->WettbewerbFileNamen[0] = P("cup.wtb");
    w->FileFormatNr = 2;
    w->modified = true;
  }

  fs::path Ordner() const { return root_ / "data" / "aviscor" / "wiederherstellung"; }
  std::vector<fs::path> Dateien() const {
    std::vector<fs::path> v;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Ordner(), ec))
      v.push_back(e.path().filename());
    std::sort(v.begin(), v.end());
    return v;
  }
  // Sets a file's time relative to now.
  static void Alter(const fs::path& Datei, std::chrono::seconds Vorher) {
    fs::last_write_time(Datei, fs::file_time_type::clock::now() - Vorher);
  }
  static fs::path Pfad(const u16& Datei) { return fs::path(U16ToUtf8(Datei)); }

  std::unique_ptr<WettbewerbType> w;
};

} // namespace

TEST_F(Wiederherstellung, WritesEveryFewSecondsWhileModifiedAndRemovesOnceSaved) {
  TWiederherstellungForm k;
  EXPECT_EQ(k.Ordner(), Ordner());

  ASSERT_EQ(k.Aktualisieren(w.get(), Um(10, 0, 0)), Ergebnis::Geschrieben);
  ASSERT_TRUE(k.Warten());
  const std::vector<fs::path> dateien = Dateien();
  ASSERT_EQ(dateien.size(), 3u); // copy, side file, lock
  const fs::path kopie = Ordner() / dateien[2];
  ASSERT_EQ(kopie.extension(), ".wtb");
  // The copy is exactly what saving would write.
  EXPECT_EQ(Lesen(Utf8ToU16(kopie.string())),
            Wtb::DateiBytes(SaveWettbewerbForm().WettbewerbZeilen(w.get(), 3)));

  w->Name = u"Umbenannt";
  struct Schritt {
    platform::LocalDateTime Zeit;
    Ergebnis Erwartet;
  };
  const Schritt schritte[] = {
      {Um(10, 0, 3), Ergebnis::NichtFaellig},
      {Um(10, 0, 4), Ergebnis::Geschrieben},  // a change is in the copy within 5 s
      {Um(10, 0, 9), Ergebnis::Unveraendert}, // due, but nothing changed
      {Um(10, 0, 10), Ergebnis::NichtFaellig},
      {Um(9, 0, 0), Ergebnis::Unveraendert}, // clock set back: due at once
      {Um(9, 0, 2), Ergebnis::NichtFaellig},
  };
  for (const Schritt& s : schritte) {
    SCOPED_TRACE(s.Zeit.Hour * 10000 + s.Zeit.Minute * 100 + s.Zeit.Second);
    EXPECT_EQ(k.Aktualisieren(w.get(), s.Zeit), s.Erwartet);
  }
  ASSERT_TRUE(k.Warten());
  EXPECT_NE(Lesen(Utf8ToU16(kopie.string())).find("Umbenannt"), std::string::npos);

  w->modified = false; // saved
  EXPECT_EQ(k.Aktualisieren(w.get(), Um(9, 0, 31)), Ergebnis::Entfernt);
  EXPECT_TRUE(Dateien().empty());
  EXPECT_EQ(k.Aktualisieren(w.get(), Um(9, 0, 32)), Ergebnis::Nichts);
  EXPECT_EQ(k.Aktualisieren(nullptr, Um(9, 0, 33)), Ergebnis::Nichts);

  // The first change after a save is kept at once.
  w->modified = true;
  EXPECT_EQ(k.Aktualisieren(w.get(), Um(9, 0, 34)), Ergebnis::Geschrieben);
  k.Entfernen(); // closed without saving
  EXPECT_TRUE(Dateien().empty());
}

TEST_F(Wiederherstellung, ANewFileNameOrAnotherCompetitionMovesTheCopy) {
  TWiederherstellungForm k;
  ASSERT_EQ(k.Aktualisieren(w.get(), Um(10, 0, 0)), Ergebnis::Geschrieben);
  ASSERT_TRUE(k.Warten());
  const std::vector<fs::path> vorher = Dateien();
  w->WettbewerbFileNamen[0] = P("umbenannt.wtb");
  ASSERT_EQ(k.Aktualisieren(w.get(), Um(10, 1, 0)), Ergebnis::Geschrieben);
  ASSERT_TRUE(k.Warten());
  const std::vector<fs::path> nachher = Dateien();
  ASSERT_EQ(nachher.size(), 3u);
  EXPECT_NE(nachher, vorher);

  auto neu = beispiel::Wettbewerb(Standard());
  neu->modified = true; // never saved
  ASSERT_EQ(k.Aktualisieren(neu.get(), Um(10, 2, 0)), Ergebnis::Geschrieben);
  ASSERT_TRUE(k.Warten());
  ASSERT_EQ(Dateien().size(), 3u);
  EXPECT_EQ(Dateien()[0].string().rfind("neu-", 0), 0u);
}

TEST_F(Wiederherstellung, OffersCopiesNewerThanTheirFileAndRestoresThemModified) {
  // Four competitions whose program died: one saved before its last changes,
  // one saved after them elsewhere, one whose file is gone, one never saved.
  auto wettbewerb = [&](const u16& Name, const u16& Datei) {
    auto x = beispiel::Wettbewerb(Standard());
    x->Name = Name;
    x->WettbewerbFileNamen[0] = Datei;
    x->modified = true;
    return x;
  };
  auto aelter = wettbewerb(u"Datei älter", P("aelter.wtb"));
  aelter->FileFormatNr = 2;
  auto neuer = wettbewerb(u"Datei neuer", P("neuer.wtb"));
  auto weg = wettbewerb(u"Datei weg", P("weg.wtb"));
  auto ohne = wettbewerb(u"Nie gespeichert", u"");
  Schreiben(P("aelter.wtb"), "alt");
  Schreiben(P("neuer.wtb"), "neu");
  {
    TWiederherstellungForm a, b, c, d;
    for (auto [form, x] : {std::pair{&a, aelter.get()}, std::pair{&b, neuer.get()},
                           std::pair{&c, weg.get()}, std::pair{&d, ohne.get()}})
      ASSERT_EQ(form->Aktualisieren(x, Um(10, 0, 0)), Ergebnis::Geschrieben);
    for (TWiederherstellungForm* form : {&a, &b, &c, &d})
      ASSERT_TRUE(form->Warten());
    // While the programs run, nothing of theirs is offered.
    EXPECT_TRUE(TWiederherstellungForm().Angebote().empty());
  } // the programs end without removing their copies

  // The copies were written a few minutes apart, half an hour ago.
  Alter(Pfad(P("aelter.wtb")), std::chrono::hours(1));
  int minuten = 30;
  for (const fs::path& f : Dateien())
    if (f.extension() == ".wtb") Alter(Ordner() / f, std::chrono::minutes(minuten++));
  // Not ours: a side file without its copy, a damaged one, a stray file.
  Schreiben(Utf8ToU16((Ordner() / "datei-0000000000000000.info").string()),
            "Aviscor-Wiederherstellung 1\nDatei=/x.wtb\n");
  Schreiben(Utf8ToU16((Ordner() / "kaputt.info").string()), "\xff\xfe\x00garbage");
  Schreiben(Utf8ToU16((Ordner() / "kaputt.wtb").string()), "x");

  TWiederherstellungForm start;
  std::vector<WiederherstellungsKopie> angebote = start.Angebote();
  ASSERT_EQ(angebote.size(), 3u);
  for (std::size_t i = 1; i < angebote.size(); ++i) {
    const auto& a = angebote[i - 1].Geschrieben;
    const auto& b = angebote[i].Geschrieben;
    EXPECT_GE(std::tie(a.Year, a.Month, a.Day, a.Hour, a.Minute, a.Second),
              std::tie(b.Year, b.Month, b.Day, b.Hour, b.Minute, b.Second));
  }
  std::map<u16, const WiederherstellungsKopie*> nachName;
  for (const WiederherstellungsKopie& a : angebote)
    nachName[a.Name] = &a;
  ASSERT_EQ(nachName.count(u"Datei älter"), 1u);
  ASSERT_EQ(nachName.count(u"Datei weg"), 1u);
  ASSERT_EQ(nachName.count(u"Nie gespeichert"), 1u);
  EXPECT_EQ(nachName[u"Datei älter"]->Datei, P("aelter.wtb"));
  EXPECT_EQ(nachName[u"Datei älter"]->FormatNr, 2);
  EXPECT_FALSE(nachName[u"Datei älter"]->DateiFehlt);
  EXPECT_TRUE(nachName[u"Datei weg"]->DateiFehlt);
  EXPECT_TRUE(nachName[u"Nie gespeichert"]->Datei.empty());

  const u16 frage = TWiederherstellungForm::AngebotText(*nachName[u"Datei älter"]);
  EXPECT_NE(frage.find(u"\"Datei älter\""), u16::npos);
  EXPECT_NE(frage.find(P("aelter.wtb")), u16::npos);
  EXPECT_NE(frage.find(u"Wiederherstellen"), u16::npos);
  EXPECT_NE(frage.find(u"Verwerfen"), u16::npos);
  EXPECT_NE(TWiederherstellungForm::AngebotText(*nachName[u"Nie gespeichert"])
                .find(u"noch nie gespeichert"),
            u16::npos);
  EXPECT_NE(TWiederherstellungForm::AngebotText(*nachName[u"Datei weg"]).find(u"nicht mehr"),
            u16::npos);

  // Restoring reads the copy into a competition with unsaved changes under
  // its own file name and format; the settings keep the user's file.
  const u16 gemerkt = P("zuletzt.wtb");
  L_REGIST_SetStringValue(u"WtbName", HKEY_CURRENT_USER, gemerkt);
  u16 fehler;
  std::unique_ptr<WettbewerbType> r = start.Wiederherstellen(*nachName[u"Datei älter"], &fehler);
  ASSERT_TRUE(r) << U16ToUtf8(fehler);
  EXPECT_EQ(r->Name, u"Datei älter");
  EXPECT_EQ(r->WettbewerbFileNamen[0], P("aelter.wtb"));
  EXPECT_EQ(r->FileFormatNr, 2);
  EXPECT_TRUE(r->modified);
  EXPECT_TRUE(r->CalcWertung);
  EXPECT_EQ(r->TeilnehmerRootPtr.size(), aelter->TeilnehmerRootPtr.size());
  const WertungType* s = TDataWertungForm::GetPtr(r->WertungRootPtr, 1, 1, 0, false);
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->WertungDurchg[1], 599.9);
  EXPECT_EQ(L_REGIST_GetStringValue(u"WtbName", HKEY_CURRENT_USER), gemerkt);
  EXPECT_EQ(Lesen(P("aelter.wtb")), "alt"); // nothing written over the file

  // The restored competition keeps its copy: it is not offered again while
  // this program runs, is kept up to date in place and goes once saved.
  EXPECT_EQ(start.Angebote().size(), 2u);
  const std::size_t anzahl = Dateien().size();
  EXPECT_EQ(start.Aktualisieren(r.get(), Um(11, 0, 0)), Ergebnis::Geschrieben);
  EXPECT_TRUE(start.Warten());
  EXPECT_EQ(Dateien().size(), anzahl);
  r->modified = false;
  EXPECT_EQ(start.Aktualisieren(r.get(), Um(11, 0, 1)), Ergebnis::Entfernt);
  EXPECT_EQ(Dateien().size(), anzahl - 3);

  // Discarding deletes the copy, and nothing outside the recovery folder.
  const WiederherstellungsKopie nie = *nachName[u"Nie gespeichert"];
  const fs::path rest = Ordner() / ("." + nie.Kopie.filename().string() + ".a1B2c3");
  Schreiben(Utf8ToU16(rest.string()), "left by a crash while writing");
  EXPECT_TRUE(start.Verwerfen(nie));
  EXPECT_FALSE(fs::exists(nie.Kopie));
  EXPECT_FALSE(fs::exists(rest));
  WiederherstellungsKopie fremd;
  fremd.Kopie = Pfad(P("neuer.wtb"));
  EXPECT_FALSE(start.Verwerfen(fremd));
  EXPECT_TRUE(Existiert(P("neuer.wtb")));
  EXPECT_EQ(start.Angebote().size(), 1u);
}

TEST_F(Wiederherstellung, AFailedWriteIsToldAndTriedAgainWhenDue) {
  fs::create_directories(Ordner().parent_path());
  Schreiben(Utf8ToU16(Ordner().string()), "kein Ordner");
  TWiederherstellungForm k;
  EXPECT_EQ(k.Aktualisieren(w.get(), Um(10, 0, 0)), Ergebnis::Geschrieben);
  EXPECT_FALSE(k.Warten());
  const u16 grund =
      u"Die Wiederherstellungskopie konnte nicht geschrieben werden: der Ordner existiert nicht";
  EXPECT_EQ(k.LetzterFehler(), grund);
  EXPECT_EQ(k.Aktualisieren(w.get(), Um(10, 0, 2)), Ergebnis::NichtFaellig);

  // Without waiting, a tick after the failed write reports it.
  EXPECT_EQ(k.Aktualisieren(w.get(), Um(10, 0, 5)), Ergebnis::Geschrieben);
  Ergebnis e = Ergebnis::NichtFaellig;
  for (int i = 0; i < 5000 && e == Ergebnis::NichtFaellig; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    e = k.Aktualisieren(w.get(), Um(10, 0, 6));
  }
  EXPECT_EQ(e, Ergebnis::Fehler);
  EXPECT_EQ(k.LetzterFehler(), grund);

  // Unchanged, but the copy is not on the disk: the next due tick writes it.
  fs::remove(Ordner());
  EXPECT_EQ(k.Aktualisieren(w.get(), Um(10, 0, 10)), Ergebnis::Geschrieben);
  EXPECT_TRUE(k.Warten());
  EXPECT_TRUE(k.LetzterFehler().empty());
  EXPECT_EQ(Dateien().size(), 3u);
}
