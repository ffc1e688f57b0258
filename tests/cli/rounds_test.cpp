/*
 * Checks that adding and removing rounds keeps the scores with the right round. Every test starts
 * from a freshly generated competition with five preliminary rounds and a fly-off, and each
 * command writes its result to another file, so all variants can be compared with the same input.
 * The comparison counts score records per round: when a round goes or comes, the counts of the
 * later rounds must move with their numbers. Refused calls must leave the input as it was.
 */
#include "clitest.h"

#include "foundation/platform.h"
#include "model/wettbewerb.h"
#include "persistence/loadwettbewerb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class CliRounds : public CliOrdnerTest {
protected:
  // The base class goes first, since the demo command already writes into the folder of the
  // fixture. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    CliOrdnerTest::SetUp();
    // 5 preliminary rounds and one fly-off, every preliminary round scored.
    ASSERT_EQ(Cli({"demo", P("in.wtb"), "--rule", "F3J", "--pilots", "12", "--scores"}), 0) << err_;
  }
  std::unique_ptr<WettbewerbType> Lesen(const std::string& name) {
    auto w = TLoadWettbewerbForm::WettbewerbFileLoad((dir_ / name).u16string());
    EXPECT_TRUE(w) << name;
    return w;
  }
  // Score records per round.
  static std::map<int, int> ProRunde(const WettbewerbType& w) {
    std::map<int, int> n;
    for (const WertungType& x : w.WertungRootPtr)
      ++n[x.DurchgangNr];
    return n;
  }
};

} // namespace

TEST_F(CliRounds, RemovingAndAddingRenumberTheLaterRounds) {
  auto ein = Lesen("in.wtb");
  ASSERT_EQ(ein->AnzVorrunden, 5);
  ASSERT_EQ(ein->AnzDurchgaenge, 6);
  const std::map<int, int> vorher = ProRunde(*ein);
  ASSERT_EQ(vorher.size(), 6u); // the fly-off is scored as well

  // Every preliminary round is flown: the last one goes.
  ASSERT_EQ(Cli({"rounds", "remove", P("in.wtb"), "--kind", "vorrunde", "--out", P("a.wtb")}), 0)
      << err_;
  EXPECT_NE(out_.find("Durchgang 5 entfernt"), std::string::npos) << out_;
  auto a = Lesen("a.wtb");
  EXPECT_EQ(a->AnzVorrunden, 4);
  EXPECT_EQ(a->AnzDurchgaenge, 5);
  EXPECT_EQ(a->StreicherAbDurchg, 4);
  // The records of round 5 are gone and the fly-off moves from 6 to 5. Comparing with the counts
  // from before shows that no other round gained or lost a record.
  EXPECT_EQ(ProRunde(*a), (std::map<int, int>{{1, vorher.at(1)},
                                              {2, vorher.at(2)},
                                              {3, vorher.at(3)},
                                              {4, vorher.at(4)},
                                              {5, vorher.at(6)}}));

  ASSERT_EQ(Cli({"rounds", "remove", P("in.wtb"), "--kind", "vorrunde", "--round", "2", "--out",
                 P("b.wtb"), "--json"}),
            0)
      << err_;
  EXPECT_NE(out_.find("\"DurchgangNr\": 2"), std::string::npos) << out_;
  auto b = Lesen("b.wtb");
  // Here rounds 3, 4, 5 and the fly-off 6 each move down by one, so old round 3 is now round 2.
  EXPECT_EQ(ProRunde(*b), (std::map<int, int>{{1, vorher.at(1)},
                                              {2, vorher.at(3)},
                                              {3, vorher.at(4)},
                                              {4, vorher.at(5)},
                                              {5, vorher.at(6)}}));

  ASSERT_EQ(Cli({"rounds", "add", P("in.wtb"), "--kind", "vorrunde", "--out", P("c.wtb")}), 0)
      << err_;
  auto c = Lesen("c.wtb");
  EXPECT_EQ(c->AnzVorrunden, 6);
  EXPECT_EQ(c->AnzDurchgaenge, 7);
  // The new preliminary round becomes number 6 and has no records, so key 6 is missing; the
  // fly-off moves up to 7.
  EXPECT_EQ(ProRunde(*c), (std::map<int, int>{{1, vorher.at(1)},
                                              {2, vorher.at(2)},
                                              {3, vorher.at(3)},
                                              {4, vorher.at(4)},
                                              {5, vorher.at(5)},
                                              {7, vorher.at(6)}}));

  ASSERT_EQ(Cli({"rounds", "add", P("in.wtb"), "--kind", "jugflyoff", "--out", P("d.wtb")}), 0);
  EXPECT_EQ(Lesen("d.wtb")->AnzDurchgaenge, 7);
  EXPECT_EQ(Lesen("d.wtb")->AnzSeniorenFlyOff, 1);
}

TEST_F(CliRounds, RefusalsAndBadInput) {
  const std::string ein = P("in.wtb");
  struct Fall {
    std::vector<std::string> Args;
    int Rc;
  };
  // Code 1 covers requests that do not fit: no round of the kind, round 5 being a preliminary
  // round and not a fly-off, an unknown kind, a missing --out. Code 2 covers files that cannot be
  // read or written.
  const Fall faelle[] = {
      {{"rounds", "remove", ein, "--kind", "jugflyoff", "--out", P("x.wtb")}, 1},
      {{"rounds", "remove", ein, "--kind", "senflyoff", "--round", "5", "--out", P("x.wtb")}, 1},
      {{"rounds", "add", ein, "--kind", "finale", "--out", P("x.wtb")}, 1},
      {{"rounds", "add", ein, "--kind", "vorrunde"}, 1},
      {{"rounds", "add", P("fehlt.wtb"), "--kind", "vorrunde", "--out", P("x.wtb")}, 2},
      {{"rounds", "add", ein, "--kind", "vorrunde", "--out", P("kein/ordner/x.wtb")}, 2},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Cli(f.Args), f.Rc) << f.Args[1] << " " << f.Args[2];
    EXPECT_FALSE(err_.empty());
  }
  // Checked once after all cases, because a file written by any of them would still be there.
  EXPECT_FALSE(fs::exists(P("x.wtb")));
  EXPECT_EQ(Lesen("in.wtb")->AnzDurchgaenge, 6);
}
