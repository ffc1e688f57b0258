/*
 * Builds, improves and rates draws, which put n places into G groups round by round so that pairs
 * meet as evenly as possible. AffineEbene and SymmetrischeAuslosung construct regular draws,
 * Auffuellen adds further rounds, Umbenennen maps participants onto places so that forbidden pairs
 * meet less, and Feinsuche improves a draw by swaps. They share the matrix of meeting counts from
 * Treffen and a cost that grows with the fourth power of a count. Bewerten rates a finished draw
 * and Schranke gives a lower bound on the same scale. Chance comes from the caller's generator,
 * and the longer searches stop by a Budget.
 */
#include "flightorder/startreihenfolgestruktur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>
#include <set>
#include <utility>

namespace StartreihenfolgeStruktur {

namespace {

using Uhr = std::chrono::steady_clock;

// k must be at least 1, since it is the divisor; callers check for empty lists before they draw
// from them.
std::size_t Zahl(std::mt19937_64& z, std::size_t k) {
  return static_cast<std::size_t>(z() % static_cast<std::uint64_t>(k));
}

// The top 53 bits fill a double's mantissa exactly, so the result lies in 0 to just under 1 and 1
// itself cannot occur.
double Gleich(std::mt19937_64& z) {
  return static_cast<double>(z() >> 11) * 0x1.0p-53;
}

// The fourth power makes repeats expensive: two pairs meeting once cost 2 together, one pair
// meeting twice costs 16.
long long Hoch4(long long m) {
  return m * m * m * m;
}

// The finite field of order q as addition and multiplication tables over
// 0..q-1 (base-p digits are the coefficients of a polynomial).
struct Koerper {
  int q = 0;
  // Both tables are flat with q * q entries; the result for a and b stands at a * q + b.
  std::vector<int> plus, mal;
  int Plus(int a, int b) const { return plus[static_cast<std::size_t>(a * q + b)]; }
  int Mal(int a, int b) const { return mal[static_cast<std::size_t>(a * q + b)]; }
  // Finds the c with b + c = a by trying all elements. In a filled table there is exactly one, so
  // the final return is not reached.
  int Minus(int a, int b) const {
    for (int c = 0; c < q; ++c)
      if (Plus(b, c) == a) return c;
    return 0;
  }
};

// Writes q as p^k with its smallest prime factor p and gives up if that fails: for 12, p is 2 and
// k grows to 4, but 16 is not 12. Addition works digit by digit. For multiplication it tries
// reduction polynomials until no product of two non-zero elements is 0.
std::optional<Koerper> Galois(int q) {
  if (q < 2) return std::nullopt;
  int p = 2;
  while (q % p)
    ++p;
  int k = 0;
  for (long long x = 1; x < q; x *= p)
    ++k;
  {
    long long x = 1;
    for (int i = 0; i < k; ++i)
      x *= p;
    if (x != q) return std::nullopt;
  }
  // Least significant digit first, so 5 in base 3 becomes {2, 1}; zahl is the inverse.
  auto ziffern = [&](int a) {
    std::vector<int> d(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i, a /= p)
      d[static_cast<std::size_t>(i)] = a % p;
    return d;
  };
  auto zahl = [&](const std::vector<int>& d) {
    int a = 0;
    for (int i = k - 1; i >= 0; --i)
      a = a * p + d[static_cast<std::size_t>(i)];
    return a;
  };
  Koerper f;
  f.q = q;
  f.plus.resize(static_cast<std::size_t>(q * q));
  f.mal.resize(static_cast<std::size_t>(q * q));
  for (int a = 0; a < q; ++a)
    for (int b = 0; b < q; ++b) {
      // Digits are added modulo p without a carry: for q = 4, 3 + 1 is {1,1} + {1,0} = {0,1}, that
      // is 2.
      std::vector<int> x = ziffern(a), y = ziffern(b);
      for (int i = 0; i < k; ++i)
        x[static_cast<std::size_t>(i)] =
            (x[static_cast<std::size_t>(i)] + y[static_cast<std::size_t>(i)]) % p;
      f.plus[static_cast<std::size_t>(a * q + b)] = zahl(x);
    }
  // Monic polynomials X^k + c(X) until one gives a field (no zero divisors).
  for (int c = 0; c < q; ++c) {
    const std::vector<int> rest = ziffern(c);
    bool koerper = true;
    for (int a = 0; a < q && koerper; ++a)
      for (int b = 0; b < q; ++b) {
        const std::vector<int> x = ziffern(a), y = ziffern(b);
        std::vector<int> prod(static_cast<std::size_t>(2 * k), 0);
        for (int i = 0; i < k; ++i)
          for (int j = 0; j < k; ++j)
            prod[static_cast<std::size_t>(i + j)] +=
                x[static_cast<std::size_t>(i)] * y[static_cast<std::size_t>(j)];
        // Runs from the highest power down, because replacing X^d adds terms of lower powers that
        // may themselves still be k or above. The factor p - rest stands for the minus sign and
        // keeps the coefficients non-negative for the remainder.
        for (int d = 2 * k - 1; d >= k; --d) {
          const int h = prod[static_cast<std::size_t>(d)] % p;
          prod[static_cast<std::size_t>(d)] = 0;
          // X^k = -c(X)
          for (int i = 0; i < k; ++i)
            prod[static_cast<std::size_t>(d - k + i)] +=
                (p - rest[static_cast<std::size_t>(i)]) * h;
        }
        std::vector<int> e(static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i)
          e[static_cast<std::size_t>(i)] = prod[static_cast<std::size_t>(i)] % p;
        const int m = zahl(e);
        // A zero divisor rules this candidate out. The products stored so far do no harm, since
        // the next candidate writes the table from the start.
        if (a && b && !m) {
          koerper = false;
          break;
        }
        f.mal[static_cast<std::size_t>(a * q + b)] = m;
      }
    if (koerper) return f;
  }
  return std::nullopt;
}

// f(c) for the symmetric search: a class pair whose difference d turns up
// c times lets G pairs meet c times.
long long Ausgleich(long long Werte, long long Faecher) {
  // The sum of c^4 when Werte values spread as evenly as possible.
  const long long a = Werte / Faecher, r = Werte % Faecher;
  // 10 values in 4 compartments fall as 2, 2, 3, 3 and cost 2 * 16 + 2 * 81 = 194.
  return (Faecher - r) * Hoch4(a) + r * Hoch4(a + 1);
}

} // namespace

// Cuts out the share from von to bis of steps and time alike. Subtracting two truncated limits
// makes adjoining parts add up: of 10 steps, 0 to 0.25 gets 2 and 0.25 to 1 gets 8. A part keeps
// at least 1 step, because a count of 0 would mean no step limit at all.
Budget Budget::Teil(double von, double bis) const {
  Budget b = *this;
  if (Schritte > 0) {
    const auto s = static_cast<double>(Schritte);
    b.Schritte =
        std::max<long long>(1, static_cast<long long>(s * bis) - static_cast<long long>(s * von));
  }
  if (Zeitlich()) {
    const auto dauer = Ende - Beginn;
    b.Beginn = Beginn + std::chrono::duration_cast<Uhr::duration>(dauer * von);
    b.Ende = Beginn + std::chrono::duration_cast<Uhr::duration>(dauer * bis);
  }
  return b;
}

// The limits are independent and the first one reached ends the search. A step count of 0 or less
// is no limit, and an unset Stopp is not called.
bool Budget::Um(long long Gemacht) const {
  if (Schritte > 0 && Gemacht >= Schritte) return true;
  if (Zeitlich() && Uhr::now() >= Ende) return true;
  return Stopp && Stopp();
}

// The larger groups come first: 10 in 3 groups gives 4, 3, 3. Ausgewogen relies on this descending
// order. With fewer participants than groups the last sizes are 0.
std::vector<int> Gruppengroessen(int n, int G) {
  std::vector<int> g;
  if (G < 1 || n < 0) return g;
  for (int i = 0; i < G; ++i)
    g.push_back(n / G + (i < n % G ? 1 : 0));
  return g;
}

bool Ausgewogen(const Auslosung& A) {
  if (A.G < 1) return false;
  std::vector<int> soll = Gruppengroessen(A.n, A.G);
  for (const auto& r : A.Gruppe) {
    if (static_cast<int>(r.size()) != A.n) return false;
    std::vector<int> ist(static_cast<std::size_t>(A.G), 0);
    for (int g : r) {
      // Checked before the number is used as an index.
      if (g < 0 || g >= A.G) return false;
      ++ist[static_cast<std::size_t>(g)];
    }
    // Which group is the larger one does not matter, so the sizes are sorted in descending order,
    // like those of Gruppengroessen, before they are compared.
    std::sort(ist.rbegin(), ist.rend());
    if (ist != soll) return false;
  }
  return true;
}

// Divides out the smallest prime factor; 8 ends at 1 and is accepted, 12 ends at 3 and is not.
bool IstPrimzahlpotenz(int q) {
  if (q < 2) return false;
  int p = 2;
  while (q % p)
    ++p;
  while (q % p == 0)
    q /= p;
  return q == 1;
}

// Treats places as points (x, y) of a plane over a field of G elements and groups as parallel
// lines, one slope per round. Two places with different x share a line for exactly one slope, and
// places with equal x meet only in the vertical round, so no pair meets twice. There are at most G
// + 1 such rounds, and the result may hold fewer than R.
std::optional<Auslosung> AffineEbene(int n, int G, int R) {
  const int q = G;
  // The limit of 64 is tested before q * q is formed, and the plane must have room for all n
  // places.
  if (R < 1 || q < 2 || q > 64 || !IstPrimzahlpotenz(q) || q * q < n || n < 2 * q)
    return std::nullopt;
  const std::optional<Koerper> f = Galois(q);
  if (!f) return std::nullopt;
  Auslosung a;
  a.n = n;
  a.G = q;
  // Place id = x*q + y; the places left out are the last ones, along the
  // vertical lines of the largest x.
  auto runde = [&](int Steigung) {
    std::vector<int> r(static_cast<std::size_t>(n));
    for (int id = 0; id < n; ++id) {
      const int x = id / q, y = id % q;
      // For q = 3 the places 4 = (1,1) and 8 = (2,2) both get group 0 with slope 1. With slope 2
      // they get groups 2 and 1 and do not meet.
      r[static_cast<std::size_t>(id)] = Steigung < 0 ? x : f->Minus(y, f->Mal(Steigung, x));
    }
    return r;
  };
  for (int m = 0; m < q && static_cast<int>(a.Gruppe.size()) < R; ++m)
    a.Gruppe.push_back(runde(m));
  // In the vertical round each column is a group, so places left out all shorten the last one.
  // Sizes stay within one of each other only if at most one place is missing.
  if (q * q - n <= 1 && static_cast<int>(a.Gruppe.size()) < R) a.Gruppe.push_back(runde(-1));
  if (!Ausgewogen(a)) return std::nullopt;
  return a;
}

// Divides the places into classes of q and searches only over one orbit and one shift per class
// and round, instead of over single places. A class sends one place into each of the q groups of
// its orbit. With n = 12, G = 4 and q = 2 there are 6 classes and 2 orbits, and 3 classes share an
// orbit in a round. The tabu search runs until the target cost or the budget is reached.
std::optional<Auslosung> SymmetrischeAuslosung(int n, int G, int q, int R, bool Klassenrunde,
                                               std::mt19937_64& Zufall, const Budget& B,
                                               long long* Verbraucht) {
  if (G < 2 || q < 2 || R < 1 || G % q != 0 || n % G != 0) return std::nullopt;
  const int k = n / q;       // classes of q places
  const int O = G / q;       // orbits of q groups
  const int jeOrbit = k / O; // classes per orbit and round
  // Places of one class cannot meet in the shifted rounds. The optional class round makes each
  // class a group, which requires as many classes as groups.
  if (k < 2 || jeOrbit < 1 || (Klassenrunde && k != G)) return std::nullopt;
  const int rs = R - (Klassenrunde ? 1 : 0);
  const auto K = static_cast<std::size_t>(k), Q = static_cast<std::size_t>(q);
  auto U = [](int i) { return static_cast<std::size_t>(i); };
  // Class x flies in round r in orbit orb[r][x] with shift t[r][x]. Round 0
  // stays as it starts: relabelling the classes and the places within a
  // class gives every draw that form.
  std::vector<std::vector<int>> t(U(rs), std::vector<int>(K, 0)),
      orb(U(rs), std::vector<int>(K, 0));
  for (int r = 0; r < rs; ++r) {
    std::vector<int> o(K);
    for (int x = 0; x < k; ++x)
      o[U(x)] = x % O;
    // Shuffling a list with equal shares keeps the number of classes per orbit, and with it the
    // group sizes, unchanged.
    if (r > 0) std::shuffle(o.begin(), o.end(), Zufall);
    orb[U(r)] = o;
    for (int x = 0; x < k && r > 0; ++x)
      t[U(r)][U(x)] = static_cast<int>(Zahl(Zufall, Q));
  }
  // zahl[(x*k + z)*q + d]: rounds in which x and z share an orbit and
  // t[r][z] - t[r][x] = d (x < z).
  std::vector<int> zahl(K * K * Q, 0);
  auto fach = [&](int x, int z, int d) -> int& {
    // Counts are kept for x < z only. Swapping the classes negates the difference: with q = 5, 2
    // becomes 3, and the remainder keeps 0 at 0.
    if (x > z) {
      std::swap(x, z);
      d = (q - d) % q;
    }
    return zahl[(U(x) * K + U(z)) * Q + U(d)];
  };
  auto diff = [q](int a, int b) { return ((b - a) % q + q) % q; };
  for (int r = 0; r < rs; ++r)
    for (int x = 0; x < k; ++x)
      for (int z = x + 1; z < k; ++z)
        if (orb[U(r)][U(x)] == orb[U(r)][U(z)]) ++fach(x, z, diff(t[U(r)][U(x)], t[U(r)][U(z)]));
  long long kosten = 0;
  for (int c : zahl)
    kosten += Hoch4(c);
  // Counts the class pairs sharing an orbit over all searched rounds, a number no move changes.
  // With 6 classes, q = 2 and 5 rounds there are 30 such events for 15 * 2 = 30 compartments, so
  // the target is 30, each used once. No arrangement costs less, so the search may end there.
  const long long ereignisse = static_cast<long long>(rs) * O * jeOrbit * (jeOrbit - 1) / 2;
  const long long ziel = Ausgleich(ereignisse, static_cast<long long>(k) * (k - 1) / 2 * q);
  auto auslosung = [&](const std::vector<std::vector<int>>& T,
                       const std::vector<std::vector<int>>& Orb) {
    Auslosung a;
    a.n = n;
    a.G = G;
    if (Klassenrunde) {
      std::vector<int> r(U(n));
      for (int p = 0; p < n; ++p)
        r[U(p)] = p / q;
      a.Gruppe.push_back(std::move(r));
    }
    for (int x = 0; x < rs; ++x) {
      std::vector<int> r(U(n));
      for (int p = 0; p < n; ++p)
        r[U(p)] = Orb[U(x)][U(p / q)] * q + (p % q + T[U(x)][U(p / q)]) % q;
      a.Gruppe.push_back(std::move(r));
    }
    return a;
  };
  // Round 0 is fixed, so with fewer than two searched rounds there is nothing to vary.
  if (rs < 2) return auslosung(t, orb);

  auto c4 = [&](int x, int z, int d, int plus) {
    const long long c = fach(x, z, d);
    return Hoch4(c + plus) - Hoch4(c);
  };
  // New shift v for class x in round r.
  auto verschieben = [&](int r, int x, int v) {
    // The old and the new shift give different differences to each class z, so both changes hit
    // separate counters and can simply be added.
    const auto& T = t[U(r)];
    const auto& Or = orb[U(r)];
    long long d = 0;
    for (int z = 0; z < k; ++z)
      if (z != x && Or[U(z)] == Or[U(x)])
        d += c4(x, z, diff(T[U(x)], T[U(z)]), -1) + c4(x, z, diff(v, T[U(z)]), +1);
    return d;
  };
  // Classes x and y trade orbits in round r.
  auto tauschen = [&](int r, int x, int y) {
    const auto& T = t[U(r)];
    const auto& Or = orb[U(r)];
    const int a = Or[U(x)], b = Or[U(y)];
    long long d = 0;
    for (int z = 0; z < k; ++z) {
      // x and y are in different orbits before and after the trade, so their own pair does not
      // change.
      if (z == x || z == y) continue;
      if (Or[U(z)] == a) {
        d += c4(x, z, diff(T[U(x)], T[U(z)]), -1) + c4(y, z, diff(T[U(y)], T[U(z)]), +1);
      } else if (Or[U(z)] == b) {
        d += c4(y, z, diff(T[U(y)], T[U(z)]), -1) + c4(x, z, diff(T[U(x)], T[U(z)]), +1);
      }
    }
    return d;
  };
  // Reads the current shifts and orbits. A move must therefore call it with -1 before changing
  // them and with +1 afterwards; otherwise the counters no longer match the matrix.
  auto eintragen = [&](int r, int x, int plus) {
    const auto& T = t[U(r)];
    const auto& Or = orb[U(r)];
    for (int z = 0; z < k; ++z)
      if (z != x && Or[U(z)] == Or[U(x)]) fach(x, z, diff(T[U(x)], T[U(z)])) += plus;
  };

  // Holds the iteration up to which a class may not return to a shift, or may not change its orbit
  // in a round.
  std::vector<int> tabuT(U(rs) * K * Q, 0), tabuO(U(rs) * K, 0);
  auto beste = t;
  auto besteOrb = orb;
  long long besteKosten = kosten, laufBeste = kosten;
  int seitBester = 0;
  const long long nachbarn = static_cast<long long>(rs - 1) * k * (q - 1) +
                             (O > 1 ? static_cast<long long>(rs - 1) * k * k / 2 : 0);
  // Charges an iteration by the number of moves it judges and the classes each one touches, so a
  // large field uses up a step budget in fewer iterations.
  const long long aufwand = std::max<long long>(1, nachbarn * std::max(1, jeOrbit) / 16);
  const int freie = (rs - 1) * k;
  int iter = 1;
  for (; besteKosten > ziel && !B.Um(iter * aufwand); ++iter) {
    long long bestD = std::numeric_limits<long long>::max();
    int art = -1, br = -1, bx = -1, bv = -1, gleiche = 0;
    // Among equally good moves the m-th one found replaces the choice with probability 1/m, which
    // gives all of them the same chance. The best move is taken even when it raises the cost; this
    // is how the search leaves a local minimum.
    auto nehmen = [&](long long d, int a, int r, int x, int v) {
      if (d < bestD) {
        bestD = d, art = a, br = r, bx = x, bv = v, gleiche = 1;
      } else if (d == bestD && Zahl(Zufall, U(++gleiche)) == 0) {
        art = a, br = r, bx = x, bv = v;
      }
    };
    for (int r = 1; r < rs; ++r)
      for (int x = 0; x < k; ++x) {
        for (int v = 0; v < q; ++v) {
          if (v == t[U(r)][U(x)]) continue;
          const long long d = verschieben(r, x, v);
          // A blocked move is still allowed if it beats the best cost so far.
          if (tabuT[(U(r) * K + U(x)) * Q + U(v)] > iter && kosten + d >= besteKosten) continue;
          nehmen(d, 0, r, x, v);
        }
        if (O > 1)
          for (int y = x + 1; y < k; ++y) {
            if (orb[U(r)][U(x)] == orb[U(r)][U(y)]) continue;
            const long long d = tauschen(r, x, y);
            if ((tabuO[U(r) * K + U(x)] > iter || tabuO[U(r) * K + U(y)] > iter) &&
                kosten + d >= besteKosten)
              continue;
            nehmen(d, 1, r, x, y);
          }
      }
    // All moves are blocked at the moment; the iteration still counts, so the blocks run out.
    if (art < 0) continue;
    const int tenure =
        iter + 3 + static_cast<int>(Zahl(Zufall, static_cast<std::size_t>(std::max(2, freie / 4))));
    if (art == 0) {
      const int alt = t[U(br)][U(bx)];
      eintragen(br, bx, -1);
      t[U(br)][U(bx)] = bv;
      eintragen(br, bx, +1);
      tabuT[(U(br) * K + U(bx)) * Q + U(alt)] = tenure;
    } else {
      eintragen(br, bx, -1);
      eintragen(br, bv, -1);
      std::swap(orb[U(br)][U(bx)], orb[U(br)][U(bv)]);
      eintragen(br, bx, +1);
      eintragen(br, bv, +1);
      tabuO[U(br) * K + U(bx)] = tabuO[U(br) * K + U(bv)] = tenure;
    }
    kosten += bestD;
    if (kosten < besteKosten) {
      besteKosten = kosten;
      beste = t;
      besteOrb = orb;
    }
    // laufBeste belongs to the run since the last restart and besteKosten to the whole search.
    // Patience is measured against the former, so a new run is not cut short for failing to beat
    // an older record at once.
    if (kosten < laufBeste) {
      laufBeste = kosten;
      seitBester = 0;
    } else if (++seitBester > 10 * freie + 200) {
      // Stuck in a basin: start afresh from a random matrix; the best one
      // stays.
      zahl.assign(zahl.size(), 0);
      // Round 0 keeps its form, as at the beginning.
      for (int r = 1; r < rs; ++r) {
        std::shuffle(orb[U(r)].begin(), orb[U(r)].end(), Zufall);
        for (int x = 0; x < k; ++x)
          t[U(r)][U(x)] = static_cast<int>(Zahl(Zufall, Q));
      }
      for (int r = 0; r < rs; ++r)
        for (int x = 0; x < k; ++x)
          for (int z = x + 1; z < k; ++z)
            if (orb[U(r)][U(x)] == orb[U(r)][U(z)])
              ++fach(x, z, diff(t[U(r)][U(x)], t[U(r)][U(z)]));
      kosten = 0;
      for (int c : zahl)
        kosten += Hoch4(c);
      // The old blocks refer to a matrix that no longer exists.
      std::fill(tabuT.begin(), tabuT.end(), 0);
      std::fill(tabuO.begin(), tabuO.end(), 0);
      laufBeste = kosten;
      seitBester = 0;
    }
  }
  // Adds to the caller's total, so several searches can be summed up; a null pointer is accepted.
  if (Verbraucht) *Verbraucht += iter * aufwand;
  return auslosung(beste, besteOrb);
}

// Fills both halves of an n by n matrix, so a pair counts at [a][b] and at [b][a], and the
// diagonal stays 0. Group numbers serve as indexes and must lie in 0..G-1.
std::vector<int> Treffen(const Auslosung& A) {
  const auto n = static_cast<std::size_t>(A.n);
  std::vector<int> m(n * n, 0);
  for (const auto& r : A.Gruppe) {
    std::vector<std::vector<int>> g(static_cast<std::size_t>(A.G));
    for (std::size_t p = 0; p < n; ++p)
      g[static_cast<std::size_t>(r[p])].push_back(static_cast<int>(p));
    for (const auto& x : g)
      for (int a : x)
        for (int b : x)
          if (a != b) ++m[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)];
  }
  return m;
}

// Adds rounds greedily and leaves existing ones alone: participants come in random order and go to
// the group with room where they add the least cost. Meeting someone new adds 1, meeting someone
// for the second time 16 - 1 = 15, plus the weight of the pair. The sizes sum to n, so there is
// room for every participant.
void Auffuellen(Auslosung& A, int R, std::mt19937_64& Zufall, const std::vector<int>& Gewicht) {
  const auto n = static_cast<std::size_t>(A.n);
  if (A.G < 1) return;
  std::vector<int> m = Treffen(A);
  const std::vector<int> groessen = Gruppengroessen(A.n, A.G);
  while (static_cast<int>(A.Gruppe.size()) < R) {
    std::vector<int> folge(n);
    std::iota(folge.begin(), folge.end(), 0);
    std::shuffle(folge.begin(), folge.end(), Zufall);
    std::vector<std::vector<int>> g(static_cast<std::size_t>(A.G));
    std::vector<int> runde(n, 0);
    for (int p : folge) {
      long long best = std::numeric_limits<long long>::max();
      int wahl = 0, gleiche = 0;
      for (int x = 0; x < A.G; ++x) {
        if (static_cast<int>(g[static_cast<std::size_t>(x)].size()) >=
            groessen[static_cast<std::size_t>(x)])
          continue;
        long long d = 0;
        for (int q : g[static_cast<std::size_t>(x)]) {
          const std::size_t i = static_cast<std::size_t>(p) * n + static_cast<std::size_t>(q);
          const long long c = m[i];
          // A weight matrix that is empty or too short counts as 0 for the missing entries.
          d += Hoch4(c + 1) - Hoch4(c) + (i < Gewicht.size() ? Gewicht[i] : 0);
        }
        if (d < best) {
          best = d, wahl = x, gleiche = 1;
        } else if (d == best && Zahl(Zufall, static_cast<std::size_t>(++gleiche)) == 0) {
          wahl = x;
        }
      }
      // Entered in both halves, so the next round added here already takes these meetings into
      // account.
      for (int q : g[static_cast<std::size_t>(wahl)]) {
        ++m[static_cast<std::size_t>(p) * n + static_cast<std::size_t>(q)];
        ++m[static_cast<std::size_t>(q) * n + static_cast<std::size_t>(p)];
      }
      g[static_cast<std::size_t>(wahl)].push_back(p);
      runde[static_cast<std::size_t>(p)] = wahl;
    }
    A.Gruppe.push_back(std::move(runde));
  }
}

// Returns the place for each participant. It starts from a random mapping and swaps places as long
// as forbidden pairs meet, accepting changes that are no worse so that it can cross plateaus. The
// draw itself stays as it is, so its evenness is unaffected. When the steps run out, some
// forbidden meetings may remain; without forbidden pairs the mapping is the identity.
std::vector<int> Umbenennen(const Auslosung& A, const std::vector<std::pair<int, int>>& Verboten,
                            std::mt19937_64& Zufall, long long Schritte) {
  const auto n = static_cast<std::size_t>(A.n);
  std::vector<int> platz(n);
  std::iota(platz.begin(), platz.end(), 0);
  if (Verboten.empty() || n < 2) return platz;
  std::shuffle(platz.begin(), platz.end(), Zufall);
  const std::vector<int> m = Treffen(A);
  std::vector<std::vector<int>> nachbarn(n);
  for (const auto& [u, v] : Verboten)
    if (u != v && u >= 0 && v >= 0 && static_cast<std::size_t>(u) < n &&
        static_cast<std::size_t>(v) < n) {
      nachbarn[static_cast<std::size_t>(u)].push_back(v);
      nachbarn[static_cast<std::size_t>(v)].push_back(u);
    }
  auto M = [&](int a, int b) {
    return m[static_cast<std::size_t>(platz[static_cast<std::size_t>(a)]) * n +
             static_cast<std::size_t>(platz[static_cast<std::size_t>(b)])];
  };
  long long kosten = 0;
  for (const auto& [u, v] : Verboten)
    kosten += M(u, v);
  for (long long s = 0; s < Schritte && kosten > 0; ++s) {
    const auto& [u0, v0] = Verboten[Zahl(Zufall, Verboten.size())];
    // Only a pair that still meets is worth a swap, but the attempt counts as a step either way.
    if (M(u0, v0) == 0) continue;
    const int u = Zahl(Zufall, 2) ? u0 : v0;
    const int w = static_cast<int>(Zahl(Zufall, n));
    if (w == u) continue;
    // The cost of u's and w's forbidden pairs before and after they swap
    // places.
    auto teil = [&]() {
      long long c = 0;
      for (int y : nachbarn[static_cast<std::size_t>(u)])
        c += M(u, y);
      // The pair of u and w, if forbidden, was already counted in the loop over u's partners.
      for (int y : nachbarn[static_cast<std::size_t>(w)])
        if (y != u) c += M(w, y);
      return c;
    };
    const long long vorher = teil();
    std::swap(platz[static_cast<std::size_t>(u)], platz[static_cast<std::size_t>(w)]);
    const long long nachher = teil();
    if (nachher > vorher)
      std::swap(platz[static_cast<std::size_t>(u)], platz[static_cast<std::size_t>(w)]);
    else
      kosten += nachher - vorher;
  }
  return platz;
}

Feinsuche::Feinsuche(Auslosung A, std::vector<int> Gewicht, const std::vector<int>& Fest,
                     std::vector<bool> Veraenderbar)
    : n_(static_cast<std::size_t>(A.n)), A_(std::move(A)), w_(std::move(Gewicht)),
      veraenderbar_(std::move(Veraenderbar)) {
  // Rounds without an entry count as fixed, and the searches do not touch them.
  veraenderbar_.resize(A_.Gruppe.size(), false);
  m_ = Fest;
  m_.resize(n_ * n_, 0);
  w_.resize(n_ * n_, 0);
  // Fest may be filled in one half only; the larger of the two entries then holds for both halves.
  for (std::size_t a = 0; a < n_; ++a)
    for (std::size_t b = a + 1; b < n_; ++b)
      m_[a * n_ + b] = m_[b * n_ + a] = std::max(m_[a * n_ + b], m_[b * n_ + a]);
  const std::vector<int> t = Treffen(A_);
  for (std::size_t i = 0; i < m_.size(); ++i)
    m_[i] += t[i];
  Uebernehmen();
  // Kosten are summed once per unordered pair. konflikte_ counts the meetings of pairs that carry
  // a weight, and the searches do not let it rise.
  for (std::size_t a = 0; a < n_; ++a)
    for (std::size_t b = a + 1; b < n_; ++b) {
      const int m = m_[a * n_ + b];
      kosten_ += Kosten(static_cast<int>(a), static_cast<int>(b), m);
      if (w_[a * n_ + b] > 0) konflikte_ += m;
    }
  beste_ = kosten_;
  besteKonflikte_ = konflikte_;
  besteA_ = A_;
}

// Rebuilds the member lists from the group numbers. pos_ remembers where a participant stands in
// his list, so a swap can replace him without searching; both must change together with A_.
void Feinsuche::Uebernehmen() {
  glieder_.assign(A_.Gruppe.size(), {});
  pos_.assign(A_.Gruppe.size(), std::vector<int>(n_, 0));
  for (std::size_t r = 0; r < A_.Gruppe.size(); ++r) {
    glieder_[r].assign(static_cast<std::size_t>(A_.G), {});
    for (std::size_t p = 0; p < n_; ++p) {
      auto& g = glieder_[r][static_cast<std::size_t>(A_.Gruppe[r][p])];
      pos_[r][p] = static_cast<int>(g.size());
      g.push_back(static_cast<int>(p));
    }
  }
}

// The matrix holds each pair twice, and so does the divisor. One round of 4 participants in two
// pairs gives 4 / 12, that is 2 of 6 pairs. Fixed meetings from outside the draw are included.
double Feinsuche::MittlereTreffen() const {
  if (n_ < 2) return 0;
  long long s = 0;
  for (int m : m_)
    s += m;
  return static_cast<double>(s) / static_cast<double>(n_ * (n_ - 1));
}

void Feinsuche::ZumBesten() {
  // Equal cost is good enough, even if the current draw is not the stored one.
  if (kosten_ == beste_) return;
  for (std::size_t r = 0; r < A_.Gruppe.size(); ++r)
    for (std::size_t p = 0; p < n_; ++p)
      if (A_.Gruppe[r][p] != besteA_.Gruppe[r][p]) {
        const int alt = A_.Gruppe[r][p];
        // Moves one participant at a time and adjusts the counts against the members present at
        // that moment. Group sizes are uneven in between, but once all have moved, lists and
        // counts match the best draw.
        for (int q : glieder_[r][static_cast<std::size_t>(alt)])
          if (static_cast<std::size_t>(q) != p) {
            --m_[p * n_ + static_cast<std::size_t>(q)];
            --m_[static_cast<std::size_t>(q) * n_ + p];
          }
        auto& g = glieder_[r][static_cast<std::size_t>(alt)];
        g.erase(std::find(g.begin(), g.end(), static_cast<int>(p)));
        // Erasing moved the later members up, so their positions are numbered again.
        for (std::size_t i = 0; i < g.size(); ++i)
          pos_[r][static_cast<std::size_t>(g[i])] = static_cast<int>(i);
        const int neu = besteA_.Gruppe[r][p];
        auto& h = glieder_[r][static_cast<std::size_t>(neu)];
        for (int q : h) {
          ++m_[p * n_ + static_cast<std::size_t>(q)];
          ++m_[static_cast<std::size_t>(q) * n_ + p];
        }
        pos_[r][p] = static_cast<int>(h.size());
        h.push_back(static_cast<int>(p));
        A_.Gruppe[r][p] = neu;
      }
  kosten_ = beste_;
  konflikte_ = besteKonflikte_;
}

// Simulated annealing over swaps of two participants between groups of one round. Worse swaps are
// accepted with a chance that falls with the temperature. Warm and Kalt must be positive, because
// their ratio is raised to a power. Returns the number of steps tried.
long long Feinsuche::Suchen(const Budget& B, double Warm, double Kalt, std::mt19937_64& Zufall) {
  std::vector<std::size_t> runden;
  for (std::size_t r = 0; r < A_.Gruppe.size(); ++r)
    if (veraenderbar_[r] && A_.G >= 2) runden.push_back(r);
  if (runden.empty() || n_ < 2) return 0;
  // Start from the best draw seen so far.
  ZumBesten();
  // Says that the current draw is the best but not yet copied. Copying waits until a worse swap is
  // about to leave it, so a run of improvements costs one copy.
  bool ungesichert = false;
  auto sichern = [&] {
    besteA_ = A_;
    ungesichert = false;
  };
  const bool zeitlich = B.Schritte <= 0 && B.Zeitlich();
  const double dauer = zeitlich ? std::chrono::duration<double>(B.Ende - B.Beginn).count() : 0.0;
  double temperatur = Warm;
  long long schritt = 0;
  for (;; ++schritt) {
    if (B.Schritte > 0 && schritt >= B.Schritte) break;
    // Clock, stop request and temperature are looked at every 256 steps only.
    if ((schritt & 255) == 0) {
      if (B.Um(schritt)) break;
      double anteil = 0;
      if (B.Schritte > 0)
        anteil = static_cast<double>(schritt) / static_cast<double>(B.Schritte);
      else if (zeitlich && dauer > 0)
        anteil = std::chrono::duration<double>(Uhr::now() - B.Beginn).count() / dauer;
      // The temperature falls geometrically: from 100 to 1 it stands at 10 halfway. If there is
      // neither a step nor a time limit, the share stays 0 and the temperature stays at Warm.
      temperatur = Warm * std::pow(Kalt / Warm, std::clamp(anteil, 0.0, 1.0));
    }
    const std::size_t r = runden[Zahl(Zufall, runden.size())];
    auto& gruppen = glieder_[r];
    const std::size_t ga = Zahl(Zufall, gruppen.size());
    std::size_t gb = Zahl(Zufall, gruppen.size() - 1);
    // Skips ga while keeping the other groups equally likely: with 4 groups and ga = 1, the draws
    // 0, 1, 2 become 0, 2, 3.
    if (gb >= ga) ++gb;
    const auto& X = gruppen[ga];
    const auto& Y = gruppen[gb];
    if (X.empty() || Y.empty()) continue;
    const int p = X[Zahl(Zufall, X.size())];
    const int q = Y[Zahl(Zufall, Y.size())];
    long long d = 0, dk = 0;
    auto paar = [&](int a, int b, int plus) {
      const std::size_t i = static_cast<std::size_t>(a) * n_ + static_cast<std::size_t>(b);
      const int m = m_[i];
      d += Kosten(a, b, m + plus) - Kosten(a, b, m);
      if (w_[i] > 0) dk += plus;
    };
    for (int x : X)
      if (x != p) {
        paar(p, x, -1);
        paar(q, x, +1);
      }
    for (int y : Y)
      if (y != q) {
        paar(q, y, -1);
        paar(p, y, +1);
      }
    // No swap may add meetings of weighted pairs, however much cost it would save.
    if (dk > 0) continue;
    // A rise of 10 at temperature 10 passes with probability exp(-1), about 0.37.
    if (d > 0 && Gleich(Zufall) >= std::exp(-static_cast<double>(d) / temperatur)) continue;
    // Must come before the tables change, because it copies the current draw.
    if (d > 0 && ungesichert) sichern();
    for (int x : X)
      if (x != p) {
        --m_[static_cast<std::size_t>(p) * n_ + static_cast<std::size_t>(x)];
        --m_[static_cast<std::size_t>(x) * n_ + static_cast<std::size_t>(p)];
        ++m_[static_cast<std::size_t>(q) * n_ + static_cast<std::size_t>(x)];
        ++m_[static_cast<std::size_t>(x) * n_ + static_cast<std::size_t>(q)];
      }
    for (int y : Y)
      if (y != q) {
        --m_[static_cast<std::size_t>(q) * n_ + static_cast<std::size_t>(y)];
        --m_[static_cast<std::size_t>(y) * n_ + static_cast<std::size_t>(q)];
        ++m_[static_cast<std::size_t>(p) * n_ + static_cast<std::size_t>(y)];
        ++m_[static_cast<std::size_t>(y) * n_ + static_cast<std::size_t>(p)];
      }
    // The two take over each other's slots, so list lengths and all other positions stay valid.
    const int kp = pos_[r][static_cast<std::size_t>(p)], kq = pos_[r][static_cast<std::size_t>(q)];
    gruppen[ga][static_cast<std::size_t>(kp)] = q;
    gruppen[gb][static_cast<std::size_t>(kq)] = p;
    pos_[r][static_cast<std::size_t>(q)] = kp;
    pos_[r][static_cast<std::size_t>(p)] = kq;
    A_.Gruppe[r][static_cast<std::size_t>(p)] = static_cast<int>(gb);
    A_.Gruppe[r][static_cast<std::size_t>(q)] = static_cast<int>(ga);
    kosten_ += d;
    konflikte_ += dk;
    if (kosten_ < beste_) {
      beste_ = kosten_;
      besteKonflikte_ = konflikte_;
      ungesichert = true;
    }
  }
  if (ungesichert) sichern();
  return schritt;
}

// In each iteration judges the swaps of all participants who have an avoidable meeting and carries
// out the best one allowed, even if it raises the cost. Short blocks keep it from undoing the swap
// at once. Returns the number of swaps judged, which is also what the step budget counts.
long long Feinsuche::Tabu(const Budget& B, std::mt19937_64& Zufall) {
  std::vector<std::size_t> runden;
  for (std::size_t r = 0; r < A_.Gruppe.size(); ++r)
    if (veraenderbar_[r] && A_.G >= 2) runden.push_back(r);
  if (runden.empty() || n_ < 2) return 0;
  ZumBesten();
  const auto G = static_cast<std::size_t>(A_.G);
  auto U = [](int i) { return static_cast<std::size_t>(i); };
  // Until which iteration pilot p may not enter group g of round r.
  std::vector<long long> gesperrt(A_.Gruppe.size() * n_ * G, 0);
  auto sperre = [&](std::size_t r, int p, int g) -> long long& {
    return gesperrt[(r * n_ + U(p)) * G + U(g)];
  };
  auto delta = [&](int a, int b, int plus) {
    const int m = m_[U(a) * n_ + U(b)];
    return Kosten(a, b, m + plus) - Kosten(a, b, m);
  };
  auto gewichtet = [&](int a, int b) { return w_[U(a) * n_ + U(b)] > 0 ? 1 : 0; };
  long long schritte = 0, geprueft = 0;
  // An iteration on a large field judges many swaps; the budget is looked
  // at within it too, so that a stop is not kept waiting.
  auto um = [&] {
    geprueft = schritte;
    return B.Um(schritte);
  };
  for (long long iter = 1; !um(); ++iter) {
    long long bestD = std::numeric_limits<long long>::max();
    std::size_t br = 0;
    int bp = -1, bq = -1, gleiche = 0;
    for (std::size_t r : runden) {
      const auto& gruppen = glieder_[r];
      for (std::size_t pp = 0; pp < n_; ++pp) {
        // Leaving in the middle of an iteration is harmless, since the draw changes only after all
        // swaps are judged.
        if ((B.Schritte > 0 && schritte >= B.Schritte) || (schritte - geprueft > (1 << 18) && um()))
          return schritte;
        const int p = static_cast<int>(pp);
        const int ga = A_.Gruppe[r][pp];
        const auto& X = gruppen[U(ga)];
        bool unnoetig = false;
        long long raus = 0, rausK = 0;
        for (int x : X)
          if (x != p) {
            const std::size_t i = pp * n_ + U(x);
            // A participant who meets everyone in his group just once, and nobody weighted, has no
            // reason to move.
            unnoetig = unnoetig || m_[i] >= 2 || w_[i] > 0;
            raus += delta(p, x, -1);
            rausK -= gewichtet(p, x);
          }
        if (!unnoetig) continue;
        for (int gb = 0; gb < A_.G; ++gb) {
          if (gb == ga) continue;
          const auto& Y = gruppen[U(gb)];
          long long rein = 0, reinK = 0;
          for (int y : Y) {
            rein += delta(p, y, +1);
            reinK += gewichtet(p, y);
          }
          for (int q : Y) {
            ++schritte;
            // p and q do not meet in this round either way.
            long long d = raus + rein - delta(p, q, +1);
            long long dk = rausK + reinK - gewichtet(p, q);
            for (int x : X)
              if (x != p) {
                d += delta(q, x, +1);
                dk += gewichtet(q, x);
              }
            for (int y : Y)
              if (y != q) {
                d += delta(q, y, -1);
                dk -= gewichtet(q, y);
              }
            if (dk > 0) continue;
            // Blocked swaps are admitted if they lead below the best cost.
            if ((sperre(r, p, gb) > iter || sperre(r, q, ga) > iter) && kosten_ + d >= beste_)
              continue;
            if (d < bestD) {
              bestD = d, br = r, bp = p, bq = q, gleiche = 1;
            } else if (d == bestD && Zahl(Zufall, U(++gleiche)) == 0) {
              br = r, bp = p, bq = q;
            }
          }
        }
      }
    }
    // Either no avoidable meeting is left or no swap is permitted; the search ends before its
    // budget.
    if (bp < 0) break;
    const int ga = A_.Gruppe[br][U(bp)], gb = A_.Gruppe[br][U(bq)];
    long long dk = 0;
    // The counts are adjusted while the lists still show the groups before the swap; replacing the
    // members first would count the wrong pairs.
    for (int x : glieder_[br][U(ga)])
      if (x != bp) {
        dk += gewichtet(bq, x) - gewichtet(bp, x);
        --m_[U(bp) * n_ + U(x)];
        --m_[U(x) * n_ + U(bp)];
        ++m_[U(bq) * n_ + U(x)];
        ++m_[U(x) * n_ + U(bq)];
      }
    for (int y : glieder_[br][U(gb)])
      if (y != bq) {
        dk += gewichtet(bp, y) - gewichtet(bq, y);
        --m_[U(bq) * n_ + U(y)];
        --m_[U(y) * n_ + U(bq)];
        ++m_[U(bp) * n_ + U(y)];
        ++m_[U(y) * n_ + U(bp)];
      }
    const int kp = pos_[br][U(bp)], kq = pos_[br][U(bq)];
    glieder_[br][U(ga)][U(kp)] = bq;
    glieder_[br][U(gb)][U(kq)] = bp;
    pos_[br][U(bq)] = kp;
    pos_[br][U(bp)] = kq;
    A_.Gruppe[br][U(bp)] = gb;
    A_.Gruppe[br][U(bq)] = ga;
    // The lock on returning to the old group ends 10 to 19 iterations later; the random length
    // helps against cycles.
    const long long dauer = 10 + static_cast<long long>(Zahl(Zufall, 10));
    sperre(br, bp, ga) = iter + dauer;
    sperre(br, bq, gb) = iter + dauer;
    kosten_ += bestD;
    konflikte_ += dk;
    if (kosten_ < beste_) {
      beste_ = kosten_;
      besteKonflikte_ = konflikte_;
      besteA_ = A_;
    }
  }
  return schritte;
}

// Adds 2 * x^4 per unordered pair plus its weight for each meeting, with x including fixed
// meetings. 4 participants in pairs over 3 rounds, everyone meeting once, rate 6 * 2 = 12. Only
// the upper half of Gewicht and Fest is read.
long long Bewerten(const Auslosung& A, const std::vector<int>& Gewicht,
                   const std::vector<int>& Fest) {
  const auto n = static_cast<std::size_t>(A.n);
  std::vector<int> m = Treffen(A);
  long long s = 0;
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b) {
      const long long f = a * n + b < Fest.size() ? Fest[a * n + b] : 0;
      const long long x = m[a * n + b] + f;
      s += 2 * Hoch4(x) + x * (a * n + b < Gewicht.size() ? Gewicht[a * n + b] : 0);
    }
  return s;
}

// The rows and columns are the group sizes of two rounds, and a cell is the number of participants
// in both groups. For sizes {5,4} twice, the best table is 3, 2, 2, 2 with 9 + 4 + 4 + 4 = 21.
long long MinQuadratsumme(const std::vector<int>& Zeilen, const std::vector<int>& Spalten) {
  // Convex costs on a transportation table: shortest augmenting paths, one
  // participant at a time, give the integer optimum. The k-th participant
  // in a cell costs 2k - 1.
  const std::size_t R = Zeilen.size(), C = Spalten.size();
  if (!R || !C) return 0;
  std::vector<int> zrest(Zeilen), srest(Spalten);
  std::vector<long long> f(R * C, 0);
  long long summe = 0;
  // A quarter of the range leaves room for adding costs without overflow.
  constexpr long long UNENDLICH = std::numeric_limits<long long>::max() / 4;
  for (;;) {
    // Nodes 0..R-1 rows, R..R+C-1 columns.
    std::vector<long long> dist(R + C, UNENDLICH);
    std::vector<long long> vor(R + C, -1);
    bool offen = false;
    for (std::size_t i = 0; i < R; ++i)
      if (zrest[i] > 0) dist[i] = 0, offen = true;
    if (!offen) break;
    for (std::size_t runde = 0; runde < R + C + 1; ++runde) {
      bool geaendert = false;
      for (std::size_t i = 0; i < R; ++i) {
        if (dist[i] >= UNENDLICH) continue;
        for (std::size_t j = 0; j < C; ++j) {
          // The next participant in a cell that holds f costs (f + 1)^2 - f^2 = 2f + 1.
          const long long d = dist[i] + 2 * f[i * C + j] + 1;
          if (d < dist[R + j])
            dist[R + j] = d, vor[R + j] = static_cast<long long>(i), geaendert = true;
        }
      }
      for (std::size_t j = 0; j < C; ++j) {
        if (dist[R + j] >= UNENDLICH) continue;
        for (std::size_t i = 0; i < R; ++i)
          if (f[i * C + j] > 0) {
            // Taking one out again refunds 2f - 1. These negative steps are why the distances are
            // relaxed in repeated passes.
            const long long d = dist[R + j] - (2 * f[i * C + j] - 1);
            if (d < dist[i]) dist[i] = d, vor[i] = static_cast<long long>(R + j), geaendert = true;
          }
      }
      if (!geaendert) break;
    }
    std::size_t ziel = R + C;
    for (std::size_t j = 0; j < C; ++j)
      if (srest[j] > 0 && dist[R + j] < UNENDLICH && (ziel == R + C || dist[R + j] < dist[ziel]))
        ziel = R + j;
    // No column has room left, as when the two sums differ; the sum so far is returned.
    if (ziel == R + C) break;
    summe += dist[ziel];
    --srest[ziel - R];
    std::size_t v = ziel;
    while (vor[v] >= 0) {
      const auto u = static_cast<std::size_t>(vor[v]);
      // Going back along the path, a step into a column puts a participant into the cell and a
      // step into a row takes one out. The walk ends at the row that supplied the new participant.
      if (v >= R)
        ++f[u * C + (v - R)];
      else
        --f[v * C + (u - R)];
      v = u;
    }
    --zrest[v];
  }
  return summe;
}

// Combines two lower bounds on the rating without weights and fixed meetings. The plain one
// spreads all meetings evenly over the pairs; the second adds that two rounds must repeat some
// pairs when the groups are large. For 9 participants in {5,4} over 2 rounds the first gives 64,
// the second 232.
long long Schranke(long long n, const std::vector<std::vector<int>>& RundenGroessen) {
  const long long paare = n * (n - 1) / 2;
  if (paare <= 0) return 0;
  long long s = 0; // unordered meetings
  bool vollstaendig = true;
  for (const auto& r : RundenGroessen) {
    long long t = 0;
    for (int g : r) {
      s += static_cast<long long>(g) * (g - 1) / 2;
      t += g;
    }
    // A round in which someone is missing breaks the argument about two rounds, which needs
    // everyone in a cell.
    vollstaendig = vollstaendig && t == n;
  }
  // Without the pair-of-rounds argument: the meetings spread evenly.
  const long long a = s / paare, rest = s % paare;
  const long long einfach = 2 * ((paare - rest) * Hoch4(a) + rest * Hoch4(a + 1));
  const std::size_t R = RundenGroessen.size();
  if (!vollstaendig || R < 2) return einfach;
  // Sum of squares of meeting counts over unordered pairs: for two rounds,
  // the sum of squared cells counts every participant once and every pair
  // meeting in both rounds twice.
  // Each table costs a flow computation; rounds of many different shapes
  // (hand-made groups) would cost too much for a hint, and then the plain
  // bound has to do.
  std::set<std::vector<int>> formen;
  for (const auto& r : RundenGroessen) {
    std::vector<int> f = r;
    std::sort(f.begin(), f.end());
    formen.insert(std::move(f));
  }
  if (formen.size() > 4) return einfach;
  std::map<std::pair<std::vector<int>, std::vector<int>>, long long> gemerkt;
  for (const auto& a1 : formen)
    for (const auto& b1 : formen)
      if (a1 <= b1) gemerkt[{a1, b1}] = MinQuadratsumme(a1, b1);
  // Starts with s, because one round contributes each of its meetings once. In the example above s
  // is 32, and the round pair adds 21 - 9 = 12, that is 6 repeated pairs counted twice, so q is
  // 44.
  long long q = s;
  for (std::size_t x = 0; x < R; ++x)
    for (std::size_t y = x + 1; y < R; ++y) {
      std::vector<int> a1 = RundenGroessen[x], b1 = RundenGroessen[y];
      std::sort(a1.begin(), a1.end());
      std::sort(b1.begin(), b1.end());
      if (a1 > b1) std::swap(a1, b1);
      auto key = std::make_pair(a1, b1);
      q += gemerkt.at(key) - n;
    }
  return std::max(einfach, 2 * MinVierteSumme(paare, s, q, static_cast<int>(R)));
}

// Finds the least sum of fourth powers for N pairs with S meetings in total, a sum of squares of
// at least Q and at most K meetings per pair. For N = 36, S = 32, Q = 44, K = 2 the solution is 10
// pairs without a meeting, 20 with one and 6 with two: 20 + 6 * 16 = 116.
long long MinVierteSumme(long long N, long long S, long long Q, int K) {
  // Columns: x_k (k = 0..K) with (1, k, k^2) and cost k^4, and the slack of
  // the squares' bound with (0, 0, -1) and cost 0.
  struct Spalte {
    double a[3];
    double c;
  };
  std::vector<Spalte> spalten;
  for (int k = 0; k <= K; ++k) {
    const double d = k;
    spalten.push_back({{1, d, d * d}, d * d * d * d});
  }
  spalten.push_back({{0, 0, -1}, 0});
  const double b[3] = {static_cast<double>(N), static_cast<double>(S), static_cast<double>(Q)};
  auto det = [](const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  // Solves sum x_i * column(B[i]) = rhs (Cramer); false when singular.
  auto loesen = [&](const std::array<std::size_t, 3>& B, const double rhs[3], double x[3]) {
    double m[3][3];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        m[r][c] = spalten[B[static_cast<std::size_t>(c)]].a[r];
    const double d = det(m);
    if (std::fabs(d) < 1e-9) return false;
    for (int c = 0; c < 3; ++c) {
      double mc[3][3];
      for (int r = 0; r < 3; ++r)
        for (int cc = 0; cc < 3; ++cc)
          mc[r][cc] = cc == c ? rhs[r] : m[r][cc];
      x[c] = det(mc) / d;
    }
    return true;
  };
  // The linear programme: its optimum lies on a basis of three columns.
  const double EPS = 1e-7 * std::max(1.0, static_cast<double>(N));
  double lp = std::numeric_limits<double>::max();
  std::array<std::size_t, 3> basis{};
  const std::size_t C = spalten.size();
  for (std::size_t i = 0; i < C; ++i)
    for (std::size_t j = i + 1; j < C; ++j)
      for (std::size_t l = j + 1; l < C; ++l) {
        double x[3];
        if (!loesen({i, j, l}, b, x)) continue;
        if (x[0] < -EPS || x[1] < -EPS || x[2] < -EPS) continue;
        const double wert = x[0] * spalten[i].c + x[1] * spalten[j].c + x[2] * spalten[l].c;
        if (wert < lp) lp = wert, basis = {i, j, l};
      }
  // With no feasible basis the result 0 claims nothing, and Schranke falls back on the plain
  // bound.
  if (lp == std::numeric_limits<double>::max()) return 0;
  // The sum is an integer, so the bound may be rounded up; the small deduction keeps a rounding
  // error from lifting it by one too many.
  const long long lpGanz = static_cast<long long>(std::ceil(lp - 1e-6 * std::max(1.0, lp)));
  // Integer counts: every solution costs the programme's optimum plus the
  // reduced costs of the columns outside the basis times their counts, so
  // all solutions up to a gap above it can be listed; the cheapest of them
  // is the integer optimum. Too many to list: the programme's bound stands.
  double u[3];
  {
    double m[3][3], c[3];
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 3; ++k)
        m[r][k] = spalten[basis[static_cast<std::size_t>(r)]].a[k];
      c[r] = spalten[basis[static_cast<std::size_t>(r)]].c;
    }
    // u solves m * u = c (rows are the basic columns).
    const double d = det(m);
    if (std::fabs(d) < 1e-9) return lpGanz;
    for (int k = 0; k < 3; ++k) {
      double mk[3][3];
      for (int r = 0; r < 3; ++r)
        for (int kk = 0; kk < 3; ++kk)
          mk[r][kk] = kk == k ? c[r] : m[r][kk];
      u[k] = det(mk) / d;
    }
  }
  struct Frei {
    std::size_t Spalte;
    double Reduziert;
    long long Hoechstens; // no count can be larger
  };
  std::vector<Frei> frei;
  for (std::size_t j = 0; j < C; ++j) {
    if (j == basis[0] || j == basis[1] || j == basis[2]) continue;
    const Spalte& s = spalten[j];
    // At the optimum no column has a negative reduced cost; a value slightly below 0 is rounding
    // error.
    const double rc = std::max(0.0, s.c - (u[0] * s.a[0] + u[1] * s.a[1] + u[2] * s.a[2]));
    // The sum of squares is at most N * K * K, which limits the slack; no other count can exceed
    // the number of pairs.
    const long long hoechstens = j + 1 == C ? std::max(0LL, N * K * K - Q) : N;
    frei.push_back({j, rc < 1e-9 ? 0.0 : rc, hoechstens});
  }
  // The gap widens fourfold until a solution is proven cheapest, so easy cases need a short list
  // only.
  for (double luecke = 1; luecke < 1e7; luecke *= 4) {
    long long best = std::numeric_limits<long long>::max();
    long long versuche = 0;
    std::vector<long long> n(frei.size(), 0);
    std::function<bool(std::size_t, double)> weiter = [&](std::size_t i, double rest) {
      // Ends the whole listing, not just this branch; the caller then returns the programme's
      // bound.
      if (++versuche > 200000) return false;
      if (i == frei.size()) {
        double rhs[3] = {b[0], b[1], b[2]};
        for (std::size_t f = 0; f < frei.size(); ++f)
          for (int r = 0; r < 3; ++r)
            rhs[r] -= spalten[frei[f].Spalte].a[r] * static_cast<double>(n[f]);
        double x[3];
        if (!loesen(basis, rhs, x)) return true;
        long long kosten = 0;
        for (int c = 0; c < 3; ++c) {
          const double g = std::round(x[c]);
          // Only whole, non-negative counts describe a real distribution; other combinations are
          // passed over and the listing goes on.
          if (g < 0 || std::fabs(x[c] - g) > 1e-6) return true;
          kosten += static_cast<long long>(g) *
                    static_cast<long long>(spalten[basis[static_cast<std::size_t>(c)]].c);
        }
        for (std::size_t f = 0; f < frei.size(); ++f)
          kosten += n[f] * static_cast<long long>(spalten[frei[f].Spalte].c);
        best = std::min(best, kosten);
        return true;
      }
      for (long long v = 0;
           v <= frei[i].Hoechstens && static_cast<double>(v) * frei[i].Reduziert <= rest + 1e-9;
           ++v) {
        n[i] = v;
        if (!weiter(i + 1, rest - static_cast<double>(v) * frei[i].Reduziert)) return false;
      }
      n[i] = 0;
      return true;
    };
    if (!weiter(0, luecke)) return lpGanz;
    // All solutions up to lp + luecke have been listed, so a best one within that limit is the
    // true minimum. One above it might be beaten by a solution not yet listed, and the next gap
    // has to decide.
    if (best <= static_cast<long long>(std::floor(lp + luecke + 1e-6)))
      return std::max(best, lpGanz);
  }
  return lpGanz;
}

} // namespace StartreihenfolgeStruktur
