#pragma once

// The pages the live results server hands to the pilots' phones: built once
// per recalculation as finished bytes, so that answering a request is a
// lookup and never touches the competition. Every page is one self-contained
// UTF-8 document (inline style, a few lines of script that reload it when the
// state number changes, nothing fetched from elsewhere).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/l_str.h"

struct WettbewerbType;
struct TeilnehmerType;

// One answer: its media type, its body and the entity tag that names exactly
// these bytes.
struct LiveAntwort {
  std::string Typ;
  std::string Inhalt;
  std::string ETag;
};

// All pages of one state of the competition. Never changed once built: the
// serving thread reads it while the program builds the next one.
struct LiveSeiten {
  std::uint64_t Version = 0;
  std::unordered_map<std::string, LiveAntwort> Seiten; // by path, "/ergebnis"
  // Null for a path that is not one of the pages.
  const LiveAntwort* Finde(std::string_view Pfad) const;
};

// What the pages say about their own state: a number that grows with every
// build and the time of day of the last change, as people read it.
struct LiveStand {
  std::uint64_t Version = 0;
  u16 Zeit;
};

// The state numbered Version at the clock's present time of day.
LiveStand LiveStandJetzt(std::uint64_t Version);

// Builds every page from the recalculated competition; the competition is
// only read. A null competition gives the overview that says so, /stand and
// nothing else.
std::shared_ptr<const LiveSeiten> LiveSeitenBauen(WettbewerbType* WettbewerbPtr,
                                                  const LiveStand& Stand);

// The path of a pilot's own page: by his start number, which is what pilots
// know and what stays the same all day. Empty when he has none or shares it
// with another pilot.
std::string LivePilotPfad(const WettbewerbType& W, const TeilnehmerType& T);

// Text as HTML character data or attribute value (UTF-8 in, UTF-8 out).
std::string LiveHtml(std::u16string_view Text);
