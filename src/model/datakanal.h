#pragma once

// Channels of the pilots: how a channel is written, which band it belongs to,
// how often each channel is used, and which pilots get in each other's way in
// a round (same channel, team, club or helper in one group, same channel in a
// neighbouring group).

#include <memory>
#include <string_view>

#include "foundation/l_str.h"
#include "model/kanaltypen.h"
#include "model/liste.h"
#include "model/teilnehmer.h"

struct WettbewerbType;

// The two 35 MHz bands by channel number.
inline constexpr int MIN_35MHZ_A = 61;
inline constexpr int MAX_35MHZ_A = 80;
inline constexpr int MIN_35MHZ_B = 182;
inline constexpr int MAX_35MHZ_B = 191;
// Most columns the chart of the special channels shows.
inline constexpr int MAX_KANAELE_PRO_BAND = 25;

// Band selector: 1 A band, 2 B band, anything else the special channels.
inline constexpr int BAND_SONDER = 0;
inline constexpr int BAND_35MHZ_A = 1;
inline constexpr int BAND_35MHZ_B = 2;

// Captions of the bands, indexed by the band selector 0..2.
inline constexpr Feld<std::u16string_view, 0, 2> KanalNameStr{u"Sonderkanäle", u"35 MHz A-Band",
                                                              u"35 MHz B-Band"};

// How every spelling of 2.4 GHz is stored.
inline constexpr std::u16string_view KANAL_2G4 = u"2G4";

namespace TDataKanalForm {

// "2G4" for any text that spells 2.4 GHz ("2,4GHz", "g24", "2-4", ...), else
// the text exactly as given (no trimming, no case change).
u16 Format24GHzKanalStr(const u16& KanalStr);
// The channel in use: Kanal[KanalAktiv] for 2 and 3, Kanal[1] otherwise;
// empty for no participant.
u16 GetKanalTeilnehmer(const TeilnehmerType* TeilnehmerPtr);
// A channel is given unless it is blank or "0".
bool IsKanalValid(const u16& KanalStr);

// Channel usage list: one node per distinct active channel (trimmed) of the
// named participants, newest first; every 2.4 GHz pilot gets a node of his own.
void InitKanalListe(WettbewerbType* WettbewerbPtr);
void ClearKanalListe(WettbewerbType* WettbewerbPtr);
int CountKanalListe(const WettbewerbType* WettbewerbPtr);

// Occupancy list: one node per used channel, most used first; among equal use
// the channel inserted last comes first. It points into the usage list and
// must be rebuilt whenever that is.
void KanalBelegungToHeap(WettbewerbType* WettbewerbPtr);
void KanalBelegungFromHeap(WettbewerbType* WettbewerbPtr);
// Puts the node in front of the first node whose channel is used at most as
// often; hands back where it went (absent without competition or node).
BelegungType* SortEinBelegung(WettbewerbType* WettbewerbPtr, std::unique_ptr<BelegungType> Neu);
// Use of the most used channel; 0 when there is no occupancy list.
int GetKanaeleMax(const WettbewerbType* WettbewerbPtr);

// Band membership as the channel statistics count it. The A and B bands take
// the plain channel numbers; the special channels are the channels in the
// usage list that are in neither band and are not 2.4 GHz.
bool IstKanalInBand(const WettbewerbType* WettbewerbPtr, int BandInfo, const u16& KanalStr);
// Columns of a band's chart: 20 (A) or 10 (B) when the band is used at all,
// else the number of special channels; never more than MAX_KANAELE_PRO_BAND.
int GetKanalAnzeigeMenge(const WettbewerbType* WettbewerbPtr, int BandInfo);

// Rebuilds the conflict records of every round slot from the participants'
// group numbers; answers how many records were made. Records are ordered by
// round, then by participant list order.
int CheckDoppelBelegung(WettbewerbType* WettbewerbPtr);
DoppelBelegungType* GetDoppelBelegung(const WettbewerbType* WettbewerbPtr,
                                      const TeilnehmerType* TeilnehmerPtr, int DurchgangNr);
void FreeDoppelBelegung(WettbewerbType* WettbewerbPtr);
int CountDoppelBelegung(const WettbewerbType* WettbewerbPtr);

} // namespace TDataKanalForm
