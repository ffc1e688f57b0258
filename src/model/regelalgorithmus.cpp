/*
 * Maps a competition's rule number to its constant, statically stored algorithm descriptor.
 */
#include "model/regelalgorithmus.h"

const RegelAlgorithmus& GetRegelAlgorithmus(const WettbewerbType* Wettbewerb) {
  return GetRegelAlgorithmus(GetRegelEdvNr(Wettbewerb));
}
