/*
 * Fires bullets from the pool, directly or through an armed fighter, and steps the engine to see
 * whom they hurt, how they are turned and when they go back. A bullet flies until it meets a
 * fighter, a wall or the edge of the arena; in the first two cases it plays an explosion before
 * its return. The tests follow this through the victims' health, the live flag, the animation on
 * track 0 and the list of bullets still out of the pool.
 */
#include <algorithm>

#include "engine/anim/TrackEntry.h"
#include "game/fighters/Bullet.h"
#include "tests/game/fighters/FighterFixture.h"

namespace velkarn::test {
namespace {

class BulletTest : public FighterFixture {
protected:
    // A bullet from the pool at `at`, aimed at `target` by a shooter with this object id.
    Bullet& Fire(engine::Vec2 at, engine::Vec2 target, int shooterId = 0, int damage = 3) {
        auto* bullet = pool->GetObject(FighterTemplates::Bullet(), at)->GetComponent<Bullet>();
        // Pooled bullets are used again, so target, shooter and damage have to be set anew on each
        // shot.
        bullet->Setup(target, shooterId, damage);
        return *bullet;
    }
    std::vector<Bullet*> Flying() { return engine.FindObjectsOfType<Bullet>(); }
    // Gives an empty string when nothing plays on track 0, so a comparison with an animation name
    // just fails.
    static std::string TrackOf(const Bullet& b) {
        auto entry = b.anim->GetCurrent(0);
        return entry ? entry->animationName() : "";
    }
};

TEST_F(BulletTest, AShotPassesItsShooterAndHurtsOnlyTheFirstFighterInItsWay) {
    for (std::int32_t gunId : {1, 2}) {
        SCOPED_TRACE(gunId == 1 ? "ordinary gun" : "advert gun");
        // The second round stands 25 units away, so that the fighters left from the first are not
        // in its line of fire.
        float x = gunId == 1 ? -10.0f : 15.0f;
        TestFighter& shooter = Spawn(x);
        TestFighter& first = Spawn(x - 3.0f);
        TestFighter& behind = Spawn(x - 4.5f);
        Frames(2);
        shooter.TakeWeapon(ItemType::Gun, gunId);
        // Health is read once the gun is in hand, so only the shot itself can account for a
        // difference.
        const int shooterHp = shooter.currentHp(), firstHp = first.currentHp(),
                  behindHp = behind.currentHp();
        shooter.MakeDamage();
        ASSERT_EQ(Flying().size(), 1u);
        Seconds(1.5f);
        EXPECT_EQ(shooter.currentHp(), shooterHp);
        EXPECT_EQ(first.currentHp(), firstHp - (gunId == 1 ? 3 : 6));
        EXPECT_EQ(behind.currentHp(), behindHp);
        EXPECT_TRUE(Flying().empty()) << "back in the pool once the explosion is over";
    }
}

// Two fighters the shot meets in the same step: one of them takes it.
TEST_F(BulletTest, FightersSideBySideShareOneShot) {
    TestFighter& a = Spawn(-3.0f);
    TestFighter& b = Spawn(-3.0f);
    Frames(2);
    // Either fighter may be the one hit, so the loss is taken from the sum: 3 means one hit, 6
    // would mean both were hurt.
    const int before = a.currentHp() + b.currentHp();
    Fire({0.0f, 1.0f}, {-1.0f, 1.0f});
    Seconds(1.5f);
    EXPECT_EQ(before - (a.currentHp() + b.currentHp()), 3);
}

TEST_F(BulletTest, ABulletGoesThroughTheFighterWhoFiredIt) {
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "its own shot" : "someone else's");
        TestFighter& f = Spawn(own ? -10.0f : 10.0f);
        Frames(2);
        const int hp = f.currentHp();
        // The bullet starts inside the fighter's body, one unit above its position, so they touch
        // from the first step and only the shooter id decides whether it hurts.
        engine::Vec2 inside = f.transform().position() + engine::Vec2{0.0f, 1.0f};
        Bullet& b = Fire(inside, inside + engine::Vec2{-1.0f, 0.0f},
                         own ? f.gameObject().GetInstanceID() : 0);
        Frames(3);
        EXPECT_EQ(f.currentHp(), own ? hp : hp - 3);
        EXPECT_EQ(b.isLive, own);
    }
}

TEST_F(BulletTest, TheTenthShotEmptiesAnOrdinaryGunButStillFires) {
    for (std::int32_t gunId : {1, 2}) {
        SCOPED_TRACE(gunId == 1 ? "ordinary gun" : "advert gun");
        TestFighter& shooter = Spawn(gunId == 1 ? -10.0f : 10.0f);
        Frames(2);
        shooter.TakeWeapon(ItemType::Gun, gunId);
        // No frame runs between the shots, so all ten bullets are still out when they are counted.
        for (int shot = 1; shot <= 10; ++shot) {
            ASSERT_EQ(shooter.hasItemType, ItemType::Gun) << "before shot " << shot;
            shooter.MakeDamage();
        }
        EXPECT_EQ(Flying().size(), 10u);
        EXPECT_EQ(shooter.hasItemType, gunId == 1 ? ItemType::None : ItemType::Gun);
        engine.Destroy(shooter.gameObject());
        // Bullets still in the air are handed back, so the second round counts only its own ten.
        for (Bullet* b : Flying()) pool->ReleaseObject(b->gameObject());
        Frames(1);
    }
}

TEST_F(BulletTest, TheShotIsTurnedAlongItsFlightTheSameWayForBothDirections) {
    Bullet& left = Fire({0.0f, 3.0f}, {-1.0f, 3.0f});
    Bullet& right = Fire({0.0f, 5.0f}, {1.0f, 5.0f});
    EXPECT_FALSE(left.isFaceRight);
    EXPECT_TRUE(right.isFaceRight);
    // The bolt art points to -x: flying left it stays as drawn, flying right it is turned round.
    EXPECT_NEAR(left.transform().rotation(), 0.0f, 0.01f);
    // A half turn may be given as 180 or -180, hence the absolute value.
    EXPECT_NEAR(std::abs(right.transform().rotation()), 180.0f, 0.01f);
    Frames(30);
    EXPECT_LT(left.transform().position().x, -4.0f);
    EXPECT_GT(right.transform().position().x, 4.0f);
    EXPECT_NEAR(left.transform().position().y, 3.0f, 0.001f) << "no gravity on a shot";
}

TEST_F(BulletTest, AnExplosionOnAWallHurtsWhoeverWalksIntoItUntilItEnds) {
    Block("Wall", {5.0f, 2.0f}, {1.0f, 4.0f});
    Bullet& bullet = Fire({2.0f, 1.0f}, {3.0f, 1.0f});
    ASSERT_TRUE(FramesUntil([&] { return TrackOf(bullet) == "gun_shoot_3"; }, 60));
    // The bullet is still live while it explodes against a wall; that is what lets the blast hurt
    // the fighter placed in it below.
    EXPECT_TRUE(bullet.isLive);
    engine::Vec2 blast = bullet.transform().position();
    Frames(5);
    EXPECT_NEAR(bullet.transform().position().x, blast.x, 0.01f) << "the blast stays where it hit";
    TestFighter& walker = Spawn(blast.x);
    const int hp = walker.currentHp();
    Frames(3);
    EXPECT_EQ(walker.currentHp(), hp - 3);
    EXPECT_FALSE(bullet.isLive) << "it hurts one fighter at most";
    EXPECT_TRUE(FramesUntil([&] { return Flying().empty(); }, 60));
}

TEST_F(BulletTest, AShotThatLeavesTheArenaGoesBackWithoutExplodingAndOnlyOnce) {
    Bullet& bullet = Fire({49.0f, 10.0f}, {50.0f, 10.0f});
    ASSERT_TRUE(FramesUntil([&] { return Flying().empty(); }, 60));
    // The flight animation is still on the track after the return, which shows that no explosion
    // was started.
    EXPECT_EQ(TrackOf(bullet), "gun_shoot_2");
    EXPECT_FALSE(bullet.isLive);

    // Out of the square while its explosion plays: back when it leaves, and the explosion
    // that would have ended later does not hand it back again from under its next shooter.
    Bullet& blasting = Fire({49.9f, 10.0f}, {51.0f, 10.0f});
    // The explosion is started by hand and the bullet then moved past the edge, so two reasons to
    // return it meet: leaving the arena now and the end of the explosion later.
    blasting.Exploside();
    blasting.transform().SetPosition({50.5f, 10.0f});
    Frames(1);
    ASSERT_TRUE(Flying().empty());
    Bullet& next = Fire({0.0f, 10.0f}, {-1.0f, 10.0f});
    Bullet& another = Fire({0.0f, 12.0f}, {-1.0f, 12.0f});
    // A bullet put in the pool twice would be handed to two shooters at once.
    EXPECT_NE(&next, &another);
    // Long enough for the old explosion to have ended; a late return would take one of the two new
    // bullets out of the count.
    Seconds(0.5f);
    EXPECT_EQ(Flying().size(), 2u);
}

}  // namespace
}  // namespace velkarn::test
