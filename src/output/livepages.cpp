/*
 * Turns one state of the competition into finished HTML pages plus a small JSON answer, stored by
 * path. Class Bau does the work: Alles first runs Sammeln, which indexes scores, start slots,
 * dropped results, names and links, then Aktuell, which looks for the round and group to fly next.
 * The page builders only read these indexes, so both steps must come before them. Seite wraps a
 * body in the common frame, and Ablegen stores it with its entity tag. The script in each page
 * polls /stand and compares the version there with the one built into the page.
 */
#include "output/livepages.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/codec.h"
#include "foundation/l_calend.h"
#include "foundation/platform.h"
#include "model/datadef.h"
#include "model/datakanal.h"
#include "model/datamannschaft.h"
#include "model/datawettbewerb.h"
#include "model/durchgangstatus.h"
#include "model/regel.h"
#include "model/wettbewerb.h"
#include "scoring/calcwertung.h"

// Copies the path into a string for the lookup. The pointer handed out refers into the map, so it
// is good only while this LiveSeiten exists.
const LiveAntwort* LiveSeiten::Finde(std::string_view Pfad) const {
  const auto it = Seiten.find(std::string(Pfad));
  return it == Seiten.end() ? nullptr : &it->second;
}

// Works on the UTF-8 bytes. The characters replaced here are plain ASCII and never occur inside a
// multi-byte sequence, so umlauts pass through untouched. Both quote characters are replaced too,
// which lets the result stand in an attribute: A&B "Nord" becomes A&amp;B &quot;Nord&quot;. Run it
// once per text, since a second pass would turn &amp; into &amp;amp;.
std::string LiveHtml(std::u16string_view Text) {
  const std::string roh = U16ToUtf8(Text);
  std::string r;
  r.reserve(roh.size() + 8);
  for (const char c : roh) {
    switch (c) {
    case '&':
      r += "&amp;";
      break;
    case '<':
      r += "&lt;";
      break;
    case '>':
      r += "&gt;";
      break;
    case '"':
      r += "&quot;";
      break;
    case '\'':
      r += "&#39;";
      break;
    default:
      // Control characters have no business on a page; a stray one from a
      // file would only confuse the browser.
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
        r += ' ';
      else
        r += c;
    }
  }
  return r;
}

namespace {

std::string Zahl(long long n) {
  return std::to_string(n);
}

// Points as the printed lists show them: at most two decimals, with the
// decimal comma a German reader expects.
std::string Punkte(double Wert) {
  // The number is formatted with a point first and only then gets its comma, so 987.65 is shown as
  // 987,65. The result is for display and not for reading back as a number.
  std::string s = U16ToUtf8(L_STR_DoubleToStr(Wert, 1, 20, 0, 2));
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// A place from the fly-off takes precedence over the preliminary one, and 0 stands for no place.
// With PlatzNr 4 and PlatzNrFlyOff 2 the pages show 2; with both at 0 the callers print no number.
int Platz(const TeilnehmerType& T) {
  return T.PlatzNrFlyOff != 0 ? T.PlatzNrFlyOff : T.PlatzNr;
}

// The total as the result list prints it: preliminary points, and the
// fly-off points after a "+" where the pilot flew the fly-off.
std::string Gesamt(const WettbewerbType& W, const TeilnehmerType& T) {
  // The separator " + " with its blanks matters beyond looks: Ergebnis searches for exactly this
  // text to put the second part on a line of its own.
  std::string s = Punkte(T.Punkte);
  // The small threshold keeps a rounding remnant from showing as fly-off points. The youth points
  // are looked at only if this value is not above it, and only if at least two rounds remain
  // besides the preliminary and senior ones: 10 rounds less 6 less 2 leaves 2, so they may appear;
  // 9 rounds leave 1, so they do not.
  if (T.PunkteEndrunde > 0.001)
    s += " + " + Punkte(T.PunkteEndrunde);
  else if (W.AnzDurchgaenge - W.AnzVorrunden - W.AnzSeniorenFlyOff >= 2 &&
           T.PunkteEndrundeJugend > 0.001)
    s += " + " + Punkte(T.PunkteEndrundeJugend);
  return s;
}

std::string Kanal(const TeilnehmerType& T) {
  const int aktiv = T.KanalAktiv >= 1 && T.KanalAktiv <= 3 ? T.KanalAktiv : 1;
  const u16& k = T.Kanal[aktiv];
  return k == KANAL_2G4 ? std::string("2,4GHz") : LiveHtml(k);
}

// The name comes back already escaped, so the pages can insert it as it is.
std::string Bezeichner(const WettbewerbType& W, int Runde) {
  return LiveHtml(TDataWettbewerbForm::GetDurchgangBezeichner(&W, Runde, false, true));
}

// A 64-bit hash of the body, eight bytes at a time: the tag changes when the
// bytes do (it names a version, it guards nothing).
std::string Tag(const std::string& Inhalt) {
  // The length goes into the starting value because the last bytes are padded with zeros below.
  // Without it, a body and the same body with a zero byte added could get the same tag.
  std::uint64_t h = 1469598103934665603ULL ^ Inhalt.size();
  const char* p = Inhalt.data();
  std::size_t n = Inhalt.size();
  auto mischen = [&h](std::uint64_t k) {
    k *= 0x87c37b91114253d5ULL;
    k = (k << 31) | (k >> 33);
    h ^= k * 0x4cf5ad432745937fULL;
    h = ((h << 27) | (h >> 37)) * 5 + 0x52dce729;
  };
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t k;
    // Copying the bytes avoids reading a 64-bit number from an address that may not be aligned for
    // it.
    std::memcpy(&k, p, 8);
    mischen(k);
  }
  // Takes the 0 to 7 bytes left over, with the upper part staying zero. A body of 20 bytes gives
  // two full blocks and a rest of 4.
  std::uint64_t rest = 0;
  std::memcpy(&rest, p, n);
  mischen(rest);
  // Spreads the last changes over the whole number, so that a difference in a few bits reaches all
  // the digits written below.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  static const char* hex = "0123456789abcdef";
  // The quotation marks belong to the tag, since HTTP demands them around an ETag value. Between
  // them stand 16 hex digits, highest first, from shift 60 down to 0.
  std::string t = "\"";
  for (int i = 60; i >= 0; i -= 4)
    t += hex[(h >> i) & 0xF];
  return t + "\"";
}

// The class names are shared with the page builders: z for right-aligned numbers, n for text that
// must not wrap, k for small side notes, st for dropped results, nx for the next group and the
// team heading rows. Renaming one here means renaming it there.
const char* const STIL =
    "*{box-sizing:border-box}"
    "body{margin:0;font:16px/1.35 system-ui,sans-serif;"
    "color:#111;background:#fff;overflow-wrap:anywhere}"
    "header{background:#0b4f8a;color:#fff;padding:.6em .8em}"
    "header a{color:#fff;text-decoration:none;font-weight:600}"
    "nav{display:flex;flex-wrap:wrap;gap:.2em .9em;padding:.5em .8em;background:#e8eef5}"
    "nav a{color:#0b4f8a}"
    "main{padding:.4em .6em 1em}"
    "h1{font-size:1.3em;margin:.4em 0}h2{font-size:1.1em;margin:1em 0 .3em}"
    "h3{font-size:1em;margin:.8em 0 .2em}"
    "table{width:100%;border-collapse:collapse}"
    "th,td{padding:.35em .3em;border-bottom:1px solid #ddd;vertical-align:top;text-align:left}"
    "th{position:sticky;top:0;background:#f4f4f4;font-size:.85em}"
    ".z{text-align:right;white-space:nowrap}.n,th{white-space:nowrap}"
    ".k{font-size:.85em;color:#555}"
    ".st{text-decoration:line-through;color:#777}"
    "tr.nx td{background:#fff6d5}"
    ".gross{font-size:1.4em;font-weight:700}"
    "tr[data-href]{cursor:pointer}"
    "a{color:#0b4f8a}"
    "summary{cursor:pointer;font-weight:600;padding:.4em 0}"
    "footer{padding:.6em .8em;color:#555;font-size:.85em}";

// Asks for the state every ten seconds and reloads once it moved on, so a
// phone left open or a screen in the club house stays current.
std::string Skript(std::uint64_t Version) {
  // The version is written as a bare number because the script compares it with !== against the
  // number from /stand; a quoted one would never be equal and the page would reload at each poll.
  // A failed request is ignored and tried again ten seconds later. The click handler makes a whole
  // row with data-href a link, but leaves clicks on a real link to the browser.
  return "<script>(function(){var v=" + Zahl(static_cast<long long>(Version)) +
         ";setInterval(function(){fetch('/stand',{cache:'no-store'}).then(function(r){return "
         "r.json()}).then(function(s){if(s.version!==v)location.reload()}).catch(function(){})},"
         "10000);document.addEventListener('click',function(e){var "
         "t=e.target.closest('tr[data-href]');if(t&&!e.target.closest('a'))location.href=t."
         "getAttribute('data-href')})})();</script>";
}

// Holds the working state of one build and is used once, through Alles. The texts kept in its maps
// are already HTML, so the builders must not escape them again.
class Bau {
public:
  // The competition is held as a plain pointer, may be null and must outlive the build; only Alles
  // and Seite check for null. The state is copied.
  Bau(WettbewerbType* W, const LiveStand& Stand) : W_(W), stand_(Stand) {}

  std::shared_ptr<const LiveSeiten> Alles();

private:
  // What one pilot achieved in one round. Wertung points into the competition and is set as soon
  // as an entry is made in Sammeln, so readers of fluege_ use it without a null check.
  struct Flug {
    const WertungType* Wertung = nullptr; // the record that counts
    int GruppeNr = 0;
    int Strafpunkte = 0;
    bool Refly = false; // the counting record was flown in a refly
  };
  // Where a pilot stands in the flight order of one round. ReflyOrder is kept so that a regular
  // slot found later can replace a refly slot.
  struct Start {
    int GruppeNr = 0;
    int Platz = 0;
    int ReflyOrder = 0;
  };

  void Sammeln();
  void Aktuell();
  std::string Seite(const std::string& Titel, const std::string& Inhalt) const;
  void Ablegen(const std::string& Pfad, std::string Inhalt, const char* Typ);
  std::string Uebersicht() const;
  std::string Ergebnis() const;
  std::string Startliste() const;
  std::string Pilot(const TeilnehmerType& T) const;
  std::string Team() const;
  std::string GruppeTabelle(const GruppeType& G, bool Naechste) const;
  const std::string& NameLink(const TeilnehmerType& T) const; // linked to his page
  const std::string& NameText(const TeilnehmerType& T) const;
  // The index is not checked. Callers pass 1 to runden_, the range for which Sammeln fills in the
  // names.
  const std::string& Runde(int R) const { return bezeichner_[static_cast<std::size_t>(R)]; }

  WettbewerbType* W_;
  LiveStand stand_;
  std::shared_ptr<LiveSeiten> seiten_ = std::make_shared<LiveSeiten>();
  int runden_ = 0;
  // Puts the pilot number in the upper and the round in the lower 32 bits, so two different pairs
  // never share a key: round 3 of pilot 7 is 7 * 2^32 + 3. The step through an unsigned 32-bit
  // type keeps a negative number from spilling into the other half.
  static std::uint64_t K(int Runde, int EdvNr) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(EdvNr)) << 32) |
           static_cast<std::uint32_t>(Runde);
  }
  std::unordered_map<std::uint64_t, Flug> fluege_;  // K(round, EdvNr)
  std::unordered_map<std::uint64_t, Start> starts_; // K(round, EdvNr), regular slot first
  std::unordered_set<std::uint64_t> mitWert_;       // K(round, EdvNr) with a value entered
  std::unordered_set<std::uint64_t> gestrichen_;    // K(round, EdvNr) of dropped results
  // Holds only pilots whose start number is positive and not shared. Being absent here means
  // having no page of one's own and no link.
  std::unordered_map<const TeilnehmerType*, std::string> pfade_;
  // Texts every list repeats, made once per build.
  std::unordered_map<const TeilnehmerType*, std::string> namen_, links_;
  std::vector<std::string> bezeichner_; // by round
  int aktRunde_ = 0;                    // 0: no flight order yet
  int naechsteGruppe_ = 0;              // 0: every group of it has scores
};

// Fills the indexes in one pass over rounds and groups, one over the score records and one over
// the pilots. The last one needs fluege_ complete, because it ranks each pilot's preliminary
// results.
void Bau::Sammeln() {
  const WettbewerbType& w = *W_;
  runden_ = std::clamp(w.AnzDurchgaenge, 0, MAX_DURCHGAENGE);
  // One element more than the largest round number, so that the round itself is the index and
  // element 0 stays empty.
  bezeichner_.assign(static_cast<std::size_t>(MAX_DURCHGAENGE) + 1, std::string());
  for (int r = 1; r <= runden_; ++r)
    bezeichner_[static_cast<std::size_t>(r)] = Bezeichner(w, r);
  // An estimate of the entries, one per pilot and round with some room. It saves rehashing while
  // the maps grow and does not limit them.
  const std::size_t n = w.TeilnehmerRootPtr.size() * static_cast<std::size_t>(runden_ + 1);
  fluege_.reserve(n);
  starts_.reserve(n);
  mitWert_.reserve(n);

  // The record that counts in a round is the first one the round's groups
  // normalised for him; the penalty stays with his regular flight. This is
  // how the scoring reads them, so the pages cannot disagree with the totals.
  for (const DurchgangType& d : w.DurchgangRootPtr) {
    // Rounds outside 1 to runden_ are left out, as in Aktuell and Startliste, so that no list
    // mentions a round without a name in bezeichner_.
    if (d.Nr < 1 || d.Nr > runden_) continue;
    for (const GruppeType& g : d.GruppeRootPtr) {
      for (const WertungLinkType& l : g.ErgebWertgLinkRootPtr) {
        const WertungType* s = l.WertungPtr;
        if (!s) continue;
        // try_emplace leaves an existing entry alone, which is what makes the first record win.
        // Later records of the same pilot and round can change only the penalty and the refly
        // mark.
        auto [it, neu] = fluege_.try_emplace(K(d.Nr, l.EdvNr));
        Flug& f = it->second;
        if (neu) {
          f.Wertung = s;
          f.GruppeNr = g.GruppeNr;
          f.Strafpunkte = s->Strafpunkte;
          f.Refly = s->ReflyOrder > 0;
        } else if (s->ReflyOrder == 0 && f.Wertung->ReflyOrder > 0) {
          // Reached when the counting record is from a refly and the regular one turns up later:
          // the points stay those of the refly, while the penalty is taken from the regular
          // flight.
          f.Strafpunkte = s->Strafpunkte;
        }
        if (s->ReflyOrder > 0) f.Refly = true;
      }
      for (const TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr) {
        if (!l.TeilnehmerPtr) continue;
        // The first slot found is kept, except that a regular one displaces a refly one. The order
        // in which the groups are stored therefore does not decide whether the regular place is
        // shown.
        auto [it, neu] = starts_.try_emplace(K(d.Nr, l.TeilnehmerPtr->EdvNr));
        if (neu || (it->second.ReflyOrder > 0 && g.ReflyOrder == 0))
          it->second = {g.GruppeNr, l.StartPlatzNr, g.ReflyOrder};
      }
    }
  }
  // Only regular records are entered, because Aktuell asks about regular groups. A value from a
  // refly must not make the regular group look flown.
  for (const WertungType& s : w.WertungRootPtr)
    if (s.ReflyOrder == 0 && TDurchgangStatusForm::EnthaeltWert(s))
      mitWert_.insert(K(s.DurchgangNr, s.EdvNr));

  // Which preliminary results are dropped: the scoring's order (scores that
  // may not be dropped first, then the better ones, ties by round) keeps the
  // first so many.
  const int vorrunden = std::clamp(w.AnzVorrunden, 0, runden_);
  // Can be no more than the preliminary rounds that exist. With 6 rounds and 5 that count, one
  // result of a pilot who flew them all is dropped.
  const int gewertet = std::min(TCalcWertungForm::CalcAnzahlTempGewerteteVorrunden(W_), vorrunden);
  // Counts how often each start number is used. A number given twice would lead two pilots to the
  // same path, so neither gets a page.
  std::map<int, int> startnummern;
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr)
    if (t.EdvNr > 0 && t.StartNr > 0) ++startnummern[t.StartNr];
  for (const TeilnehmerType& t : w.TeilnehmerRootPtr) {
    if (t.EdvNr <= 0) continue;
    if (t.StartNr > 0 && startnummern[t.StartNr] == 1) pfade_[&t] = "/pilot/" + Zahl(t.StartNr);
    // The maps use the pilot's address as key, so the pilot list must not change during a build,
    // and links in other lists must point to these same objects to find their text.
    std::string& name = namen_[&t];
    name = LiveHtml(TDataDefForm::CnvNameTypToNameStr(&t.Name, true));
    const auto pfad = pfade_.find(&t);
    links_[&t] = pfad == pfade_.end() ? name : "<a href=\"" + pfad->second + "\">" + name + "</a>";
    std::vector<std::pair<int, const WertungType*>> eigene;
    for (int r = 1; r <= vorrunden; ++r) {
      const auto it = fluege_.find(K(r, t.EdvNr));
      // The entry was filed under the number in the group's link; the record itself must carry the
      // same number before it is ranked as this pilot's result.
      if (it != fluege_.end() && it->second.Wertung->EdvNr == t.EdvNr)
        eigene.push_back({r, it->second.Wertung});
    }
    // The sort is stable and the list was filled by round, so of two equal results the later round
    // ends up behind and is dropped first.
    std::stable_sort(eigene.begin(), eigene.end(), [](const auto& a, const auto& b) {
      if (a.second->KannStreicherSein != b.second->KannStreicherSein)
        return !a.second->KannStreicherSein;
      return a.second->ErgebnisPunkte > b.second->ErgebnisPunkte;
    });
    // Whatever stands behind the first results that count is dropped. With 5 counting and 6 flown,
    // index 5 is marked; with only 4 flown, nothing is. A negative count is raised to 0 first, as
    // the cast would turn it into a huge index.
    for (std::size_t i = static_cast<std::size_t>(std::max(gewertet, 0)); i < eigene.size(); ++i)
      gestrichen_.insert(K(eigene[i].first, t.EdvNr));
  }
}

// The round being flown: the first one with a normal group none of whose
// pilots has a value entered yet; that group is the next one.
void Bau::Aktuell() {
  // Works on a sorted list of pointers, since the rounds need not be stored by number and the
  // competition itself is not to be rearranged.
  std::vector<const DurchgangType*> runden;
  for (const DurchgangType& d : W_->DurchgangRootPtr)
    if (d.Nr >= 1 && d.Nr <= runden_) runden.push_back(&d);
  std::stable_sort(runden.begin(), runden.end(),
                   [](const auto* a, const auto* b) { return a->Nr < b->Nr; });
  for (const DurchgangType* d : runden)
    for (const GruppeType& g : d->GruppeRootPtr) {
      // Refly groups and groups without starters say nothing about how far the round has come.
      // Without the second test, an empty group would pass for one not yet flown and stop the
      // search.
      if (g.ReflyOrder != 0 || g.StartTeilnLinkRootPtr.empty()) continue;
      aktRunde_ = d->Nr; // the last round with groups once every one is flown
      bool geflogen = false;
      // One value is enough to count the group as flown. If group 1 has a score for a single pilot
      // and group 2 has none, group 2 is the next one.
      for (const TeilnehmerLinkType& l : g.StartTeilnLinkRootPtr)
        if (l.TeilnehmerPtr && mitWert_.count(K(d->Nr, l.TeilnehmerPtr->EdvNr))) geflogen = true;
      if (!geflogen) {
        // Returning here keeps both fields at the first open group. If the loops run through,
        // naechsteGruppe_ stays 0 and aktRunde_ is the last round with a regular group.
        naechsteGruppe_ = g.GruppeNr;
        return;
      }
    }
}

// Returns a reference into the map, or to a static empty string for a pilot without an entry, so
// the reference does not dangle in either case.
const std::string& Bau::NameLink(const TeilnehmerType& T) const {
  static const std::string leer;
  const auto it = links_.find(&T);
  return it == links_.end() ? leer : it->second;
}

const std::string& Bau::NameText(const TeilnehmerType& T) const {
  static const std::string leer;
  const auto it = namen_.find(&T);
  return it == namen_.end() ? leer : it->second;
}

// Expects title and content as finished HTML and inserts both unchanged. Callers pass fixed words
// or text from NameText as the title. An empty title leaves just the competition's name.
std::string Bau::Seite(const std::string& Titel, const std::string& Inhalt) const {
  const std::string wett = W_ ? LiveHtml(W_->Name) : std::string("Aviscor");
  std::string s;
  s.reserve(Inhalt.size() + 3000);
  s += "<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\">"
       "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
       "<title>";
  s += Titel.empty() ? wett : Titel + " – " + wett;
  s += "</title><style>";
  s += STIL;
  s += "</style></head><body><header><a href=\"/\">";
  s += wett.empty() ? std::string("Wettbewerb") : wett;
  s += "</a></header><nav><a href=\"/\">Übersicht</a><a href=\"/ergebnis\">Ergebnis</a>"
       "<a href=\"/startliste\">Startliste</a>";
  // The link depends on the same condition under which Alles builds /team, here as in Uebersicht.
  // Changing one of them alone would give a link that leads nowhere, or a page no link leads to.
  if (W_ && !W_->MannschaftRootPtr.empty()) s += "<a href=\"/team\">Team</a>";
  s += "</nav><main>";
  s += Inhalt;
  s += "</main><footer>Stand: ";
  s += LiveHtml(stand_.Zeit);
  s += " · aktualisiert sich selbst</footer>";
  s += Skript(stand_.Version);
  s += "</body></html>";
  return s;
}

void Bau::Ablegen(const std::string& Pfad, std::string Inhalt, const char* Typ) {
  LiveAntwort a;
  a.Typ = Typ;
  // The tag must be made before the body is moved out on the next line. Since pages and /stand
  // carry version and time in their bytes, a new state changes their tags even if the results
  // stayed the same.
  a.ETag = Tag(Inhalt);
  a.Inhalt = std::move(Inhalt);
  seiten_->Seiten[Pfad] = std::move(a);
}

std::string Bau::Uebersicht() const {
  const WettbewerbType& w = *W_;
  std::string s =
      "<h1>" + LiveHtml(w.Name) + "</h1><p>" + LiveHtml(L_CALEND_GetDateString(&w.Datum));
  if (w.RegelPtr) s += " · " + LiveHtml(w.RegelPtr->Name);
  s += "</p><p class=\"gross\">";
  // Depends on Aktuell: 0 for the round means there is no regular group with starters, 0 for the
  // group means they have all been flown. The round is tested first because Runde has no name for
  // 0.
  if (aktRunde_ == 0)
    s += "Noch keine Flugreihenfolge";
  else if (naechsteGruppe_ == 0)
    s += Runde(aktRunde_) + ", alle Gruppen geflogen";
  else
    s += Runde(aktRunde_) + ", nächste Gruppe " + Zahl(naechsteGruppe_);
  s += "</p><ul><li><a href=\"/ergebnis\">Ergebnisliste</a></li>"
       "<li><a href=\"/startliste\">Startliste</a></li>";
  if (!w.MannschaftRootPtr.empty()) s += "<li><a href=\"/team\">Teamwertung</a></li>";
  s += "</ul><p class=\"k\">Eigene Seite: in der Ergebnisliste auf den Namen tippen.</p>";
  return s;
}

std::string Bau::Ergebnis() const {
  const WettbewerbType& w = *W_;
  std::string s = "<h1>Ergebnisliste</h1><table><thead><tr><th class=\"z\">Platz</th>"
                  "<th>Name / Verein</th><th class=\"z\">Gesamt</th></tr></thead><tbody>";
  // The order is taken from the competition's ranking list and not sorted again here.
  for (const TeilnehmerLinkType& l : w.TeilnehmerPlatzRootPtr) {
    const TeilnehmerType* t = l.TeilnehmerPtr;
    // Sammeln makes no name and no link for numbers of 0 or below, so such a row would stand there
    // without a name.
    if (!t || t->EdvNr <= 0) continue;
    const auto pfad = pfade_.find(t);
    // The attribute is what the click handler in Skript looks for. The path needs no escaping,
    // being a fixed word and a number.
    s += pfad == pfade_.end() ? "<tr>" : "<tr data-href=\"" + pfad->second + "\">";
    const int p = Platz(*t);
    s += "<td class=\"z\">" + (p > 0 ? Zahl(p) + "." : std::string()) + "</td><td>" + NameLink(*t);
    if (t->Jugendlich) s += " <span class=\"k\">(J)</span>";
    // The fly-off points go under the total, so the column stays narrow.
    std::string gesamt = Gesamt(w, *t);
    // Splits the text made by Gesamt: "2987,5 + 1000" becomes "2987,5" with "+ 1000" beneath it.
    // Skipping one character drops the blank but keeps the plus sign.
    if (const auto plus = gesamt.find(" + "); plus != std::string::npos)
      gesamt = gesamt.substr(0, plus) + "<div class=\"k\">" + gesamt.substr(plus + 1) + "</div>";
    s += "<div class=\"k\">" + LiveHtml(t->Verein) + "</div></td><td class=\"z\">" + gesamt +
         "</td></tr>";
  }
  s += "</tbody></table>";
  return s;
}

// Naechste changes both the heading and the row colour. Start place and start number are left
// blank when they are not above 0.
std::string Bau::GruppeTabelle(const GruppeType& G, bool Naechste) const {
  std::string s;
  s += "<h3>";
  s += G.ReflyOrder > 0 ? "Refly-Gruppe " + Zahl(G.GruppeNr) : "Gruppe " + Zahl(G.GruppeNr);
  if (Naechste) s += " – nächste Gruppe";
  s += "</h3><table><thead><tr><th class=\"z\">Platz</th><th class=\"z\">Nr</th>"
       "<th>Name</th><th>Kanal</th></tr></thead><tbody>";
  for (const TeilnehmerLinkType& l : G.StartTeilnLinkRootPtr) {
    const TeilnehmerType* t = l.TeilnehmerPtr;
    if (!t || t->EdvNr <= 0) continue;
    s += Naechste ? "<tr class=\"nx\">" : "<tr>";
    s += "<td class=\"z\">" + (l.StartPlatzNr > 0 ? Zahl(l.StartPlatzNr) : std::string()) +
         "</td><td class=\"z\">" + (t->StartNr > 0 ? Zahl(t->StartNr) : std::string()) +
         "</td><td>" + NameLink(*t) + "</td><td class=\"n\">" + Kanal(*t) + "</td></tr>";
  }
  s += "</tbody></table>";
  return s;
}

std::string Bau::Startliste() const {
  const WettbewerbType& w = *W_;
  std::vector<const DurchgangType*> runden;
  for (const DurchgangType& d : w.DurchgangRootPtr) {
    if (d.Nr < 1 || d.Nr > runden_) continue;
    bool belegt = false;
    for (const GruppeType& g : d.GruppeRootPtr)
      if (!g.StartTeilnLinkRootPtr.empty()) belegt = true;
    // A round gets its section only if at least one of its groups has starters.
    if (belegt) runden.push_back(&d);
  }
  // Sorting must come before the partition, which keeps the order within both parts. With rounds 1
  // to 4 and round 3 being flown, the page shows 3, 1, 2, 4.
  std::stable_sort(runden.begin(), runden.end(),
                   [](const auto* a, const auto* b) { return a->Nr < b->Nr; });
  // The round being flown first, the others after it in their order.
  std::stable_partition(runden.begin(), runden.end(),
                        [this](const DurchgangType* d) { return d->Nr == aktRunde_; });
  std::string s = "<h1>Startliste</h1>";
  if (runden.empty()) s += "<p>Noch keine Flugreihenfolge.</p>";
  for (const DurchgangType* d : runden) {
    const bool aktuell = d->Nr == aktRunde_;
    // The current round stands open in a section, the others are folded into details elements. The
    // closing tag further down is chosen by the same flag, so the two must stay in step.
    s += aktuell ? "<section><h2>" : "<details><summary>";
    s += Runde(d->Nr);
    s += aktuell ? "</h2>" : "</summary>";
    // Regular groups are written in this first pass and refly groups are only noted, so that they
    // follow under their own heading wherever they are stored.
    bool refly = false;
    for (const GruppeType& g : d->GruppeRootPtr)
      if (g.ReflyOrder == 0)
        s += GruppeTabelle(g, aktuell && g.GruppeNr == naechsteGruppe_);
      else
        refly = true;
    if (refly) {
      s += "<h3>Refly</h3>";
      for (const GruppeType& g : d->GruppeRootPtr)
        if (g.ReflyOrder > 0) s += GruppeTabelle(g, false);
    }
    s += aktuell ? "</section>" : "</details>";
  }
  return s;
}

// Joins the two indexes of Sammeln by round: starts_ gives the place in the flight order, fluege_
// the result. A round may be in just one of them, for instance drawn but not yet scored.
std::string Bau::Pilot(const TeilnehmerType& T) const {
  const WettbewerbType& w = *W_;
  const int p = Platz(T);
  std::string s = "<h1>" + NameText(T) + "</h1><p>" + LiveHtml(T.Verein);
  if (T.StartNr > 0) s += " · Startnummer " + Zahl(T.StartNr);
  if (T.Jugendlich) s += " · Jugend";
  s += "</p><p class=\"gross\">" + (p > 0 ? "Platz " + Zahl(p) : std::string("ohne Platz")) +
       " · " + Gesamt(w, T) + " Punkte</p>";
  s += "<table><thead><tr><th>Durchgang</th><th class=\"z\">Gruppe</th><th class=\"z\">Platz</th>"
       "<th class=\"z\">Punkte</th></tr></thead><tbody>";
  const int edv = T.EdvNr;
  for (int r = 1; r <= runden_; ++r) {
    const auto st = starts_.find(K(r, edv));
    const auto fl = fluege_.find(K(r, edv));
    if (st == starts_.end() && fl == fluege_.end()) continue;
    s += "<tr><td>";
    s += Runde(r);
    s += "</td><td class=\"z\">";
    // One of the two entries exists, as the round would have been skipped above otherwise. The
    // group of the counting record goes first, so after a refly that counts, the refly group is
    // shown.
    const int gruppe = fl != fluege_.end() ? fl->second.GruppeNr : st->second.GruppeNr;
    if (gruppe > 0) s += Zahl(gruppe);
    s += "</td><td class=\"z\">";
    if (st != starts_.end() && st->second.Platz > 0) s += Zahl(st->second.Platz);
    s += "</td><td class=\"z\">";
    if (fl != fluege_.end()) {
      const Flug& f = fl->second;
      const bool weg = gestrichen_.count(K(r, edv)) > 0;
      const std::string wert = Punkte(f.Wertung->ErgebnisPunkte);
      // A dropped result is still shown with its points, struck out, so that the pilot can follow
      // how the total came about.
      s += weg ? "<span class=\"st\">" + wert + "</span><div class=\"k\">gestrichen</div>" : wert;
      if (f.Refly) s += "<div class=\"k\">Refly</div>";
      if (f.Strafpunkte != 0)
        s += "<div class=\"k\">−" + Zahl(f.Strafpunkte) + " Strafpunkte</div>";
    } else if (st != starts_.end() && r == aktRunde_) {
      s += "<span class=\"k\">noch offen</span>";
    }
    s += "</td></tr>";
  }
  s += "</tbody></table>";
  if (T.StreicherPunkte > 0) s += "<p class=\"k\">Streicher: " + Punkte(T.StreicherPunkte) + "</p>";
  return s;
}

std::string Bau::Team() const {
  const WettbewerbType& w = *W_;
  std::string s = "<h1>Teamwertung</h1><table><thead><tr><th class=\"z\">Platz</th>"
                  "<th>Team / Mitglieder</th><th class=\"z\">Punkte</th></tr></thead><tbody>";
  // The heading row is written when the team differs from that of the row before. This relies on
  // the list keeping the members of a team together; a team that came up again later would get its
  // heading a second time.
  const MannschaftType* vorher = nullptr;
  for (const TeilnehmerLinkType& l : w.TeilnehmerTeamRootPtr) {
    const TeilnehmerType* t = l.TeilnehmerPtr;
    if (!t || t->EdvNr <= 0) continue;
    const MannschaftType* team =
        TDataMannschaftForm::GetMannschaftdesTeilnehmers(w.MannschaftRootPtr, t->EdvNr);
    if (!team) continue;
    if (team != vorher)
      s += "<tr class=\"nx\"><td class=\"z\"><b>" +
           (team->Platz > 0 ? Zahl(team->Platz) + "." : std::string()) + "</b></td><td><b>" +
           LiveHtml(team->Name) + "</b></td><td class=\"z\"><b>" + Punkte(team->Punkte) +
           "</b></td></tr>";
    vorher = team;
    s += "<tr><td></td><td>" + NameLink(*t) +
         (t->TeilDerTeamWertung ? " <span class=\"k\">(zählt)</span>" : "") +
         "</td><td class=\"z\">" + Punkte(t->Punkte) + "</td></tr>";
  }
  s += "</tbody></table><p class=\"k\">(zählt): geht in die Teamwertung ein.</p>";
  return s;
}

// With no competition open only the overview and /stand are stored. Sammeln, Aktuell and the page
// builders use the pointer without checking it, so they stay in the other branch.
std::shared_ptr<const LiveSeiten> Bau::Alles() {
  seiten_->Version = stand_.Version;
  const char* html = "text/html; charset=utf-8";
  if (!W_) {
    Ablegen("/", Seite("", "<h1>Kein Wettbewerb geöffnet</h1>"), html);
  } else {
    Sammeln();
    Aktuell();
    Ablegen("/", Seite("", Uebersicht()), html);
    Ablegen("/ergebnis", Seite("Ergebnis", Ergebnis()), html);
    Ablegen("/startliste", Seite("Startliste", Startliste()), html);
    if (!W_->MannschaftRootPtr.empty()) Ablegen("/team", Seite("Team", Team()), html);
    // The map has no particular order, which does not matter because the pages are stored by path.
    for (const auto& [t, pfad] : pfade_)
      Ablegen(pfad, Seite(NameText(*t), Pilot(*t)), html);
  }
  // The time goes into a JSON string, so quotation marks, backslashes and control characters are
  // removed instead of escaped. Umlauts would pass, since only bytes below 0x20 are dropped.
  std::string zeit;
  for (const char c : U16ToUtf8(stand_.Zeit))
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) zeit += c;
  Ablegen("/stand",
          "{\"version\":" + Zahl(static_cast<long long>(stand_.Version)) + ",\"zeit\":\"" + zeit +
              "\"}",
          "application/json");
  return seiten_;
}

} // namespace

std::shared_ptr<const LiveSeiten> LiveSeitenBauen(WettbewerbType* WettbewerbPtr,
                                                  const LiveStand& Stand) {
  // The builder is gone after this line, but the pages live on: they own their strings and hold no
  // pointer into the competition.
  return Bau(WettbewerbPtr, Stand).Alles();
}

// Must follow the same rule as pfade_ in Sammeln, or an address handed out here would lead to no
// page. The pilot is expected to be in the list and so counts himself: exactly 1 means that nobody
// shares his number.
std::string LivePilotPfad(const WettbewerbType& W, const TeilnehmerType& T) {
  if (T.EdvNr <= 0 || T.StartNr <= 0) return {};
  int gleich = 0;
  for (const TeilnehmerType& t : W.TeilnehmerRootPtr)
    if (t.EdvNr > 0 && t.StartNr == T.StartNr) ++gleich;
  return gleich == 1 ? "/pilot/" + Zahl(T.StartNr) : std::string();
}

LiveStand LiveStandJetzt(std::uint64_t Version) {
  const platform::LocalDateTime t = platform::GetClock().Now();
  char text[16];
  // The remainders limit the digits of each part, so the text fits the buffer whatever the clock
  // returns. Five past nine is shown as 09:05:00.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.Hour % 100, t.Minute % 100, t.Second % 100);
  return {Version, Utf8ToU16(text)};
}
