/*
 * Draws the aim preview from one circle cast against the walls. `MakeLine` lays the main line out
 * up to the hit, puts the cap there and turns the short line to the mirrored direction. Between
 * those calls each `ObjectParade` moves its own dots and reuses the one that reaches the end.
 * `ArrowChild` then hides dots by height, apart from that reuse.
 */
#include "game/gameplay/aim/ArrowLiner.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/gameplay/balls/BallManager.h"
#include "game/player/PlayerManager.h"

namespace zq {
namespace {

constexpr float kDotSpacing = 0.1F;
constexpr float kCastRadius = GlobalDefines::g_BallScale * 0.002F * BallManager::normalBallSize;
constexpr float kCastLength = 1800;
constexpr float kCapScale = GlobalDefines::g_BallScale * 12 / kUiUnitsPerWorldUnit;
constexpr float kBounceLineOffset = 0.3F;
constexpr Color kAnchoredColor = Color::FromBytes(237, 151, 52);

}  // namespace

ZQ_BEHAVIOUR(ArrowChild);
ZQ_BEHAVIOUR(ObjectParade);
ZQ_BEHAVIOUR(ArrowLiner);

void ArrowChild::Describe(Schema<ArrowChild>& schema) {
    schema.Field(ZQ_MEMBER(ownSprite));
    schema.Field(ZQ_MEMBER(limit_y));
}

void ArrowChild::OnLateFrame() {
    // Alpha, not the active flag, because `ObjectParade` reads that flag to tell which dots are in
    // use.
    ownSprite->SetAlpha(Object().WorldPosition().y > limit_y ? 0 : 1);
}

void ObjectParade::Describe(Schema<ObjectParade>& schema) {
    schema.Field(ZQ_MEMBER(Sample));
    schema.Field(ZQ_MEMBER(arrowSpeed));
}

void ObjectParade::Init(float length, int gap, float offset) {
    goal = length;
    dotGap = gap;
    const std::size_t kept = pool.size();
    // Ten dots to a unit, rounded up: length 2.16 with no gap gives 22 dots, length 5 with a gap
    // of 2 gives 48. The pool never shrinks; surplus dots are only switched off below.
    const std::size_t count = std::max(CeilToInt(length * 10) - gap, 0);
    while (pool.size() < count) {
        pool.push_back(InstantiateWith(Sample, Object()));
        pool.back()->Object().SetName("Arrow_" + std::to_string(pool.size() - 1));
        pool.back()->Object().SetLocalScale({kDotSpacing, kDotSpacing, 0});
    }
    for (std::size_t index = 0; index < pool.size(); ++index) {
        pool[index]->Object().SetActive(index < count);
        pool[index]->Object().SetLocalPosition(
            {0, static_cast<float>(index) * kDotSpacing + (index < kept ? 0 : offset), 0});
    }
    AnchorLine(false);
}

void ObjectParade::AnchorLine(bool isAnchored) {
    anchored = isAnchored;
    // Hidden dots are tinted too, so that they have the right colour when they rejoin the line.
    for (const Ref<ArrowChild>& dot : pool) dot->ownSprite->SetTint(anchored ? kAnchoredColor : kWhite);
}

void ObjectParade::OnFrame() {
    constexpr float kSlack = kDotSpacing / 4;
    const float advance = kDotSpacing * arrowSpeed * Time::Delta() * (anchored ? 0.5F : 1);
    // For length 5 and gap 2 this is 4.825. The last of the 48 dots starts at 4.7, so it leaves
    // once the line has moved just over 0.125. The first dot is then near 0.125, and the returning
    // one goes to about 0.025.
    const float end = goal - static_cast<float>(dotGap) * kDotSpacing + kSlack;
    auto arrived = pool.end();
    for (auto dot = pool.begin(); dot != pool.end(); ++dot) {
        SceneObject& object = (*dot)->Object();
        if (!object.IsActive()) continue;
        object.SetLocalPosition(0, object.LocalPosition().y + advance);
        if (object.LocalPosition().y <= end) continue;
        object.SetActive(false);
        arrived = dot;
    }
    if (arrived == pool.end()) return;

    // The dot that has left the end joins the line again at its start.
    const float first = pool.front()->Object().LocalPosition().y;
    // With the first dot this close to the start there is no room before it. The arrived dot then
    // stays hidden until `Init` lays the line out again.
    if (first <= kSlack) return;
    // Moves just that dot to the front and shifts those before it by one, which keeps the pool in
    // order along the line.
    std::rotate(pool.begin(), arrived, arrived + 1);
    pool.front()->Object().SetLocalPosition(0, first - kDotSpacing);
    pool.front()->Object().SetActive(true);
}

void ArrowLiner::Describe(Schema<ArrowLiner>& schema) {
    schema.Field(ZQ_MEMBER(CapSample));
    schema.Field(ZQ_MEMBER(mainLine));
    schema.Field(ZQ_MEMBER(subLine));
}

void ArrowLiner::MakeLine(Vec2 direction) {
    const Vec2 shot = -Normalized(direction);
    const std::optional<CastHit> hit =
        Physics::CircleCast(Object().WorldPosition(), kCastRadius, shot, kCastLength, "Wall");
    if (cap) cap->Object().SetActive(hit.has_value());
    // Without a wall ahead only the cap is hidden; both lines keep their last layout.
    if (!hit) return;

    mainLine->Init(hit->distance, dotGap, 0);
    PlaceCap(hit->distance);
    // The short line has a fixed length, so it is laid out once and its dots march on undisturbed
    // while the aim moves. `Init` would also have cleared the anchored look, hence the separate
    // `AnchorLine(false)` after it.
    if (!std::exchange(subLineInited, true)) subLine->Init(subLineLength, 0, kBounceLineOffset);
    subLine->AnchorLine(false);
    subLine->Object().SetLocalPosition({0, hit->distance, 0});
    // Mirrors the shot at the wall: (0.6, 0.8) against normal (-1, 0) becomes (-0.6, 0.8). The
    // angle is taken from the shot because this object is already turned to it.
    subLine->Object().SetLocalRotation(SignedAngle(shot, shot - 2 * Dot(shot, hit->normal) * hit->normal));
}

void ArrowLiner::PlaceCap(float distance) {
    // The cap is made at the first wall hit and then reused, so a later change of the ball's
    // picture needs a call of `ResetDemoImage`.
    if (!cap) {
        cap = InstantiateWith(CapSample, Object());
        cap->Object().SetName("Cap");
        cap->Object().SetLocalScale({kCapScale, kCapScale, 1});
        cap->Object().SetActive(true);
        ResetDemoImage();
    }
    cap->Object().SetLocalPosition({0, distance, 0});
    cap->Object().SetLocalRotation(BallManager::Instance()->nowAngle);
}

void ArrowLiner::ResetDemoImage() {
    cap->SetImage(PlayerManager::Instance()->ballZip.at(BallManager::Instance()->normalBall.index));
}

void ArrowLiner::AnchorLine() {
    mainLine->AnchorLine(true);
    subLine->AnchorLine(true);
}

}  // namespace zq
