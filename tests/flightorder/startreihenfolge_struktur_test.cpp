/*
 * Checks the draw construction and search functions of StartreihenfolgeStruktur on fields small
 * enough to count by hand or try out completely. Draws are built by AffineEbene,
 * SymmetrischeAuslosung or Auffuellen, some pass through Umbenennen or Feinsuche, and Treffen,
 * Ausgewogen and Bewerten judge the result. The lower bound Schranke and the integer minimisers
 * are held against enumeration or known values. Generators are seeded locally and searches stop on
 * step counts, so a result does not depend on the speed of the machine.
 */
#include "flightorder/startreihenfolgestruktur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <optional>

namespace S = StartreihenfolgeStruktur;

namespace {

S::Budget Schritte(long long n) {
  S::Budget b;
  b.Schritte = n;
  return b;
}

int MaxTreffen(const S::Auslosung& a) {
  const std::vector<int> m = S::Treffen(a);
  return m.empty() ? 0 : *std::max_element(m.begin(), m.end());
}

// Every balanced partition of n places into G groups, each once (group
// labels in order of their smallest member).
std::vector<std::vector<int>> AlleEinteilungen(int n, int G) {
  std::vector<std::vector<int>> alle;
  // Gruppengroessen lists the sizes in descending order, and both the cap soll[0] and the
  // comparison with the sorted sizes rely on that. Ten places in three groups give 4, 3, 3.
  const std::vector<int> soll = S::Gruppengroessen(n, G);
  std::vector<int> r(static_cast<std::size_t>(n), -1);
  std::vector<int> groesse(static_cast<std::size_t>(G), 0);
  std::function<void(int, int)> weiter = [&](int p, int benutzt) {
    if (p == n) {
      std::vector<int> g(groesse);
      std::sort(g.rbegin(), g.rend());
      // The cap alone does not ensure balance: for 10 places in 3 groups the sizes 4, 4, 2 respect
      // the limit of 4 but differ from 4, 3, 3 and are dropped here.
      if (g == soll) alle.push_back(r);
      return;
    }
    // A place joins a group already in use or opens the next one, without skipping a label. Four
    // places in two groups therefore give just 0011, 0101 and 0110, not their mirror images.
    for (int x = 0; x < std::min(G, benutzt + 1); ++x) {
      if (groesse[static_cast<std::size_t>(x)] >= soll[0]) continue;
      r[static_cast<std::size_t>(p)] = x;
      ++groesse[static_cast<std::size_t>(x)];
      weiter(p + 1, std::max(benutzt, x + 1));
      --groesse[static_cast<std::size_t>(x)];
    }
  };
  weiter(0, 0);
  return alle;
}

// The best rating of any draw, by trying them all (round 1 fixed: any draw
// can be relabelled to have it).
long long Optimum(int n, int G, int R) {
  const auto alle = AlleEinteilungen(n, G);
  S::Auslosung a;
  a.n = n;
  a.G = G;
  // R must be at least 1, because the recursion starts at round index 1 and ends only when it
  // meets R. Nine places in 3 groups have 280 partitions, so 3 rounds mean 280 * 280 = 78,400
  // draws to rate.
  a.Gruppe.assign(static_cast<std::size_t>(R), alle[0]);
  long long best = std::numeric_limits<long long>::max();
  std::function<void(int)> weiter = [&](int r) {
    if (r == R) {
      best = std::min(best, S::Bewerten(a, {}, {}));
      return;
    }
    for (const auto& e : alle) {
      a.Gruppe[static_cast<std::size_t>(r)] = e;
      weiter(r + 1);
    }
  };
  weiter(1);
  return best;
}

} // namespace

TEST(StartreihenfolgeStruktur, AffinePlanesGiveBalancedRoundsWithoutRepeatedPairs) {
  struct Fall {
    // R is the number of rounds asked for and Runden the number expected back. It is smaller when
    // the plane runs out of classes: 16 places in 4 groups give 5 rounds even when 8 are
    // requested.
    int n, G, R, Runden;
  };
  // Full planes (q + 1 classes), planes with places left out (q classes,
  // or q + 1 when one is missing), and prime powers 4, 8, 9.
  for (const Fall f :
       {Fall{16, 4, 5, 5}, Fall{16, 4, 8, 5}, Fall{15, 4, 5, 5}, Fall{14, 4, 5, 4},
        Fall{60, 8, 10, 8}, Fall{81, 9, 4, 4}, Fall{45, 7, 9, 7}, Fall{25, 5, 6, 6}}) {
    const auto a = S::AffineEbene(f.n, f.G, f.R);
    ASSERT_TRUE(a) << f.n << "/" << f.G;
    EXPECT_EQ(static_cast<int>(a->Gruppe.size()), f.Runden) << f.n << "/" << f.G;
    EXPECT_TRUE(S::Ausgewogen(*a)) << f.n << "/" << f.G;
    EXPECT_LE(MaxTreffen(*a), 1) << f.n << "/" << f.G;
  }
  // No plane of order 6, none with too few points, none for a field
  // larger than the plane.
  EXPECT_FALSE(S::AffineEbene(36, 6, 5));
  EXPECT_FALSE(S::AffineEbene(17, 4, 5));
  EXPECT_FALSE(S::AffineEbene(6, 4, 5));
}

TEST(StartreihenfolgeStruktur, FurtherRoundsFillUpABalancedDraw) {
  std::mt19937_64 z(3);
  auto a = S::AffineEbene(60, 8, 10);
  ASSERT_TRUE(a);
  // The second argument is the total to reach, not the number to add: the plane supplies 8 rounds,
  // so two more are needed.
  S::Auffuellen(*a, 10, z);
  EXPECT_EQ(a->Gruppe.size(), 10u);
  EXPECT_TRUE(S::Ausgewogen(*a));
}

TEST(StartreihenfolgeStruktur, SymmetricDrawsAreBalancedAndReachTheirBoundWhenItExists) {
  struct Fall {
    int n, G, q, R;
    bool Klassenrunde;
  };
  for (const Fall f :
       {Fall{40, 4, 4, 8, false}, Fall{100, 10, 5, 10, false}, Fall{100, 10, 10, 10, true},
        Fall{12, 3, 3, 4, false}, Fall{16, 4, 2, 5, false}}) {
    std::mt19937_64 z(5);
    const auto a =
        S::SymmetrischeAuslosung(f.n, f.G, f.q, f.R, f.Klassenrunde, z, Schritte(200000));
    ASSERT_TRUE(a) << f.n << "/" << f.G << "/" << f.q;
    EXPECT_EQ(static_cast<int>(a->Gruppe.size()), f.R);
    EXPECT_TRUE(S::Ausgewogen(*a)) << f.n << "/" << f.G << "/" << f.q;
  }
  // 25 places in 5 groups, 5 rounds: Z5 has a matrix with all column
  // differences distinct, so nobody meets twice.
  std::mt19937_64 z(1);
  const auto a = S::SymmetrischeAuslosung(25, 5, 5, 5, false, z, Schritte(5000000));
  ASSERT_TRUE(a);
  EXPECT_LE(MaxTreffen(*a), 1);
  EXPECT_FALSE(S::SymmetrischeAuslosung(41, 4, 4, 8, false, z, Schritte(100)));
  // Each group has 10 places, which whole classes of 4 cannot fill, so a class round is refused.
  // In the 100/10/10 case above one class of ten fills one group.
  EXPECT_FALSE(S::SymmetrischeAuslosung(40, 4, 4, 8, true, z, Schritte(100)));
}

TEST(StartreihenfolgeStruktur, RelabellingPutsForbiddenPairsWhereTheDrawNeverMeets) {
  std::mt19937_64 z(9);
  const auto a = S::SymmetrischeAuslosung(40, 4, 4, 8, false, z, Schritte(100000));
  ASSERT_TRUE(a);
  // Ten cliques of up to four pilots: a class of the symmetric draw holds
  // one each.
  std::vector<std::pair<int, int>> verboten;
  // Even cliques have three pilots and odd ones four, so pilot c * 4 + 3 of an even clique is in
  // no pair. That makes 5 * 3 + 5 * 6 = 45 forbidden pairs.
  for (int c = 0; c < 10; ++c)
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < (c % 2 ? 4 : 3); ++j)
        verboten.emplace_back(c * 4 + i, c * 4 + j);
  // platz[u] is the place in the draw that pilot u takes. It has to be a permutation of 0..39, or
  // two pilots would sit on one place; the sorted copy checks this.
  const std::vector<int> platz = S::Umbenennen(*a, verboten, z, 200000);
  std::vector<int> sortiert(platz);
  std::sort(sortiert.begin(), sortiert.end());
  std::vector<int> alle(40);
  std::iota(alle.begin(), alle.end(), 0);
  EXPECT_EQ(sortiert, alle);
  const std::vector<int> m = S::Treffen(*a);
  for (const auto& [u, v] : verboten)
    EXPECT_EQ(m[static_cast<std::size_t>(platz[static_cast<std::size_t>(u)]) * 40 +
                static_cast<std::size_t>(platz[static_cast<std::size_t>(v)])],
              0);
}

TEST(StartreihenfolgeStruktur, LocalSearchNeverGetsWorseKeepsForbiddenPairsApartAndRepeats) {
  std::mt19937_64 z(2);
  S::Auslosung a;
  a.n = 24;
  a.G = 4;
  S::Auffuellen(a, 6, z);
  const std::size_t n = 24;
  std::vector<int> gewicht(n * n, 0), fest(n * n, 0);
  // Pilot 0 must not meet 1 or 2; 3 and 4 share a channel. Pilots 5 and 6
  // met twice in rounds that stay.
  for (auto [u, v] : {std::pair{0, 1}, {0, 2}, {3, 4}})
    gewicht[static_cast<std::size_t>(u) * n + v] = gewicht[static_cast<std::size_t>(v) * n + u] =
        12288;
  fest[5 * n + 6] = fest[6 * n + 5] = 2;
  const long long start = S::Bewerten(a, gewicht, fest);
  auto lauf = [&](std::uint64_t Seed) {
    S::Feinsuche f(a, gewicht, fest, std::vector<bool>(6, true));
    std::mt19937_64 zz(Seed);
    // Suchen returns the steps it used, here exactly the whole budget; Tabu in the next test may
    // go past its own.
    EXPECT_EQ(f.Suchen(Schritte(100000), 30, 0.5, zz), 100000);
    EXPECT_LE(f.Bewertung(), start);
    EXPECT_EQ(f.Bewertung(), S::Bewerten(f.Beste(), gewicht, fest));
    EXPECT_TRUE(S::Ausgewogen(f.Beste()));
    return f.Beste().Gruppe;
  };
  const auto erste = lauf(4);
  EXPECT_EQ(lauf(4), erste);
  S::Auslosung b = a;
  b.Gruppe = erste;
  const std::vector<int> m = S::Treffen(b);
  EXPECT_EQ(m[0 * n + 1] + m[0 * n + 2] + m[3 * n + 4], 0);

  // Rounds that must stay do.
  std::vector<bool> v(6, false);
  v[2] = true;
  S::Feinsuche f(a, gewicht, fest, v);
  std::mt19937_64 zz(1);
  f.Suchen(Schritte(20000), 30, 0.5, zz);
  for (std::size_t r = 0; r < 6; ++r)
    if (r != 2) {
      EXPECT_EQ(f.Beste().Gruppe[r], a.Gruppe[r]);
    }
}

TEST(StartreihenfolgeStruktur, TabuSearchImprovesKeepsForbiddenPairsApartAndRepeats) {
  std::mt19937_64 z(3);
  S::Auslosung a;
  a.n = 24;
  a.G = 4;
  S::Auffuellen(a, 6, z);
  const std::size_t n = 24;
  std::vector<int> gewicht(n * n, 0), fest(n * n, 0);
  for (auto [u, v] : {std::pair{0, 1}, {0, 2}, {3, 4}})
    gewicht[static_cast<std::size_t>(u) * n + v] = gewicht[static_cast<std::size_t>(v) * n + u] =
        12288;
  fest[5 * n + 6] = fest[6 * n + 5] = 2;
  std::vector<bool> v(6, true);
  v[1] = false;
  const long long start = S::Bewerten(a, gewicht, fest);
  const long long konflikteVorher = [&] {
    const std::vector<int> m = S::Treffen(a);
    return m[0 * n + 1] + m[0 * n + 2] + m[3 * n + 4];
  }();
  auto lauf = [&](std::uint64_t Seed) {
    S::Feinsuche f(a, gewicht, fest, v);
    std::mt19937_64 zz(Seed);
    EXPECT_GE(f.Tabu(Schritte(300000), zz), 300000);
    EXPECT_LT(f.Bewertung(), start);
    EXPECT_EQ(f.Bewertung(), S::Bewerten(f.Beste(), gewicht, fest));
    EXPECT_TRUE(S::Ausgewogen(f.Beste()));
    EXPECT_EQ(f.Beste().Gruppe[1], a.Gruppe[1]);
    return f.Beste();
  };
  const S::Auslosung erste = lauf(5);
  EXPECT_EQ(lauf(5).Gruppe, erste.Gruppe);
  const std::vector<int> m = S::Treffen(erste);
  EXPECT_LE(m[0 * n + 1] + m[0 * n + 2] + m[3 * n + 4], konflikteVorher);

  // A draw in which nobody meets anyone too often leaves nothing to do.
  const std::optional<S::Auslosung> ebene = S::AffineEbene(16, 4, 5);
  ASSERT_TRUE(ebene);
  S::Feinsuche f(*ebene, {}, {}, std::vector<bool>(5, true));
  std::mt19937_64 zz(1);
  EXPECT_EQ(f.Tabu(Schritte(1000), zz), 0);
  // Five rounds with four groups of four hold 5 * 4 * 12 = 240 ordered meetings, one for each of
  // the 16 * 15 ordered pairs, and each adds 1 to the rating.
  EXPECT_EQ(f.Bewertung(), 240);
}

TEST(StartreihenfolgeStruktur, MinimalSumOfSquaresOfATableWithFixedSums) {
  struct Fall {
    std::vector<int> Zeilen, Spalten;
    long long Summe;
  };
  // Row and column totals must agree. A total of 40 over 16 cells is best spread as eight 2s and
  // eight 3s: 8 * 4 + 8 * 9 = 104. Rows 2, 2 with columns 3, 1 rule out four 1s; the cells 2, 0
  // and 1, 1 give 6.
  for (const Fall& f :
       {Fall{{10, 10, 10, 10}, {10, 10, 10, 10}, 104}, Fall{{4, 3, 3}, {4, 3, 3}, 12},
        Fall{{2, 2}, {3, 1}, 6}, Fall{{5}, {2, 3}, 13}, Fall{{3, 3}, {3, 3}, 10},
        Fall{{8, 8, 8, 8, 7, 7, 7, 7}, {8, 8, 8, 8, 7, 7, 7, 7}, 60}})
    EXPECT_EQ(S::MinQuadratsumme(f.Zeilen, f.Spalten), f.Summe) << f.Zeilen.size();
}

TEST(StartreihenfolgeStruktur, TheBoundIsALowerBoundOfFieldsSolvedExhaustively) {
  struct Fall {
    int n, G, R;
  };
  for (const Fall f : {Fall{6, 2, 3}, Fall{8, 2, 3}, Fall{9, 3, 3}, Fall{7, 2, 3}, Fall{6, 3, 4}}) {
    const long long opt = Optimum(f.n, f.G, f.R);
    const long long schranke =
        S::Schranke(f.n, std::vector<std::vector<int>>(static_cast<std::size_t>(f.R),
                                                       S::Gruppengroessen(f.n, f.G)));
    EXPECT_LE(schranke, opt) << f.n << "/" << f.G << "/" << f.R;
    EXPECT_GT(schranke, 0);
  }
  // 10 pilots in groups of at most 4, 4 rounds: the best draw rates 292;
  // the bound lies below it and above the plain one (180), and the local
  // search finds the optimum.
  const std::vector<std::vector<int>> r(4, S::Gruppengroessen(10, 3));
  const long long schranke = S::Schranke(10, r);
  EXPECT_LE(schranke, 292);
  // Four rounds of groups 4, 3, 3 hold 4 * 24 = 96 ordered meetings for 90 ordered pairs. Spread
  // evenly, 84 pairs meet once and 6 twice, which rates 84 + 6 * 16 = 180 in fourth powers.
  EXPECT_GT(schranke, 180);
  std::mt19937_64 z(6);
  S::Auslosung a;
  a.n = 10;
  a.G = 3;
  S::Auffuellen(a, 4, z);
  S::Feinsuche f(a, {}, {}, std::vector<bool>(4, true));
  f.Suchen(Schritte(300000), 20, 0.3, z);
  EXPECT_EQ(f.Bewertung(), 292);
  // 40 pilots in groups of 10 over 8 rounds: the pair-of-rounds argument
  // raises the bound from 21,360 to 36,464.
  EXPECT_EQ(S::Schranke(40, std::vector<std::vector<int>>(8, {10, 10, 10, 10})), 36464);
}

TEST(StartreihenfolgeStruktur, LeastSumOfFourthPowersMatchesEveryChoiceTried) {
  // All multisets of N values in 0..K, against the integer programme.
  for (int N = 1; N <= 6; ++N)
    for (int K = 1; K <= 4; ++K) {
      std::map<std::pair<long long, long long>, long long> best; // (sum, squares) -> least k^4
      std::vector<int> v(static_cast<std::size_t>(N), 0);
      std::function<void(int, int)> weiter = [&](int i, int ab) {
        if (i == N) {
          long long s = 0, q = 0, f = 0;
          for (int k : v)
            s += k, q += k * k, f += static_cast<long long>(k) * k * k * k;
          auto [it, neu] = best.try_emplace({s, q}, f);
          if (!neu) it->second = std::min(it->second, f);
          return;
        }
        for (int k = ab; k <= K; ++k) {
          v[static_cast<std::size_t>(i)] = k;
          weiter(i + 1, k);
        }
      };
      weiter(0, 0);
      for (long long S = 0; S <= N * K; ++S)
        for (long long Q = 0; Q <= N * K * K; Q += 3) {
          long long erwartet = std::numeric_limits<long long>::max();
          // Q is a lower limit on the squares, not an exact value. For N = 2, K = 2, S = 2 the
          // choice 1, 1 gives 2 while Q is at most 2; Q = 3 forces 0, 2 and gives 16.
          for (const auto& [sq, f] : best)
            if (sq.first == S && sq.second >= Q) erwartet = std::min(erwartet, f);
          if (erwartet == std::numeric_limits<long long>::max()) continue;
          // The loop variable S does not hide the namespace here, since a name before :: is looked
          // up only among namespaces, types and templates.
          EXPECT_EQ(S::MinVierteSumme(N, S, Q, K), erwartet)
              << N << " " << K << " " << S << " " << Q;
        }
    }
}

TEST(StartreihenfolgeStruktur, BudgetSharesStepsAndTime) {
  S::Budget b;
  b.Schritte = 1000;
  EXPECT_EQ(b.Teil(0, 0.25).Schritte, 250);
  EXPECT_EQ(b.Teil(0.25, 1).Schritte, 750);
  EXPECT_TRUE(b.Um(1000));
  EXPECT_FALSE(b.Um(999));
  S::Budget t;
  t.Beginn = std::chrono::steady_clock::now();
  t.Ende = t.Beginn + std::chrono::seconds(100);
  const S::Budget h = t.Teil(0.5, 1);
  EXPECT_EQ(h.Ende, t.Ende);
  EXPECT_EQ(h.Beginn, t.Beginn + std::chrono::seconds(50));
  bool stopp = true;
  t.Stopp = [&] { return stopp; };
  // A true answer from Stopp ends the budget at once, even with no step taken and time left.
  EXPECT_TRUE(t.Um(0));
}
