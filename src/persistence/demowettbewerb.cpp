/*
 * Builds a made-up competition in memory from a rule name, some counts and a seed. One generator
 * is passed by reference through the steps, so an extra draw changes everything drawn after it.
 * Channels, helpers and teams must be complete before the group assignment, which reads them to
 * keep pilots apart. Values, when wanted, come in two passes with a scoring between them, because
 * that scoring decides the fly-off groups the second pass reads. A side list of pilots borrows
 * pointers to the participants the competition owns and adds skill and team.
 */
#include "persistence/demowettbewerb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

#include "model/datateilnehmer.h"
#include "model/datawertung.h"
#include "model/datawettbewerb.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "model/wettbewerbstatus.h"
#include "persistence/wtbzeilen.h"
#include "scoring/calcwertung.h"

namespace {

using sv = std::u16string_view;

// A small generator of its own, so that a seed gives the same competition on
// every system and the program's random source is left alone.
class Zufall {
public:
  // Multiplying by an odd constant is reversible modulo 2^64, so different seeds start in
  // different states; the added constant keeps seed 0 from starting at state 0.
  explicit Zufall(std::uint64_t Seed) : s_(Seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
  // The SplitMix64 step: the state advances by a fixed odd constant and a mixed copy is returned,
  // so the state itself is never altered by the mixing. Unsigned overflow wraps by definition,
  // which keeps the sequence the same on every platform.
  std::uint64_t Naechste() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Gleich() { return static_cast<double>(Naechste() >> 11) * 0x1.0p-53; }
  double Gleich(double von, double bis) { return von + (bis - von) * Gleich(); }
  // Both ends are included: Ganz(4, 9) takes the draw modulo 6 and gives 4 to 9. bis must not be
  // below von; with bis = von - 1 the modulus would be 0.
  int Ganz(int von, int bis) {
    return von + static_cast<int>(Naechste() % static_cast<std::uint64_t>(bis - von + 1));
  }
  // Uses up one draw whatever p is. Gleich() stays below 1, so p = 1 is certain and p = 0
  // impossible.
  bool Ja(double p) { return Gleich() < p; }
  template <class T, std::size_t N> const T& Aus(const std::array<T, N>& a) {
    return a[Naechste() % N];
  }

private:
  // The whole state of the generator; a copy would repeat the same draws, hence the references
  // everywhere.
  std::uint64_t s_;
};

// The declared size must match the entries, since missing ones would be empty names. Changing the
// size or order of this or the following lists changes what a given seed produces.
constexpr std::array<sv, 40> Vornamen = {
    u"Andreas", u"Bernd",  u"Christian", u"Daniel", u"Eva",       u"Florian", u"Gerhard",
    u"Hannah",  u"Ingo",   u"Jürgen",    u"Katrin", u"Lukas",     u"Markus",  u"Nina",
    u"Oliver",  u"Petra",  u"Ralf",      u"Sabine", u"Thomas",    u"Ulrich",  u"Volker",
    u"Werner",  u"Yvonne", u"Zoe",       u"Jonas",  u"Felix",     u"Tobias",  u"Stefan",
    u"Michael", u"Helmut", u"Klaus",     u"Sandra", u"Martina",   u"Jörg",    u"Björn",
    u"Uwe",     u"Dieter", u"Paul",      u"Lena",   u"Maximilian"};
constexpr std::array<sv, 48> Nachnamen = {
    u"Müller",    u"Schmidt", u"Schneider", u"Fischer", u"Weber",   u"Meyer",      u"Wagner",
    u"Becker",    u"Schulz",  u"Hoffmann",  u"Schäfer", u"Koch",    u"Bauer",      u"Richter",
    u"Klein",     u"Wolf",    u"Schröder",  u"Neumann", u"Schwarz", u"Zimmermann", u"Braun",
    u"Krüger",    u"Hofmann", u"Hartmann",  u"Lange",   u"Schmitt", u"Werner",     u"Krause",
    u"Meier",     u"Lehmann", u"Köhler",    u"Huber",   u"Kaiser",  u"Fuchs",      u"Peters",
    u"Lang",      u"Scholz",  u"Möller",    u"Weiß",    u"Jung",    u"Hahn",       u"Vogel",
    u"Friedrich", u"Keller",  u"Günther",   u"Frank",   u"Berger",  u"Winkler"};
// Clubs of towns that exist only here.
constexpr std::array<sv, 16> Vereine = {u"MFC Lindenhain",
                                        u"SFG Talbach-Birkenau",
                                        u"FSV Adlerhorst",
                                        u"LSV Hohenried",
                                        u"MSG Wiesental",
                                        u"FG Rabenfels",
                                        u"MFV Sonnenberg e.V.",
                                        u"SFV Eichwalde",
                                        u"Modellflug Seeburg",
                                        u"MFG Kranichsfeld",
                                        u"Segelflug-Club Auenstein",
                                        u"MFC Hochmoor",
                                        u"Modellsportverein Ostertal",
                                        u"SFG Falkenried",
                                        u"MFSV Tannenbühl",
                                        u"Thermikfreunde Lerchenau"};
// Tied to two other lists by position: entry i is spelled out in Landesnamen[i] and owns the clubs
// 2i and 2i + 1 of Vereine. Reordering one list means reordering all three.
constexpr std::array<sv, 8> Bundeslaender = {u"BY", u"BW", u"NW", u"HE",
                                             u"NI", u"SN", u"RP", u"TH"};
constexpr std::array<sv, 8> Landesnamen = {
    u"Bayern",        u"Baden-Württemberg", u"Nordrhein-Westfalen", u"Hessen",
    u"Niedersachsen", u"Sachsen",           u"Rheinland-Pfalz",     u"Thüringen"};
constexpr std::array<sv, 6> Orte = {u"Lindenhain", u"Hohenried", u"Seeburg",
                                    u"Talbach",    u"Auenstein", u"Falkenried"};
constexpr std::array<sv, 6> Modelle = {u"Eigenbau 3,8 m",   u"Segler 4,0 m", u"Elektrosegler 3,6 m",
                                       u"Leichtwindsegler", u"Segler 3,5 m", u"Eigenbau 4,2 m"};

NameType Person(Zufall& z) {
  // Braces evaluate from left to right, so the first name is drawn before the last name with every
  // compiler. Function arguments would not promise that order.
  return NameType{u"", u16(z.Aus(Vornamen)), u16(z.Aus(Nachnamen))};
}

// Rounds to the given number of decimals, halves away from zero: 12.34 with one decimal becomes
// 123.4, then 123, then 12.3.
double Runde(double Wert, int Nachkomma) {
  const double f = std::pow(10.0, Nachkomma);
  return std::round(Wert * f) / f;
}

struct Pilot {
  // Borrowed: the competition's participant list owns the record, so a Pilot must not outlive it.
  TeilnehmerType* t;
  double Koennen; // 0 (beginner) .. 1 (master)
  // 0 means no team. Kept here so that the grouping need not search the team list.
  int Team = 0;
};

// Fly-off offset of a round: 0 in preliminary rounds.
double Offset(const WettbewerbType& w, int dg, int Senior, int Jugend) {
  // The indices name the rule's parameters for the two kinds of fly-off. Their values are
  // differences that Fluggen adds to the preliminary target, not full times.
  if (TDataWettbewerbForm::DurchgangIstFlyOff(&w, dg) > 0) return w.Parameter[Senior];
  if (TDataWettbewerbForm::DurchgangIstFlyOffJugend(&w, dg) > 0) return w.Parameter[Jugend];
  return 0;
}

// Measured values of one flight, as a timekeeper and the judges would enter
// them for the rule's algorithm.
void Fluggen(const WettbewerbType& w, int dg, const Pilot& p, WertungType& r, Zufall& z) {
  // Scales the size of the errors below, from nearly 0 for the best pilot to 1 for the weakest.
  const double schwach = 1.0 - p.Koennen;
  // Drawn once per flight, for every rule, though only zeitKnapp looks at it.
  const bool patzer = z.Ja(0.04);
  // Stays below the target, for rules where the time must not be exceeded. With target 600,
  // schwach 0.4 and a draw of 0.5 the loss is 0.5 * (0.4 + 3.6) = 2, giving 598.0. A botched
  // flight reaches only 40 to 92 percent of the target.
  auto zeitKnapp = [&](double soll) {
    if (patzer) return Runde(soll * z.Gleich(0.4, 0.92), 1);
    return Runde(soll - z.Gleich(0.1, 1.0) * (0.4 + 9.0 * schwach), 1);
  };
  auto zeitUm = [&](double soll) { // early or late around the target
    return Runde(soll + z.Gleich(-1.0, 1.0) * (0.5 + 6.0 * schwach), 1);
  };
  // About one landing in 25 lies 2 beyond max, so that landings outside the limit occur too; the
  // others are capped at max. With max 15, schwach 0.2 and a draw of 0.5 the result is 0.1 + 0.5 *
  // 1.8 = 1.0.
  auto abstandM = [&](double max) {
    if (z.Ja(0.04)) return Runde(max + 2.0, 1);
    return Runde(std::min(max, 0.1 + z.Gleich() * (0.4 + 7.0 * schwach)), 1);
  };
  auto abstandCm = [&]() { return std::round(z.Gleich() * (10.0 + 220.0 * schwach)); };
  // The second draw happens only when the first fails. For schwach 1 this gives 0 in 65 percent of
  // the flights, 120 in 24.5 and 180 in 10.5.
  auto drehung = [&]() { return z.Ja(0.85 - 0.2 * schwach) ? 0.0 : z.Ja(0.7) ? 120.0 : 180.0; };
  // Whole marks around a level set by skill. For max 10 and Koennen 0.5 the level is 7.75, so
  // marks run from 6 to 9; a master's 10 + 1.2 would round to 11 and is cut to 10.
  auto note = [&](double max) {
    return std::clamp(std::round(max * (0.55 + 0.45 * p.Koennen) + z.Gleich(-1.5, 1.5)), 0.0, max);
  };
  // At least one judge, so that judged rules get marks even when the competition names none; the
  // upper bound limits the indices written below.
  const int richter = std::clamp(TDataWettbewerbForm::GetAnzahlPunktrichter(&w), 1, 5);

  // Each rule expects its values in slots of its own, so the same quantity lands at different
  // indices from case to case. 0 stands in for a missing rule.
  switch (w.RegelPtr ? w.RegelPtr->EdvNr : 0) {
  case REGEL_EDV_F5J: { // F5J: working time, launch height, landing
    const double w1 = w.Parameter[1] + Offset(w, dg, 3, 4);
    r.WertungDurchg[1] = zeitKnapp(w1);
    // Between 55 and 90 for the best pilots, with up to 90 more for the weakest.
    r.WertungDurchg[2] = Runde(z.Gleich(55.0, 90.0) + 90.0 * schwach * z.Gleich(), 1);
    r.WertungPunktr[1] = abstandM(w.Parameter[6]);
    break;
  }
  case REGEL_EDV_F3J: // F3J
    r.WertungDurchg[1] = zeitKnapp(w.Parameter[1] + Offset(w, dg, 6, 10));
    r.WertungPunktr[1] = abstandM(w.Parameter[4]);
    break;
  case REGEL_EDV_F3B_A:
  case REGEL_EDV_F3B_RES:
  case REGEL_EDV_F3B_A_ELEKTRO: // F3B-A and relatives: landing on time, late is allowed
    r.WertungDurchg[1] = zeitUm(w.Parameter[1] + Offset(w, dg, 6, 10));
    // This variant alone has a second value; time and landing stay in the slots shared with its
    // relatives.
    if (w.RegelPtr->EdvNr == REGEL_EDV_F3B_A_ELEKTRO) r.WertungDurchg[2] = Runde(z.Gleich(110.0, 175.0), 1);
    r.WertungPunktr[1] = abstandM(w.Parameter[4]);
    break;
  case REGEL_EDV_F3B_J: // F3B-J
    // Here the turn comes first and the time second, the reverse of F3B-E below.
    r.WertungDurchg[1] = drehung();
    r.WertungDurchg[2] = zeitUm(w.Parameter[1] + Offset(w, dg, 2, 3));
    r.WertungPunktr[1] = abstandCm();
    break;
  case REGEL_EDV_F5B_J:
  case REGEL_EDV_F5B_J_BAVARIAN_OPEN: // F5B-J
    // No fly-off offset is added here: the targets are the same in every round.
    r.WertungDurchg[1] = zeitUm(w.Parameter[1]);
    r.WertungDurchg[2] = zeitUm(w.Parameter[3]);
    r.WertungDurchg[3] = abstandCm();
    if (w.RegelPtr->EdvNr == REGEL_EDV_F5B_J) {
      r.WertungDurchg[4] = drehung();
    } else {
      // The Bavarian variant puts a whole number from 0 to 10 into slot 4, which moves the turn to
      // slot 5.
      r.WertungDurchg[4] = z.Ganz(0, 10);
      r.WertungDurchg[5] = drehung();
    }
    break;
  case REGEL_EDV_F3B_E: // F3B-E
    r.WertungDurchg[1] = zeitUm(w.Parameter[1]);
    r.WertungDurchg[2] = abstandCm();
    r.WertungDurchg[3] = drehung();
    break;
  case REGEL_EDV_F3B_E_BAVARIAN_OPEN:
  case REGEL_EDV_F5B_J_MOD_LANDUNG: { // judged landings
    const bool f5b = w.RegelPtr->EdvNr == REGEL_EDV_F5B_J_MOD_LANDUNG;
    r.WertungDurchg[1] = z.Ganz(1, 3);
    // Without the motor part the flight aims 10 below parameter 1: a parameter of 240 gives times
    // around 230.
    r.WertungDurchg[2] = zeitUm(f5b ? w.Parameter[1] : w.Parameter[1] - 10);
    if (f5b) r.WertungDurchg[3] = zeitUm(w.Parameter[3]);
    for (int i = 1; i <= std::min(richter, 8); ++i) {
      // Two marks per judge side by side: judge 3 fills slots 5 and 6.
      r.WertungPunktr[2 * i - 1] = note(10);
      r.WertungPunktr[2 * i] = note(10);
    }
    break;
  }
  case REGEL_EDV_OLDTIMER_FUNFLY: // Oldtimer Funfly: five marks per judge
    // Marks are numbered through from judge to judge; three judges at most fill slots 1 to 15.
    for (int i = 1; i <= std::min(richter, 3) * 5; ++i)
      r.WertungPunktr[i] = note(10);
    break;
  case REGEL_EDV_MANUELLE_EINGABE:
    // Points entered directly: Koennen 0.5 gives about 640 to 700, and a beginner gets near 400.
    // The overall ranking below uses a tenth of this scale.
    r.WertungDurchg[1] = Runde(400.0 + 600.0 * p.Koennen * z.Gleich(0.8, 1.0), 1);
    break;
  case REGEL_EDV_GESAMTWERTUNG:
    r.WertungDurchg[1] = Runde(40.0 + 60.0 * p.Koennen * z.Gleich(0.8, 1.0), 1);
    break;
  // Other rules leave the record without values, although the caller has already created it.
  default:
    break;
  }
}

bool StehenSichImWeg(const Pilot& a, const Pilot& b) {
  // Two pilots without a team both carry 0 and must not count as team mates.
  if (a.Team != 0 && a.Team == b.Team) return true;
  const TeilnehmerType& x = *a.t;
  const TeilnehmerType& y = *b.t;
  // Any number of pilots can share 2G4; an equal first channel of another kind is a conflict. The
  // second and third channels are not compared.
  if (x.Kanal[1] != u"2G4" && x.Kanal[1] == y.Kanal[1]) return true;
  for (int i = 1; i <= 3; ++i) {
    const NameType& h = x.Helfer[i];
    // Unused helper slots are skipped before a name is compared.
    if (h.NachnameStr.empty()) continue;
    if (TDataTeilnehmerForm::NamenSindGleich(&h, &y.Name)) return true;
    for (int k = 1; k <= 3; ++k)
      if (TDataTeilnehmerForm::NamenSindGleich(&h, &y.Helfer[k])) return true;
  }
  // The loop above covered x's helpers against y and y's helpers; what is left is x himself
  // helping y.
  for (int k = 1; k <= 3; ++k)
    if (!y.Helfer[k].NachnameStr.empty() &&
        TDataTeilnehmerForm::NamenSindGleich(&y.Helfer[k], &x.Name))
      return true;
  return false;
}

// Each preliminary round: pilots in a shuffled order, each into the least
// filled group where nobody shares his team, helper or channel.
void GruppenEinteilen(WettbewerbType& w, std::vector<Pilot>& piloten, Zufall& z) {
  const int n = static_cast<int>(piloten.size());
  const int gruppen = std::max(1, TDataWettbewerbForm::CalcAnzahlGruppen(n, w.AnzTeilnGruppe));
  // Rounded up, so the groups together hold at least n pilots: 40 pilots in 6 groups give 45 / 6 =
  // 7, room for 42. Hence a group with a free place is found for every pilot, and beste is never
  // -1 when it is used as an index.
  const int groesse = (n + gruppen - 1) / gruppen;
  std::vector<int> reihe(static_cast<std::size_t>(n));
  for (int dg = 1; dg <= w.AnzVorrunden; ++dg) {
    std::iota(reihe.begin(), reihe.end(), 0);
    // Fisher-Yates shuffle: i itself must be in the range drawn, or a pilot could never keep his
    // place.
    for (int i = n - 1; i > 0; --i)
      std::swap(reihe[static_cast<std::size_t>(i)], reihe[static_cast<std::size_t>(z.Ganz(0, i))]);
    std::vector<std::vector<int>> mitglieder(static_cast<std::size_t>(gruppen));
    for (int i : reihe) {
      int beste = -1;
      bool besteFrei = false;
      for (int g = 0; g < gruppen; ++g) {
        const auto& m = mitglieder[static_cast<std::size_t>(g)];
        if (static_cast<int>(m.size()) >= groesse) continue;
        const bool frei = std::none_of(m.begin(), m.end(), [&](int k) {
          return StehenSichImWeg(piloten[static_cast<std::size_t>(i)],
                                 piloten[static_cast<std::size_t>(k)]);
        });
        // A group without conflict beats one with a conflict, whatever their sizes; between equals
        // the smaller wins, and on a tie the lower number stays. With sizes 3 (free), 1 (conflict)
        // and 2 (free) the third group is taken. If all open groups conflict, the smallest is used
        // all the same, so separation is a preference and not a guarantee.
        const bool besser =
            beste < 0 || (frei && !besteFrei) ||
            (frei == besteFrei && m.size() < mitglieder[static_cast<std::size_t>(beste)].size());
        if (besser) {
          beste = g;
          besteFrei = frei;
        }
      }
      auto& m = mitglieder[static_cast<std::size_t>(beste)];
      m.push_back(i);
      TeilnehmerType& t = *piloten[static_cast<std::size_t>(i)].t;
      // Groups and start places count from 1; group 0 means not flying in that round.
      t.Gruppe[dg] = beste + 1;
      t.Startplatz[dg] = static_cast<int>(m.size());
    }
  }
  // Fly-off groups are given by the scoring from the places.
  for (Pilot& p : piloten)
    for (int dg = w.AnzVorrunden + 1; dg <= MAX_DURCHGAENGE; ++dg) {
      p.t->Gruppe[dg] = 0;
      p.t->Startplatz[dg] = 0;
    }
}

// A classic refly group in round 1: one pilot was granted a refly, and
// pilots of other groups fill the group up to four.
void ReflyGruppe(WettbewerbType& w, const std::vector<Pilot>& piloten, Zufall& z) {
  const int dg = 1;
  const int n = static_cast<int>(piloten.size());
  const Pilot& verursacher = piloten[static_cast<std::size_t>(z.Ganz(0, n - 1))];
  std::vector<const Pilot*> gruppe = {&verursacher};
  // The limit on attempts ends the search when too few pilots qualify. With a single group
  // everybody shares the causer's group, and he stays alone.
  for (int versuch = 0; versuch < 4 * n && gruppe.size() < 4; ++versuch) {
    const Pilot& p = piloten[static_cast<std::size_t>(z.Ganz(0, n - 1))];
    // Comparing addresses keeps a pilot from being drawn twice, which works because gruppe points
    // into piloten itself.
    if (p.t->Gruppe[dg] == verursacher.t->Gruppe[dg] ||
        std::find(gruppe.begin(), gruppe.end(), &p) != gruppe.end())
      continue;
    gruppe.push_back(&p);
  }
  for (std::size_t i = 0; i < gruppe.size(); ++i) {
    TeilnehmerType& t = *gruppe[i]->t;
    t.StartplatzRefly[dg] = static_cast<int>(i + 1);
    // Refly order 1 sets this record apart from the regular flight's 0. Creating it here marks the
    // pilot: the value pass later looks for existing records with order 1.
    WertungType* r = TDataWertungForm::GetPtr(w.WertungRootPtr, dg, t.EdvNr, 1, true);
    r->ReflyVerursacher = i == 0;
  }
}

// A catalogue entry named exactly (any edition), else the current edition of
// the class the name is part of, as a registration import chooses it.
int RegelNummer(const u16& Name, int Jahr) {
  // Returns the position in the catalogue counted from 1, so that 0 can mean not found. Jahr
  // matters only when no exact name matches; an empty name skips the exact match.
  const u16 gesucht = L_STR_Upcase(L_STR_Unblank(Name));
  const std::vector<RegelType>& liste = RegelListe();
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (!gesucht.empty() && L_STR_Upcase(L_STR_Unblank(liste[i].Name)) == gesucht)
      return static_cast<int>(i + 1);
  const int aktiv = TLoadRegelForm::ReplaceRuleByNameWahl(Name, Jahr).Nr;
  return aktiv != 0 ? aktiv : TLoadRegelForm::RegelLoadWahl(Name, Jahr).Nr;
}

u16 Zahl(long long n) {
  return Wtb::IntText(n);
}

} // namespace

// Arguments are checked before anything is built, and an unknown rule releases the half-built
// competition on return. *Fehler is written only on failure, so the caller must judge by the
// returned pointer.
std::unique_ptr<WettbewerbType> DemoWettbewerb(const DemoOptionen& o, u16* Fehler) {
  auto fehler = [&](const u16& text) -> std::unique_ptr<WettbewerbType> {
    if (Fehler) *Fehler = text;
    return nullptr;
  };
  if (o.Piloten < 1 || o.Piloten > 5000)
    return fehler(u"Die Zahl der Piloten muss zwischen 1 und 5000 liegen");
  if (o.Vorrunden < 0 || o.Vorrunden > MAX_DURCHGAENGE)
    return fehler(u"Die Zahl der Vorrunden muss zwischen 1 und 30 liegen");
  // 13 teams need 39 of 40 pilots and pass, 14 would need 42. The team loop relies on this: it
  // draws from the pilots still free, and that list must not run empty.
  if (o.Mannschaften < 0 || o.Mannschaften * 3 > o.Piloten)
    return fehler(u"Für so viele Mannschaften zu dreien gibt es zu wenige Piloten");

  Zufall z(o.Seed);
  auto w = TDataWettbewerbForm::WettbewerbNew();
  // Days up to 28 exist in every month, so no check is needed. The date must be set before the
  // rule is looked up, because the year helps to choose the edition.
  w->Datum = DateRec{static_cast<std::uint8_t>(z.Ganz(1, 28)),
                     static_cast<std::uint8_t>(z.Ganz(4, 9)), 2026};

  const int regelNr = RegelNummer(o.RegelName, w->Datum.Year);
  if (regelNr == 0)
    return fehler(u"Die Regel \"" + o.RegelName + u"\" steht nicht im Regelkatalog");
  w->RegelPtr = TDataRegelForm::RegelNew();
  TDataRegelForm::RegelCopy(w->RegelPtr.get(),
                            &RegelListe()[static_cast<std::size_t>(regelNr - 1)]);
  TLoadRegelForm::RegelOptionenUebernehmen(w.get(), w->RegelPtr.get());
  TLoadRegelForm::DatenRegelToWettbewerb(w.get(), w->RegelPtr.get());
  if (o.Vorrunden > 0) {
    // The rule's fly-off rounds and discarded rounds are kept when the preliminary rounds change.
    // From 5 preliminary, 4 counting and 7 in all, a request for 8 gives 8, 7 and 10. The fly-off
    // takes precedence near the maximum, and at least one round counts.
    const int flyOff = w->AnzDurchgaenge - w->AnzVorrunden;
    const int streicher = w->AnzVorrunden - w->AnzGewDurchgaenge;
    w->AnzVorrunden = std::min(o.Vorrunden, MAX_DURCHGAENGE - flyOff);
    w->AnzGewDurchgaenge = std::clamp(w->AnzVorrunden - streicher, 1, w->AnzVorrunden);
    w->AnzDurchgaenge = w->AnzVorrunden + flyOff;
  }
  // Set after the override, so that it follows the final number of preliminary rounds.
  w->StreicherAbDurchg = w->AnzVorrunden;
  if (w->AnzDurchgaenge < 1) w->AnzDurchgaenge = 1;

  const u16 klasse = L_STR_GetStrUntilBlank(w->RegelPtr->Name);
  // Drawn even when a name was given, so that naming the competition does not change the pilots.
  const u16 ort(z.Aus(Orte));
  // Tells class names such as F5J from ordinary words beginning with F: F5J gives "F5J-Wettbewerb
  // Seeburg 2026", other names the club wording.
  const bool fKlasse =
      klasse.size() > 1 && klasse[0] == u'F' && klasse[1] >= u'0' && klasse[1] <= u'9';
  w->Name = !o.Name.empty() ? o.Name
                            : (fKlasse ? klasse + u"-Wettbewerb " : u16(u"Vereinswettbewerb ")) +
                                  ort + u" " + Zahl(w->Datum.Year);
  w->ByNummer = Zahl(w->Datum.Year % 100) + u"-" + Zahl(z.Ganz(1000, 9999));
  w->Organisationsleiter = Person(z);
  w->Wettbewerbsleiter = Person(z);
  w->Wettbewerbsleiter.TitelStr = z.Ja(0.3) ? u"Dr." : u"";
  for (int i = 1; i <= std::clamp(w->AnzPunktrichter, 1, MAX_PUNKTRICHTER); ++i)
    w->PunktRichterName[i] = Person(z);

  // Pilots: EdvNr, start and registration numbers in the order of registration.
  std::vector<Pilot> piloten;
  // Counts the channels handed out. Each is given once, so these pilots never block each other in
  // the grouping; after 30 the remaining pilots keep the default.
  int kanal35 = 0;
  for (int i = 1; i <= o.Piloten; ++i) {
    auto t = TDataTeilnehmerForm::TeilnehmerNew();
    t->EdvNr = i;
    t->StartNr = i;
    t->MeldgNr = i;
    t->Name = Person(z);
    if (z.Ja(0.03)) t->Name.TitelStr = u"Dr.";
    const int land = z.Ganz(0, static_cast<int>(Bundeslaender.size()) - 1);
    // State 3 gets club 6 or 7, so pilots of one club come from one state.
    t->Verein = u16(Vereine[static_cast<std::size_t>((land * 2 + z.Ganz(0, 1)) % Vereine.size())]);
    t->Land.Bundesland = u16(Bundeslaender[static_cast<std::size_t>(land)]);
    t->Land.Nation = z.Ja(0.9) ? u"GER" : z.Ja(0.5) ? u"AUT" : u"NED";
    t->Jugendlich = z.Ja(0.12);
    // Most fly 2.4 GHz; the others have channels of their own in the 35 MHz bands.
    if (z.Ja(0.15) && kanal35 < 30) {
      const int k = kanal35++;
      // k 0 to 19 gives channels 61 to 80, k 20 to 29 gives 182 to 191.
      t->Kanal[1] = Zahl(k < 20 ? 61 + k : 182 + (k - 20));
      t->Kanal[2] = u"2G4";
      t->Kanal[3] = u"";
    }
    if (z.Ja(0.6)) t->Modell[1] = u16(z.Aus(Modelle));
    if (z.Ja(0.3)) t->Modell[2] = u16(z.Aus(Modelle));
    // Listed by number, as a registration list would be.
    TeilnehmerType* letzter = piloten.empty() ? nullptr : piloten.back().t;
    // The list takes ownership and hands back the pointer that Pilot keeps. Inside the braces the
    // insertion comes before the skill is drawn.
    piloten.push_back({w->TeilnehmerRootPtr.insert_after(letzter, std::move(t)), z.Gleich()});
  }
  // Helpers: often a pilot of the same club, sometimes somebody who only helps.
  for (Pilot& p : piloten) {
    if (!z.Ja(0.35)) continue;
    const Pilot& q = piloten[static_cast<std::size_t>(z.Ganz(0, o.Piloten - 1))];
    // A pilot who draws himself gets an invented helper instead. The name is copied, and the
    // grouping later finds the link by comparing names.
    p.t->Helfer[1] = (&q != &p && z.Ja(0.5)) ? q.t->Name : Person(z);
    if (z.Ja(0.2)) p.t->Helfer[2] = Person(z);
  }

  // Teams of three, named after the federal state of their first member.
  std::vector<int> frei(static_cast<std::size_t>(o.Piloten));
  std::iota(frei.begin(), frei.end(), 0);
  MannschaftType* letzteMannschaft = nullptr;
  for (int m = 1; m <= o.Mannschaften; ++m) {
    auto team = std::make_unique<MannschaftType>();
    team->Nr = m;
    for (int k = 1; k <= 3; ++k) {
      const int pos = z.Ganz(0, static_cast<int>(frei.size()) - 1);
      Pilot& p = piloten[static_cast<std::size_t>(frei[static_cast<std::size_t>(pos)])];
      // Removing the index keeps a pilot from joining two teams.
      frei.erase(frei.begin() + pos);
      p.Team = m;
      team->TeilnehmerEdvNr[k] = p.t->EdvNr;
      if (k == 1) {
        // The search succeeds because every pilot's state was taken from this same list. A first
        // member from HE in team 3 gives "Team Hessen 3"; the number keeps names apart when a
        // state occurs twice.
        const auto land =
            std::find(Bundeslaender.begin(), Bundeslaender.end(), sv(p.t->Land.Bundesland));
        team->Name = u"Team " +
                     u16(Landesnamen[static_cast<std::size_t>(land - Bundeslaender.begin())]) +
                     u" " + Zahl(m);
      }
    }
    letzteMannschaft = w->MannschaftRootPtr.insert_after(letzteMannschaft, std::move(team));
  }
  if (o.Mannschaften > 0) w->TeamwertungStatus = 4;

  GruppenEinteilen(*w, piloten, z);
  // Needs the groups of round 1, since the fill-up pilots come from other groups.
  if (o.Refly) ReflyGruppe(*w, piloten, z);

  if (o.Wertungen) {
    auto fliegen = [&](int von, int bis) {
      for (int dg = von; dg <= bis; ++dg)
        for (const Pilot& p : piloten) {
          // In fly-off rounds this skips everybody the scoring did not put into a group.
          if (p.t->Gruppe[dg] <= 0) continue;
          WertungType* r = TDataWertungForm::GetPtr(w->WertungRootPtr, dg, p.t->EdvNr, 0, true);
          Fluggen(*w, dg, p, *r, z);
        }
    };
    fliegen(1, w->AnzVorrunden);
    // Asks for refly records without creating them, so only the pilots chosen by ReflyGruppe get a
    // second flight.
    if (o.Refly)
      for (const Pilot& p : piloten)
        if (WertungType* r = TDataWertungForm::GetPtr(w->WertungRootPtr, 1, p.t->EdvNr, 1, false))
          Fluggen(*w, 1, p, *r, z);
    // The preliminary places decide who flies in the fly-off: the scoring
    // puts the finalists into the fly-off groups.
    w->CalcWertung = true;
    TCalcWertungForm::CalcWertung(w.get());
    // Must follow the scoring: before it all fly-off groups are 0 and no flight would be entered.
    // A rule without fly-off makes this an empty range.
    fliegen(w->AnzVorrunden + 1, w->AnzDurchgaenge);
    w->DurchgangNr = w->AnzDurchgaenge;
    // The file's result section shows the final classification.
    w->CalcWertung = true;
    TCalcWertungForm::CalcWertung(w.get());
  }
  TWettbewerbStatusForm::CheckWettbewerbsStatus(w.get());
  if (o.Wertungen) TWettbewerbStatusForm::SetWettbewerbsStatus(w.get(), 70, true);
  // Set again for the caller, since the competition may have been returned without any scoring.
  w->CalcWertung = true;
  return w;
}
