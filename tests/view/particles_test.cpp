/*
 * Checks the sparkle particles from spawning through flight and fading to removal. SpawnParticle
 * adds one to the shared engine with random values from its preset, UpdateParticles moves and
 * fades them, and DrawParticles records their draw calls. Tests that need exact numbers overwrite
 * the random fields after spawning; the others check ranges and variety. The fixed seed makes each
 * run repeat the same values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "start/random.h"
#include "view/uParticles.h"
#include "view_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class Particles : public view_test::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    SeedRandom(7);
    CreateParticleEngine();
  }

  // The cast is unchecked and holds only while the engine's sprites are all particles; at() throws
  // on a position past the end.
  static TParticle& Particle(std::size_t position) {
    return static_cast<TParticle&>(*particles->sprites.at(position));
  }

  // A preset-1 particle born at (100, 100) with a known flight.
  static TParticle& SpawnFlying(float heading, float speed, int32_t color = 0xFFFFFF) {
    SpawnParticle(1, color, 100.0f, 100.0f);
    // The newest particle is last in the list, and its random heading and speed are replaced here.
    TParticle& p = Particle(particles->sprites.size() - 1);
    p.heading = heading;
    p.speed = speed;
    return p;
  }

  // The sparkle's draw line of each particle in one fresh drawing.
  static Lines DrawnSparkles() {
    fake::ClearCalls();
    DrawParticles();
    return fake::Calls("SSprite_Draw sparkle");
  }
};

// The exact place is kept in posX and posY, and x and y are its rounded form: 101.5 shows as 102,
// and the next step gives 103. Rounding does not feed back into the flight. Until the first update
// x and y are 0, not the place of birth.
TEST_F(Particles, FliesStraightAlongItsHeadingWithYDownward) {
  struct Case {
    float heading, speed;
    float posX, posY;  // after the first update
    int32_t x1, y1, x2, y2;
  };
  const Case cases[] = {{0, 1.5f, 101.5f, 100, 102, 100, 103, 100},
                        {90, 1.5f, 100, 101.5f, 100, 102, 100, 103},
                        {180, 2, 98, 100, 98, 100, 96, 100},
                        {270, 2, 100, 98, 100, 98, 100, 96}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    CreateParticleEngine();
    TParticle& p = SpawnFlying(c.heading, c.speed);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    UpdateParticles();
    EXPECT_NEAR(p.posX, c.posX, 1e-4);
    EXPECT_NEAR(p.posY, c.posY, 1e-4);
    EXPECT_EQ(p.angle, static_cast<int32_t>(c.heading));
    EXPECT_EQ(std::pair(p.x, p.y), std::pair(c.x1, c.y1));
    UpdateParticles();
    EXPECT_EQ(std::pair(p.x, p.y), std::pair(c.x2, c.y2));
  }
}

// Turning first sends the first step down to (100, 102); turning afterwards would have given (102,
// 100).
TEST_F(Particles, TurnIsAddedToTheHeadingBeforeEachStep) {
  TParticle& p = SpawnFlying(0, 2);
  p.turn = 90;
  UpdateParticles();
  EXPECT_EQ(p.angle, 90);
  EXPECT_EQ(std::pair(p.x, p.y), std::pair(100, 102));
}

TEST_F(Particles, DrawsAGlowingTintedScaledSparkleTurnedToItsHeading) {
  TParticle& p = SpawnFlying(90, 1.5f, 0x11FFFF);
  p.fadeStep = 3.0f;
  UpdateParticles();
  fake::ClearCalls();
  DrawParticles();
  EXPECT_EQ(fake::Calls(),
            (Lines{"FX_SetBlendMode 1", "FX_SetScale 2 2", "FX_SetColorMix 0x11ffff",
                   "SSprite_Draw sparkle 100 102 32 32 252 90 25", "FX_SetBlendMode 0"}));
}

// Opacity starts at 255 and 255 / 3 = 85, so 3 is left after update 84 and 0 after update 85.
// Dying only sets the flag: the particle still counts until update 86 removes it.
TEST_F(Particles, FadeOfThreeDiesInItsEightyFifthUpdateAndGoesInTheNext) {
  TParticle& p = SpawnFlying(0, 1.5f);
  p.fadeStep = 3.0f;
  UpdateParticles();
  EXPECT_EQ(DrawnSparkles(), Lines{"SSprite_Draw sparkle 102 100 32 32 252 0 25"});
  UpdateParticles();
  EXPECT_EQ(DrawnSparkles(), Lines{"SSprite_Draw sparkle 103 100 32 32 249 0 25"});
  for (int update = 3; update <= 84; ++update) UpdateParticles();
  EXPECT_FALSE(p.dead);
  EXPECT_FLOAT_EQ(p.opacity, 3.0f);
  UpdateParticles();
  EXPECT_TRUE(p.dead);
  EXPECT_FLOAT_EQ(p.opacity, 0.0f);
  EXPECT_EQ(particles->count, 1);
  UpdateParticles();
  EXPECT_EQ(particles->count, 0);
  EXPECT_TRUE(DrawnSparkles().empty());
}

// A particle dies once less than one fade step of opacity is left, so it lives 255 / fadeStep
// updates rounded down. At 4.4, 57 updates leave 4.2 and it is dead without reaching 0.
TEST_F(Particles, LifetimeFollowsTheFadeStep) {
  struct Case {
    float fadeStep;
    int updates;
  };
  for (const auto& c : {Case{2.0f, 127}, Case{4.4f, 57}, Case{9.9f, 25}}) {
    SCOPED_TRACE(c.fadeStep);
    CreateParticleEngine();
    SpawnParticle(1, 0xFFFFFF, 0.0f, 0.0f);
    TParticle& p = Particle(0);
    p.fadeStep = c.fadeStep;
    int updates = 0;
    while (!p.dead) {
      UpdateParticles();
      ++updates;
    }
    EXPECT_EQ(updates, c.updates);
  }
}

// Whole multiples of a step between two bounds, as Random(n) / divisor + offset gives.
void ExpectSteps(float value, float low, float high, float step) {
  EXPECT_GE(value, low - 1e-4f);
  EXPECT_LE(value, high + 1e-4f);
  // For a fade step of 2.3 in the range from 2.0 by 0.1 this gives 3. The tolerance absorbs float
  // error.
  const float steps = (value - low) / step;
  EXPECT_NEAR(steps, std::round(steps), 1e-3f);
}

TEST_F(Particles, PresetsSetTheirFlightAndFade) {
  struct Range {
    float low, high, step;
  };
  struct Case {
    uint8_t preset;
    Range fadeStep, speed, scale;
  };
  const Case cases[] = {{0, {5.0f, 9.9f, 0.1f}, {0.5f, 0.5f, 1}, {0.5f, 0.99f, 0.01f}},
                        {1, {2.0f, 4.4f, 0.1f}, {1.5f, 1.9f, 0.1f}, {2, 2, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(+c.preset);
    CreateParticleEngine();
    for (int i = 0; i < 200; ++i) SpawnParticle(c.preset, 0xFFFFFF, 12.5f, 40.0f);
    for (int i = 0; i < 200; ++i) {
      const TParticle& p = Particle(i);
      EXPECT_EQ(p.preset, c.preset);
      EXPECT_EQ(p.index, i);
      ExpectSteps(p.heading, 0, 359, 1);
      ExpectSteps(p.fadeStep, c.fadeStep.low, c.fadeStep.high, c.fadeStep.step);
      ExpectSteps(p.speed, c.speed.low, c.speed.high, c.speed.step);
      ExpectSteps(p.scale, c.scale.low, c.scale.high, c.scale.step);
      EXPECT_EQ(p.turn, 0.0f);
      EXPECT_EQ(p.opacity, 255.0f);
      EXPECT_EQ(std::pair(p.posX, p.posY), std::pair(12.5f, 40.0f));
      EXPECT_EQ(std::pair(p.x, p.y), std::pair(0, 0));
    }
  }
}

// Repeats are allowed, since preset 1 has just 25 possible fade steps, from 2.0 to 4.4. A value
// drawn once and shared would leave a single entry in the set.
TEST_F(Particles, PresetsDrawFreshRandomValuesForEachParticle) {
  for (int i = 0; i < 50; ++i) SpawnParticle(1, 0xFFFFFF, 0.0f, 0.0f);
  std::set<float> headings, fades;
  for (int i = 0; i < 50; ++i) {
    headings.insert(Particle(i).heading);
    fades.insert(Particle(i).fadeStep);
  }
  EXPECT_GT(headings.size(), 10u);
  EXPECT_GT(fades.size(), 5u);
}

TEST_F(Particles, UnknownPresetSpawnsNothing) {
  SpawnParticle(2, 0xFFFFFF, 0.0f, 0.0f);
  EXPECT_EQ(particles->count, 0);
}

TEST_F(Particles, NothingHappensBeforeTheEngineIsCreated) {
  // With no engine, all three calls must return without effect, and SpawnParticle must not create
  // one.
  particles.reset();
  SpawnParticle(1, 0xFFFFFF, 0.0f, 0.0f);
  UpdateParticles();
  DrawParticles();
  EXPECT_FALSE(particles);
  EXPECT_TRUE(fake::Calls().empty());
}

}  // namespace
