/*
 * Each step rebuilds the obstacle list from the registered colliders, moves the bodies one after
 * another, and queues what they met as events for the listeners. A body's circle is swept along
 * its velocity: at a hit the sweep is cut, its direction mirrored, and the rest of its length
 * flown on. Triggers do not stop a sweep but are sensed along each leg of it. The events hold
 * plain pointers, so the colliders must outlive the delivery. A circle cast uses the same search
 * for the first hit, on an obstacle list of its own.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/LayerRules.h"
#include "engine/physics/Obstacles.h"
#include "engine/scene/Time.h"

namespace zq {
namespace {

/// A corner must be nearer than a face by this much to count first. Along a flat row, rounding would otherwise let a
/// buried corner bend the bounce.
constexpr double kCornerHandicap = 1e-3;
/// Neighbouring cells leave rounding gaps of less than this between them.
constexpr double kGap = 1e-5;
/// More bounces than this in one step mean that the ball is wedged.
constexpr int kMostBounces = 16;

// Borrows the obstacle, so a hit must not outlive the list it was found in.
struct Hit {
    const Obstacle* obstacle;
    Touch touch;
};

// The filter is asked last, and only about a touch that would take the lead, so a rejected
// obstacle never hides one behind it.
template <class Filter>
std::optional<Hit> FirstHit(std::span<const Obstacle* const> obstacles, const Sweep& sweep, Filter stops) {
    // A corner at 2.0 ranks as 2.001 and loses to a face at 2.0005. Only the ranking is shifted;
    // the touch keeps its true distance.
    const auto rank = [](const Touch& touch) { return touch.distance + (touch.isCorner ? kCornerHandicap : 0); };
    std::optional<Hit> first;
    for (const Obstacle* obstacle : obstacles) {
        if (obstacle->collider->IsTrigger()) continue;
        const std::optional<Touch> touch = obstacle->shape.FirstTouch(sweep);
        if (touch && (!first || rank(*touch) < rank(first->touch)) && stops(*obstacle)) first = {obstacle, *touch};
    }
    return first;
}

template <class Call>
void TellListeners(const SceneObject& object, Call call) {
    // NOLINTNEXTLINE(modernize-loop-convert): by index, as a listener may add components.
    for (std::size_t index = 0; index < object.ComponentList().size(); ++index) {
        // The plain pointer is taken before the call, because a component added during it may move
        // the list's elements.
        Behaviour* behaviour = object.ComponentList()[index].get();
        auto* listener = behaviour->IsLive() ? dynamic_cast<ContactListener*>(behaviour) : nullptr;
        // A listener that throws is logged, and those after it still hear of the contact.
        if (listener) Guarded(behaviour, "a contact", [&] { call(*listener); });
    }
}

}  // namespace

/// Moves all balls through a frozen picture of the obstacles, and only then lets the game hear what they touched.
class Physics::Simulation {
public:
    explicit Simulation(const Physics& physics) : m_physics(physics) {}

    void Step(double seconds) {
        m_obstacles.Rebuild(m_physics.m_colliders);
        m_events.clear();
        // Bodies move in the order they came to life, which is also the order of their events.
        for (Body* body : m_physics.m_bodies) Move(*body, seconds);
        for (const Event& event : m_events) Deliver(event);
    }

private:
    struct Event {
        enum class Kind { Collision, SensorEnter, SensorStay };

        Kind kind;
        Collider* ball;
        Collider* obstacle;
        // Point and normal are filled in for collisions only; sensor events leave them zero.
        Vec2 point{0};
        Vec2 normal{0};
    };

    /// One ball's way through one step.
    struct Flight {
        Body& body;
        Collider& ball;
        Sweep sweep;
        /// Inside a solid, or wedged between several: only boundaries stop it until it is out.
        bool isEscaping = false;
    };

    static bool CanTouch(const Collider* ball) { return ball && ball->IsLive() && !ball->IsTrigger(); }

    void Move(Body& body, double seconds) {
        SceneObject& object = body.Object();
        const double speed = glm::length(body.m_velocity);
        // Zero, denormal, infinite and NaN speeds all count as standing still, so none of them
        // reaches the division by speed below.
        const bool isMoving = std::isnormal(speed);
        m_sensed.clear();

        // This is the whole way of a body without a circle that can touch: velocity (3, 4) over
        // 0.5 seconds gives (1.5, 2).
        Point travel = isMoving ? body.m_velocity * seconds : Point(0);
        if (CircleCollider* ball = body.Circle(); CanTouch(ball)) {
            const Shape shape = ball->WorldShape();
            const Point direction = isMoving ? body.m_velocity / speed : Point(0, 1);
            // A standing ball still flies, with length 0 and a placeholder direction, so that it
            // is pushed out of boundaries and keeps sensing triggers.
            Flight flight{body, *ball, {shape.corners[0], shape.radius, direction, isMoving ? speed * seconds : 0}};
            // The old speed is put back on the normalised direction, so rounding in the
            // reflections cannot speed the ball up or slow it down.
            if (Fly(flight) > 0) body.m_velocity = glm::normalize(flight.sweep.direction) * speed;
            // Measured from the starting centre, so a push out of a boundary is part of the
            // travel.
            travel = flight.sweep.origin - shape.corners[0];
        }
        // Replaced only after the flight, which compares against the previous step's list. A
        // sensor that was not met drops out, and meeting it again counts as entering.
        body.m_sensors = m_sensed;

        const Ref<SceneObject> parent = object.Parent();
        // The travel is in world space while the position it changes is local to the parent.
        const Vec2 localTravel = parent ? parent->WorldTransform().Inverse().Vector(travel) : Vec2(travel);
        object.SetLocalPosition(object.LocalPosition() + Vec3(localTravel, 0));
    }

    /// Leaves the sweep's origin where the ball ends up, and answers the number of bounces.
    int Fly(Flight& flight) {
        Sweep& sweep = flight.sweep;
        // The balls share one event list; this marks where the current ball's events begin.
        const std::size_t firstEvent = m_events.size();
        // From bounce 16 on, only boundaries stop the ball; after 32 hits the remaining length is
        // dropped.
        for (int bounces = 0; bounces < 2 * kMostBounces; ++bounces) {
            std::span<const Obstacle* const> near = m_obstacles.Near(sweep);
            // A push moves the origin, so the neighbours have to be looked up again.
            if (bounces == 0 && LeaveSolids(flight, near)) near = m_obstacles.Near(sweep);
            if (bounces == kMostBounces) flight.isEscaping = true;

            const auto stops = [&](const Obstacle& obstacle) {
                return (!flight.isEscaping || obstacle.collider->IsBoundary()) && Meets(flight, obstacle);
            };
            const std::optional<Hit> hit = sweep.length > 0 ? FirstHit(near, sweep, stops) : std::nullopt;
            // With 10 units to go and a hit at 4, this leg is 4 long and 6 remain for the next
            // one.
            const Sweep leg{sweep.origin, sweep.radius, sweep.direction, hit ? hit->touch.distance : sweep.length};
            // Sensing the shortened leg keeps triggers behind the hit unnoticed, and queues those
            // passed on the way before the collision.
            Sense(flight, near, leg);
            sweep.origin = leg.End();
            sweep.length -= leg.length;
            if (!hit) return bounces;

            sweep.direction = glm::reflect(sweep.direction, hit->touch.normal);
            // Must follow the move of the origin to the leg's end, from which the contact point is
            // worked out.
            RecordCollision(flight, *hit, firstEvent);
        }
        return 2 * kMostBounces;
    }

    /// Deals with solids that hold the ball's centre; answers whether a boundary has pushed the ball out.
    bool LeaveSolids(Flight& flight, std::span<const Obstacle* const> near) const {
        bool isPushed = false;
        for (const Obstacle* obstacle : near) {
            if (obstacle->collider->IsTrigger()) continue;
            const auto [distance, normal] = obstacle->shape.SeparationOf(flight.sweep.origin);
            // The tolerance also catches a centre lying in the rounding gap between two cells.
            if (distance > kGap || !Meets(flight, *obstacle)) continue;
            if (obstacle->collider->IsBoundary()) {
                // Puts the surface one radius away: at distance -0.1 with radius 0.5 the centre
                // moves 0.6 along the normal. Later obstacles are measured from the new place.
                flight.sweep.origin += normal * (flight.sweep.radius - distance);
                isPushed = true;
            } else {
                flight.isEscaping = true;
            }
        }
        return isPushed;
    }

    void Sense(const Flight& flight, std::span<const Obstacle* const> near, const Sweep& leg) {
        const auto holds = [](const std::vector<EntityId>& sensors, EntityId sensor) {
            return std::find(sensors.begin(), sensors.end(), sensor) != sensors.end();
        };
        for (const Obstacle* obstacle : near) {
            const EntityId sensor = obstacle->collider->Id();
            if (!obstacle->collider->IsTrigger() || holds(m_sensed, sensor)) continue;
            const Shape& shape = obstacle->shape;
            // The overlap test is needed beside the sweep, which reports no touch for a ball that
            // rests inside the sensor or is leaving it.
            if (shape.SeparationOf(leg.origin).distance > leg.radius && !shape.FirstTouch(leg)) continue;
            if (!Meets(flight, *obstacle)) continue;

            m_sensed.push_back(sensor);
            const auto kind = holds(flight.body.m_sensors, sensor) ? Event::Kind::SensorStay : Event::Kind::SensorEnter;
            m_events.push_back({kind, &flight.ball, obstacle->collider});
        }
    }

    /// However often a ball rattles against one obstacle within a step, that is one contact.
    void RecordCollision(const Flight& flight, const Hit& hit, std::size_t firstEvent) {
        Collider* obstacle = hit.obstacle->collider;
        const auto isRepeat = [obstacle](const Event& event) { return event.obstacle == obstacle; };
        if (std::any_of(m_events.begin() + static_cast<std::ptrdiff_t>(firstEvent), m_events.end(), isRepeat)) return;

        // From the centre one radius back against the normal: centre (0, 0.5), normal (0, 1) and
        // radius 0.5 give (0, 0).
        const Point point = flight.sweep.origin - hit.touch.normal * flight.sweep.radius;
        m_events.push_back({Event::Kind::Collision, &flight.ball, obstacle, point, hit.touch.normal});
    }

    // One rule that lets the pair of layers pass is enough to keep them apart; without rules
    // everything meets.
    bool Meets(const Flight& flight, const Obstacle& obstacle) const {
        return std::none_of(m_physics.m_rules.begin(), m_physics.m_rules.end(), [&](const LayerRules* rules) {
            return rules->LetsPass(flight.ball.Object().Layer(), obstacle.collider->Object().Layer());
        });
    }

    static void Deliver(const Event& event) {
        // Checked again at delivery, since a listener of an earlier event may have switched either
        // collider off.
        if (!CanTouch(event.ball) || !event.obstacle->IsLive()) return;
        const auto tell = [&](const SceneObject& hearer, SceneObject& other) {
            TellListeners(hearer, [&](ContactListener& listener) {
                switch (event.kind) {
                    case Event::Kind::Collision: return listener.OnCollision({other, event.point, event.normal});
                    case Event::Kind::SensorEnter: return listener.OnSensorEnter(other);
                    case Event::Kind::SensorStay: return listener.OnSensorStay(other);
                }
            });
        };
        // The obstacle's listeners hear first, then the ball's.
        tell(event.obstacle->Object(), event.ball->Object());
        tell(event.ball->Object(), event.obstacle->Object());
    }

    const Physics& m_physics;
    Obstacles m_obstacles;
    std::vector<Event> m_events;
    std::vector<EntityId> m_sensed;
};

Physics::Physics() : m_simulation(std::make_unique<Simulation>(*this)) {}
// Defined here because destroying the simulation needs its complete type, which the header only
// declares.
Physics::~Physics() = default;

void Physics::Step() {
    // While scaled time stands still nothing moves, and no sensor events are sent either.
    if (Time::Delta() > 0 && !m_bodies.empty()) m_simulation->Step(Time::Delta());
}

std::optional<CastHit> Physics::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                           std::string_view layer) {
    // The direction may have any usable length; a zero or non-finite one finds nothing.
    if (!std::isnormal(Length(direction))) return std::nullopt;
    const Sweep sweep{origin, radius, glm::normalize(Point(direction)), distance};

    Obstacles obstacles;
    // A fresh list shows the colliders as they are now and leaves the simulation's own list alone,
    // at the price of a rebuild for each cast. Layer rules are not consulted.
    obstacles.Rebuild(Current().m_colliders);
    const auto isOnLayer = [layer](const Obstacle& obstacle) { return obstacle.collider->Object().Layer() == layer; };
    const std::optional<Hit> hit = FirstHit(obstacles.Near(sweep), sweep, isOnLayer);
    if (!hit) return std::nullopt;

    const auto [travelled, normal, isCorner] = hit->touch;
    // From (0, 5) straight down with radius 1 onto a floor at height 0, the circle travels 4 and
    // touches at (0, 0).
    const Point point = sweep.origin + sweep.direction * travelled - normal * sweep.radius;
    return CastHit{hit->obstacle->collider->Object(), static_cast<float>(travelled), point, normal};
}

}  // namespace zq
