/*
 * Checks, against a recording engine fake, how a sprite list keeps positions, draw order and
 * ownership in step, and how a lone sprite draws and animates. Probes put in through AddProbe
 * write their updates, removals and frees into the fixture's log, so a test compares a whole run
 * of events with one expected list. Drawing leaves no trace in that log; those tests read the
 * fake's recorded calls, which have to be cleared between cases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fake/fake_engine.h"
#include "start/program_state.h"
#include "view/uSpriteEngine.h"

namespace {

using Lines = std::vector<std::string>;

// A sprite that writes what happens to it into a shared log.
class Probe : public CSprite {
 public:
  Probe(Lines& log, std::string name) : log_(log), name_(std::move(name)) {}
  // Logged apart from "remove", so the tests can see that OnRemove runs first and that the engine
  // really frees the sprite.
  ~Probe() override { log_.push_back("free " + name_); }
  void OnRemove() override { log_.push_back("remove " + name_); }
  void Update() override {
    log_.push_back("update " + name_);
    if (onUpdate) onUpdate();
  }
  const std::string& name() const { return name_; }

  std::function<void()> onUpdate;

 private:
  Lines& log_;
  std::string name_;
};

class SpriteEngine : public testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    ResetProgramState();
  }

  Probe& AddProbe(const std::string& name, int32_t z = 0) {
    auto probe = std::make_unique<Probe>(log, name);
    // Taken before the move: afterwards `probe` is null, while the object itself stays where it
    // is. The reference ends when the engine frees the sprite.
    Probe& added = *probe;
    added.z = z;
    added.texture = fake::TextureNamed(name);
    engine->Put(engine->Add(), std::move(probe));
    return added;
  }

  // The names of the sprites by position, each checked to know its position.
  Lines Names() const {
    Lines names;
    for (std::size_t i = 0; i < engine->sprites.size(); ++i) {
      EXPECT_EQ(engine->sprites[i]->index, static_cast<int32_t>(i));
      // The cast is unchecked, so Names() may be called only when AddProbe filled each position; a
      // bare Add() is not enough.
      names.push_back(static_cast<const Probe&>(*engine->sprites[i]).name());
    }
    EXPECT_EQ(engine->count, static_cast<int32_t>(names.size()));
    EXPECT_EQ(engine->order.size(), names.size());
    return names;
  }

  // Declared before `engine`, hence destroyed after it: probes freed with the engine still write
  // into this log.
  Lines log;
  std::unique_ptr<CSpriteEngine> engine = std::make_unique<CSpriteEngine>();
};

TEST_F(SpriteEngine, AddAnswersTheNextPositionAndExtendsTheOrder) {
  EXPECT_EQ(engine->Add(), 0);
  EXPECT_EQ(engine->Add(), 1);
  EXPECT_EQ(engine->count, 2);
  EXPECT_EQ(engine->order, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(engine->sprites.size(), 2u);
}

TEST_F(SpriteEngine, RemoveFreesTheSpriteAndMovesTheLaterOnesDown) {
  struct Case {
    int32_t position;
    Lines remaining, log;
  };
  // Positions 3 and -1 lie just outside the list of three: nothing may be removed, freed or
  // logged.
  const Case cases[] = {{0, {"b", "c"}, {"remove a", "free a"}},
                        {1, {"a", "c"}, {"remove b", "free b"}},
                        {2, {"a", "b"}, {"remove c", "free c"}},
                        {3, {"a", "b", "c"}, {}},
                        {-1, {"a", "b", "c"}, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    engine = std::make_unique<CSpriteEngine>();
    log.clear();  // the last case's sprites are freed with its engine
    AddProbe("a", 1);
    AddProbe("b", 2);
    AddProbe("c", 3);
    engine->Draw();  // the largest z first: the order becomes 2, 1, 0
    // A reversed order gives the later check its force. Dropping position 1 from 2, 1, 0 and
    // renumbering would leave 1, 0, but the test wants 0, 1: a removal resets the order to plain
    // list order.
    ASSERT_EQ(engine->order, (std::vector<int32_t>{2, 1, 0}));
    engine->Remove(c.position);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(Names(), c.remaining);
    if (c.remaining.size() == 2) {
      EXPECT_EQ(engine->order, (std::vector<int32_t>{0, 1}));
    }
  }
}

TEST_F(SpriteEngine, RemoveOnAnEmptyEngineDoesNothing) {
  engine->Remove(0);
  EXPECT_EQ(engine->count, 0);
  EXPECT_TRUE(engine->sprites.empty());
}

// Once b goes, c slides from position 2 to 1. A pass that stepped on regardless would miss c, and
// the log would lack its removal. Dead sprites get no update either.
TEST_F(SpriteEngine, UpdateRemovesTwoDeadNeighboursInOnePass) {
  AddProbe("a");
  AddProbe("b").dead = true;
  AddProbe("c").dead = true;
  AddProbe("d");
  engine->Update();
  EXPECT_EQ(log, (Lines{"update a", "remove b", "free b", "remove c", "free c", "update d"}));
  EXPECT_EQ(Names(), (Lines{"a", "d"}));
  EXPECT_EQ(engine->order, (std::vector<int32_t>{0, 1}));
}

// The first pass leaves the sprite in place although it is already dead; the second removes it
// without another update, so "update a" appears once. `dying` dangles after that.
TEST_F(SpriteEngine, SpriteDyingInItsUpdateIsRemovedInTheNextPass) {
  Probe& dying = AddProbe("a");
  dying.onUpdate = [&dying] { dying.dead = true; };
  engine->Update();
  EXPECT_EQ(engine->count, 1);
  engine->Update();
  EXPECT_EQ(log, (Lines{"update a", "remove a", "free a"}));
  EXPECT_EQ(engine->count, 0);
}

TEST_F(SpriteEngine, SpriteAddedDuringAPassIsUpdatedInIt) {
  Probe& parent = AddProbe("a");
  parent.onUpdate = [&] {
    parent.onUpdate = nullptr;
    AddProbe("b");
  };
  engine->Update();
  EXPECT_EQ(log, (Lines{"update a", "update b"}));
}

TEST_F(SpriteEngine, DrawsInDepthOrder) {
  for (const bool ascending : {false, true}) {
    SCOPED_TRACE(ascending);
    engine = std::make_unique<CSpriteEngine>();
    fake::ClearCalls();
    // Added as 1, 5, 3, 2, which is neither rising nor falling, so drawing in list order fails
    // both rounds.
    AddProbe("z1", 1);
    AddProbe("z5", 5);
    AddProbe("z3", 3);
    AddProbe("z2", 2);
    engine->ascending = ascending;
    engine->Draw();
    const Lines descending = {"SSprite_Draw z5 0 0 0 0 255 0 1", "SSprite_Draw z3 0 0 0 0 255 0 1",
                              "SSprite_Draw z2 0 0 0 0 255 0 1", "SSprite_Draw z1 0 0 0 0 255 0 1"};
    EXPECT_EQ(fake::Calls(),
              ascending ? Lines(descending.rbegin(), descending.rend()) : descending);
  }
}

TEST(Sprite, DrawsTheWholeTextureOrOneFrameOfItsStrip) {
  fake::Install();
  struct Case {
    bool textured, animated;
    float frame;
    Lines expected;
  };
  // The strip frame is the nearest whole number: 2.6 draws 3 and 2.4 draws 2. Without `animated`
  // the frame plays no part, and without a texture nothing is drawn.
  const Case cases[] = {{false, false, 1.0f, {}},
                        {false, true, 1.0f, {}},
                        {true, false, 2.6f, {"SSprite_Draw gem 10 20 30 40 128 45 9"}},
                        {true, true, 2.6f, {"ASprite_Draw gem 10 20 30 40 3 128 45 9"}},
                        {true, true, 2.4f, {"ASprite_Draw gem 10 20 30 40 2 128 45 9"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.textured << c.animated << c.frame);
    CSprite sprite;
    sprite.x = 10;
    sprite.y = 20;
    sprite.w = 30;
    sprite.h = 40;
    sprite.alpha = 128;
    sprite.angle = 45;
    sprite.fx = 9;
    sprite.animated = c.animated;
    sprite.frame = c.frame;
    if (c.textured) sprite.texture = fake::TextureNamed("gem");
    fake::ClearCalls();
    sprite.Draw();
    EXPECT_EQ(fake::Calls(), c.expected);
  }
}

// The drawn frame never runs past the last of the strip's frames.
TEST(Sprite, AnimationWrapsToTheFirstFrame) {
  fake::Install();
  fake::state().frameCounts["strip"] = 4;
  struct Case {
    bool animated;
    float speed;
    std::vector<float> frames;
  };
  // Frames count from 1. At speed 0.75 the frame after 4.0 would be 4.75, which rounds to 5 on a
  // strip of 4; it restarts at exactly 1.0, with the excess dropped.
  const Case cases[] = {{true, 1.0f, {2, 3, 4, 1, 2}},
                        {true, 0.75f, {1.75f, 2.5f, 3.25f, 4.0f, 1.0f}},
                        {false, 1.0f, {1, 1, 1, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animated << " " << c.speed);
    CSprite sprite;
    sprite.texture = fake::TextureNamed("strip");
    sprite.animated = c.animated;
    sprite.animSpeed = c.speed;
    std::vector<float> frames;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      sprite.Update();
      frames.push_back(sprite.frame);
    }
    // Exact comparison works because these speeds and their sums are multiples of 0.25, which a
    // float holds without rounding.
    EXPECT_EQ(frames, c.frames);
  }
}

}  // namespace
