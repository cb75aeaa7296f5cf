// The Box2D world of the scene: sync, step, write-back and contact delivery.
#include "engine/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/b2_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"

namespace hy {
namespace {

// Keeps one Box2D world in line with the registered bodies, colliders and hinges. Registering
// queues work through lists and dirty flags, and sync() then makes bodies, shapes and joints in
// that order, since each needs the one before. step() syncs, advances the world, writes poses back
// to the transforms and delivers the contacts that the listener callbacks recorded. Raw pointers
// run both ways, from component to Box2D object and back through user data, so whatever destroys
// one side has to clear the other.
b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Null once unmakeShape has zeroed the user data, which is why the callbacks check the result
// before using it.
Collider* colliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// Ids with the same index but different generations give different keys: generation 2, index 5
// becomes 0x200000005.
uint64_t key(Id id) {
  return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

/// A pair of colliders, smaller id first.
using Pair = std::pair<uint64_t, uint64_t>;
// Box2D may name the same two fixtures in either order when it makes a contact again; sorting the
// keys gives one entry for both orders.
Pair pairOf(const Collider& a, const Collider& b) {
  const uint64_t ka = key(a.id());
  const uint64_t kb = key(b.id());
  return ka < kb ? Pair{ka, kb} : Pair{kb, ka};
}

/// Body-local point of a point in `object`'s space: Box2D bodies have a pose but no scale.
Vec2 toBodySpace(const Transform& bodyObject, const Transform& shapeObject, Vec2 local) {
  // Going through world space bakes the shape object's scale and its place under the body into the
  // point. The way back undoes position and rotation but not scale, or the scale would be lost.
  // With body and shape on one unrotated object at (2, 0) with scale 2, local (1, 0) is world (4,
  // 0) and body point (2, 0).
  const Vec2 world = shapeObject.transformPoint(local);
  return rotated(world - bodyObject.position(), -bodyObject.rotation());
}

}  // namespace

struct PhysicsSystem::Impl final : b2ContactListener, b2DestructionListener {
  struct Event {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind;
    // Refs rather than pointers, because a handler may destroy a collider while later events that
    // name it still wait.
    Ref<Collider> a;
    Ref<Collider> b;
    int contactCount = 0;
    float relativeSpeed = 0;
    Vec2 point;
  };

  std::unique_ptr<b2World> world;
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  std::vector<HingeJoint*> joints;
  // Pairs whose enter was recorded and that have neither ended nor been forgotten. It is kept
  // apart from Box2D's contacts so that it outlasts a contact destroyed while quiet is set.
  std::set<Pair> touching;
  std::vector<Event> events;
  bool quiet = false;  // the layer itself is dropping contacts: no exits
  // Raised when a collider may be waiting for a fixture. The next sync then tries each collider
  // without one, so a refused shape is tried, and warned about, again.
  bool shapesDirty = false;
  bool jointsDirty = false;

  void makeWorld() {
    // Gravity is zero. The listeners belong to the world, so each new one needs them set again.
    world = std::make_unique<b2World>(b2Vec2(0, 0));
    world->SetContactListener(this);
    world->SetDestructionListener(this);
  }

  // ---- Box2D callbacks: record only ---------------------------------------------------------

  void BeginContact(b2Contact* contact) override {
    Collider* a = colliderOf(contact->GetFixtureA());
    Collider* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (!touching.insert(pairOf(*a, *b)).second) return;  // made again after a type change
    const bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Event e{sensor ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter, a, b, 0, 0, {}};
    if (!sensor) {
      b2WorldManifold m;
      contact->GetWorldManifold(&m);
      e.contactCount = contact->GetManifold()->pointCount;
      // Without points the world manifold is not filled in, so its normal and points must not be
      // read.
      if (e.contactCount > 0) {
        const b2Vec2 p = m.points[0];
        const b2Vec2 vA = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p);
        const b2Vec2 vB = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p);
        // The normal points from A to B, so the sign is turned to make closing speed positive: A
        // at rest, B moving at (-3, 0) and normal (1, 0) give 3. The contact has not been solved
        // yet, so this is the speed before the impact.
        e.relativeSpeed = -b2Dot(vB - vA, m.normal);
        e.point = fromB2(p);
      }
    }
    events.push_back(std::move(e));
  }

  void EndContact(b2Contact* contact) override {
    // Returning before the erase leaves the pair in touching, so a contact made again after a type
    // change raises no second enter. Paths that really drop a shape call forget() for that.
    if (quiet) return;
    Collider* a = colliderOf(contact->GetFixtureA());
    Collider* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (touching.erase(pairOf(*a, *b)) == 0) return;
    // Solid pairs were erased above as well, so their next touch raises a new enter, but only
    // sensor pairs report an exit.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
      events.push_back({Event::Kind::TriggerExit, a, b, 0, 0, {}});
    }
  }

  // Box2D calls this for joints destroyed along with a body, not for DestroyJoint. The hinge stays
  // registered, and the dirty flag has a later sync try to make its joint again.
  void SayGoodbye(b2Joint* joint) override {
    if (auto* h = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer)) {
      h->joint_ = nullptr;
      jointsDirty = true;
    }
  }

  // Called when a body is destroyed with its fixtures. The collider stays registered without a
  // shape, and the next sync finds it a new body.
  void SayGoodbye(b2Fixture* fixture) override {
    if (Collider* c = colliderOf(fixture)) {
      forget(*c);
      c->fixture_ = nullptr;
      c->owner_ = nullptr;
      shapesDirty = true;
    }
  }

  /// Drops the collider's pairs without an exit.
  void forget(const Collider& c) {
    const uint64_t k = key(c.id());
    std::erase_if(touching, [k](const Pair& p) { return p.first == k || p.second == k; });
  }

  // ---- Making and unmaking ------------------------------------------------------------------

  void makeBody(Rigidbody& rb) {
    Transform& t = rb.transform();
    b2BodyDef def;
    def.type = toB2(rb.type_);
    def.position = toB2(t.position());
    def.angle = degToRad(t.rotation());
    def.linearDamping = rb.linearDamping;
    def.angularDamping = rb.angularDamping;
    def.bullet = rb.bullet;
    def.fixedRotation = rb.fixedRotation;
    // onSceneLoading stores the old world's velocities in the pending fields, so a body that
    // survives a load keeps its motion.
    def.linearVelocity = toB2(rb.pendingVelocity_);
    def.angularVelocity = degToRad(rb.pendingAngularVelocity_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world->CreateBody(&def);
    // Records the pose the body was made with, so the next sync does not take it for a move by
    // code.
    rb.lastPosition_ = t.position();
    rb.lastRotation_ = t.rotation();
    shapesDirty = true;
    jointsDirty = true;
  }

  void unmakeBody(Rigidbody& rb) {
    if (!rb.body_) return;
    // quiet silences EndContact only. The goodbye callbacks still run, and they clear the pointers
    // of the fixtures and joints that die with the body.
    quiet = true;
    world->DestroyBody(rb.body_);  // says goodbye to its fixtures and joints
    quiet = false;
    rb.body_ = nullptr;
    shapesDirty = true;
  }

  void unmakeShape(Collider& c) {
    quiet = true;
    if (c.fixture_) {
      forget(c);
      b2Fixture* f = c.fixture_;
      c.fixture_ = nullptr;
      // Cut the link back before destroying, so that no callback can reach the collider through
      // this fixture.
      f->GetUserData().pointer = 0;
      f->GetBody()->DestroyFixture(f);
      // The mass Box2D derives changes when a fixture goes, so the Rigidbody's own mass has to be
      // applied again.
      if (c.owner_ && c.owner_->body_) updateMass(*c.owner_);
    }
    if (c.ownStatic_) {
      world->DestroyBody(c.ownStatic_);
      c.ownStatic_ = nullptr;
    }
    quiet = false;
    c.owner_ = nullptr;
  }

  // Scales what Box2D derives from the fixtures to rb.mass; a mass of 0 or less keeps the derived
  // value. With derived mass 2, centre (1, 0) and inertia 5 about the origin, the inertia about
  // the centre is 3. For rb.mass 6, k is 3, and the new inertia about the origin is 3 * 3 + 6 * 1
  // = 15.
  void updateMass(Rigidbody& rb) {
    b2Body* body = rb.body_;
    body->ResetMassData();
    if (rb.mass <= 0 || body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    body->GetMassData(&md);
    // A body with nothing but sensors has no mass to scale, and k would divide by zero.
    if (md.mass <= 0) return;
    const float k = rb.mass / md.mass;
    // Inertia about the centre scales with the mass; GetMassData gives it about the origin.
    const float centreI = md.I - md.mass * b2Dot(md.center, md.center);
    md.mass = rb.mass;
    md.I = centreI * k + rb.mass * b2Dot(md.center, md.center);
    body->SetMassData(&md);
  }

  /// The Rigidbody a collider belongs on: the nearest registered one on its object or parents.
  static Rigidbody* ownerOf(const Collider& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
      for (Rigidbody* rb : o->getComponents<Rigidbody>()) {
        // Tests system_ rather than body_, because a Rigidbody registered since the last sync has
        // no body yet but must still be chosen.
        if (rb->system_) return rb;
      }
    }
    return nullptr;
  }

  void makeShape(Collider& c) {
    Rigidbody* owner = ownerOf(c);
    if (owner && !owner->body_) makeBody(*owner);
    b2Body* body = owner ? owner->body_ : nullptr;
    // Points are expressed relative to the object whose pose the body has: the owner's, or the
    // collider's own when it gets a static body.
    const Transform* bodyObject = owner ? &owner->transform() : &c.transform();
    if (!body) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = toB2(c.transform().position());
      def.angle = degToRad(c.transform().rotation());
      c.ownStatic_ = world->CreateBody(&def);
      c.lastPosition_ = c.transform().position();
      c.lastRotation_ = c.transform().rotation();
      body = c.ownStatic_;
    }

    const ColliderShape s = c.shape();
    b2PolygonShape poly;
    b2CircleShape circle;
    const b2Shape* shape = nullptr;
    if (s.kind == ColliderShape::Kind::Circle) {
      const Vec2 scale = c.transform().lossyScale();
      circle.m_p = toB2(toBodySpace(*bodyObject, c.transform(), s.center));
      // A Box2D circle cannot become an ellipse, so the larger axis decides, and abs allows for
      // mirrored objects: radius 0.5 at scale (2, -3) gives 1.5.
      circle.m_radius = s.radius * std::max(std::abs(scale.x), std::abs(scale.y));
      if (circle.m_radius > b2_linearSlop) shape = &circle;
    } else if (s.points.size() >= 3 && s.points.size() <= b2_maxPolygonVertices) {
      b2Vec2 pts[b2_maxPolygonVertices];
      for (size_t i = 0; i < s.points.size(); ++i) {
        pts[i] = toB2(toBodySpace(*bodyObject, c.transform(), s.points[i]));
      }
      // Tested before Set, which asserts on points that form no real hull.
      if (convexEnough(pts, static_cast<int>(s.points.size()))) {
        poly.Set(pts, static_cast<int32>(s.points.size()));
        shape = &poly;
      }
    }
    if (!shape) {
      Log::warning(cat("collider on '", c.gameObject().name(),
                       "' has a shape Box2D cannot take (a polygon needs 3 to 8 points around a "
                       "real area, a circle a real radius); it is left out"));
      // Otherwise an empty static body would stay in the world, and the next attempt would
      // overwrite the only pointer to it.
      if (c.ownStatic_) {
        world->DestroyBody(c.ownStatic_);
        c.ownStatic_ = nullptr;
      }
      return;
    }
    b2FixtureDef def;
    def.shape = shape;
    def.isSensor = c.isTrigger;
    def.friction = c.friction;
    def.restitution = c.restitution;
    def.density =
        c.isTrigger ? 0.0f : 1.0f;  // sensors weigh nothing: probes do not shift the centre
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // CreateFixture clones the shape, so the local polygon or circle may go out of scope.
    c.fixture_ = body->CreateFixture(&def);
    c.owner_ = owner;
    if (owner) updateMass(*owner);
  }

  /// Box2D's hull needs three points that are not nearly on one line.
  static bool convexEnough(const b2Vec2* pts, int n) {
    float area = 0;
    for (int i = 0; i < n; ++i)
      area += b2Cross(pts[i], pts[(i + 1) % n]);
    // The sum is twice the signed area, negative for clockwise points, hence abs and the half.
    // Corners (0, 0), (1, 0), (0, 1) sum to 1, an area of 0.5.
    return std::abs(area) * 0.5f > 4 * b2_linearSlop * b2_linearSlop;
  }

  void makeJoint(HingeJoint& h) {
    Rigidbody* own = h.gameObject().getComponent<Rigidbody>();
    Rigidbody* other = h.connectedBody.get();
    // Leaves joint_ null without a warning; makeBody raises jointsDirty, so the hinge is tried
    // again when a missing body appears.
    if (!own || !other || !own->system_ || !other->system_ || own == other) return;
    if (!own->body_) makeBody(*own);
    if (!other->body_) makeBody(*other);
    b2RevoluteJointDef def;
    def.bodyA = own->body_;
    def.bodyB = other->body_;
    def.localAnchorA = toB2(h.anchor);
    def.localAnchorB = toB2(h.connectedAnchor);
    // Without a set reference the present pose counts as zero: own body at 30 degrees and the
    // other at 75 store 45, so jointAngle() starts at 0.
    def.referenceAngle = h.referenceAngle ? degToRad(*h.referenceAngle)
                                          : other->body_->GetAngle() - own->body_->GetAngle();
    def.enableLimit = h.useLimits;
    def.lowerAngle = degToRad(h.lowerAngle);
    def.upperAngle = degToRad(h.upperAngle);
    // A motor that aims for speed 0 works as friction: it resists turning with at most
    // maxMotorTorque.
    def.enableMotor = h.friction > 0;
    def.motorSpeed = 0;
    def.maxMotorTorque = h.friction;
    def.collideConnected = h.enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&h);
    h.joint_ = world->CreateJoint(&def);
  }

  void unmakeJoint(HingeJoint& h) {
    if (!h.joint_) return;
    b2Joint* j = h.joint_;
    // DestroyJoint gives no goodbye, so the pointer is cleared by hand.
    h.joint_ = nullptr;
    j->GetUserData().pointer = 0;
    world->DestroyJoint(j);
  }
};

// ---- The system ---------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>()) {
  // The world must exist before the runtime can step this system or components can find it as a
  // service.
  impl_->makeWorld();
  runtime_.addSystem(*this);
  runtime_.provide<PhysicsSystem>(this);
}

PhysicsSystem::~PhysicsSystem() {
  runtime_.provide<PhysicsSystem>(nullptr);
  runtime_.removeSystem(*this);
  // Components may outlive the system. With system_ null, their onDisable no longer calls into it,
  // and the other pointers would dangle once the world is freed.
  for (Rigidbody* rb : impl_->bodies) {
    rb->system_ = nullptr;
    rb->body_ = nullptr;
  }
  for (Collider* c : impl_->colliders) {
    c->system_ = nullptr;
    c->fixture_ = nullptr;
    c->ownStatic_ = nullptr;
    c->owner_ = nullptr;
  }
  for (HingeJoint* h : impl_->joints) {
    h->system_ = nullptr;
    h->joint_ = nullptr;
  }
  impl_->world->SetDestructionListener(nullptr);
  impl_->world->SetContactListener(nullptr);
}

PhysicsSystem* PhysicsSystem::of(const Runtime& runtime) {
  return runtime.service<PhysicsSystem>();
}

void PhysicsSystem::add(Rigidbody& body) {
  body.system_ = this;
  impl_->bodies.push_back(&body);
  impl_->shapesDirty = true;  // colliders below it move onto its body
  // Colliders already in the world on a parent's body or a static body of their own move over.
  for (Collider* c : impl_->colliders) {
    // Dropped here and made again on the new body by the next sync. system_ has to be set before
    // this loop, because ownerOf skips unregistered bodies.
    if (c->fixture_ && Impl::ownerOf(*c) != c->owner_) impl_->unmakeShape(*c);
  }
}

void PhysicsSystem::remove(Rigidbody& body) {
  impl_->unmakeBody(body);
  std::erase(impl_->bodies, &body);
  // From here ownerOf passes this body over, so its colliders go to the next Rigidbody up the
  // parents or to static bodies of their own.
  body.system_ = nullptr;
  impl_->shapesDirty = true;
  impl_->jointsDirty = true;
}

void PhysicsSystem::add(Collider& collider) {
  collider.system_ = this;
  impl_->colliders.push_back(&collider);
  impl_->shapesDirty = true;
}

void PhysicsSystem::remove(Collider& collider) {
  impl_->unmakeShape(collider);
  std::erase(impl_->colliders, &collider);
  collider.system_ = nullptr;
}

void PhysicsSystem::refresh(Collider& collider) {
  // This also forgets the collider's pairs, so a touch that continues after the rebuild raises
  // enter again.
  impl_->unmakeShape(collider);
  impl_->shapesDirty = true;
}

void PhysicsSystem::add(HingeJoint& joint) {
  joint.system_ = this;
  impl_->joints.push_back(&joint);
  impl_->jointsDirty = true;
}

void PhysicsSystem::remove(HingeJoint& joint) {
  impl_->unmakeJoint(joint);
  std::erase(impl_->joints, &joint);
  joint.system_ = nullptr;
}

void PhysicsSystem::setType(Rigidbody& body) {
  // Nothing to change yet: makeBody reads type_ when it makes the body.
  if (!body.body_) return;
  // SetType destroys the body's contacts; quiet keeps their pairs, so contacts that come back are
  // not reported as new.
  impl_->quiet = true;
  body.body_->SetType(toB2(body.type_));
  impl_->quiet = false;
  if (body.type_ != BodyType::Dynamic) {
    body.body_->SetLinearVelocity({0, 0});
    body.body_->SetAngularVelocity(0);
  } else {
    impl_->updateMass(body);
  }
}

void PhysicsSystem::sync() {
  Impl& m = *impl_;
  for (Rigidbody* rb : m.bodies) {
    if (!rb->body_) m.makeBody(*rb);
  }
  if (m.shapesDirty) {
    // Cleared before the loop, so that a flag raised by makeBody during it lasts until the next
    // sync.
    m.shapesDirty = false;
    for (Collider* c : m.colliders) {
      if (!c->fixture_) m.makeShape(*c);
    }
  }
  if (m.jointsDirty) {
    m.jointsDirty = false;
    for (HingeJoint* h : m.joints) {
      if (!h->joint_) m.makeJoint(*h);
    }
  }
  // Objects moved by code carry their bodies.
  for (Rigidbody* rb : m.bodies) {
    const Transform& t = rb->transform();
    const Vec2 p = t.position();
    const float r = t.rotation();
    // An exact comparison works because the last pose was read from the same transform getters;
    // any difference means that code moved the object.
    if (p == rb->lastPosition_ && r == rb->lastRotation_) continue;
    rb->body_->SetTransform(toB2(p), degToRad(r));
    // SetTransform does not wake a sleeping body, and step() skips sleeping ones when it writes
    // poses back.
    rb->body_->SetAwake(true);
    rb->lastPosition_ = p;
    rb->lastRotation_ = r;
  }
  for (Collider* c : m.colliders) {
    if (!c->ownStatic_) continue;
    const Transform& t = c->transform();
    const Vec2 p = t.position();
    const float r = t.rotation();
    if (p == c->lastPosition_ && r == c->lastRotation_) continue;
    // Only position and rotation are followed. Scale is baked into the shape, so a change of scale
    // needs refresh().
    c->ownStatic_->SetTransform(toB2(p), degToRad(r));
    c->lastPosition_ = p;
    c->lastRotation_ = r;
  }
}

void PhysicsSystem::step(float seconds) {
  Impl& m = *impl_;
  sync();
  m.world->Step(seconds, velocityIterations, positionIterations);

  for (Rigidbody* rb : m.bodies) {
    b2Body* b = rb->body_;
    // Static and sleeping bodies were not moved by the step, so their transforms are left alone.
    if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    Transform& t = rb->transform();
    t.setPositionAndRotation(fromB2(b->GetPosition()), radToDeg(b->GetAngle()));
    // Read back from the transform rather than from Box2D, since setting the pose may round it,
    // and sync would take the difference for a move by code.
    rb->lastPosition_ = t.position();
    rb->lastRotation_ = t.rotation();
  }

  // Delivery works on a local list, so handlers that lead to new events or to clearing m.events
  // cannot disturb the loop.
  std::vector<Impl::Event> events = std::move(m.events);
  m.events.clear();
  // Box2D reports a step's contacts in its own order. Exits go first so that a trigger counting
  // what is inside never sees a collider arrive before one that left in the same step: it
  // would count both inside at once, which they never were.
  std::stable_partition(events.begin(), events.end(), [](const Impl::Event& e) {
    return e.kind == Impl::Event::Kind::TriggerExit;
  });
  for (const Impl::Event& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A handler earlier in this delivery may have taken a collider out of the world.
    if (!a || !b || !a->fixture_ || !b->fixture_) continue;
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? a : b;
      Collider* other = side == 0 ? b : a;
      // Handlers of the first side may have taken either shape out, and then the second side is
      // not told.
      if (!self->fixture_ || !other->fixture_) break;
      GameObject* targets[2] = {&self->gameObject(), nullptr};
      // The body's object is added only when it differs from the collider's, so no component hears
      // the event twice for one side.
      if (self->owner_ && &self->owner_->gameObject() != targets[0]) {
        targets[1] = &self->owner_->gameObject();
      }
      for (GameObject* target : targets) {
        if (!target) continue;
        const size_t count = target->componentCount();
        // The first bound leaves out components that handlers append; the second keeps the index
        // valid after removals.
        for (size_t i = 0; i < count && i < target->componentCount(); ++i) {
          Component& comp = target->component(i);
          switch (e.kind) {
            case Impl::Event::Kind::TriggerEnter:
              ComponentEvents::triggerEnter(comp, {other, &other->gameObject()});
              break;
            case Impl::Event::Kind::TriggerExit:
              ComponentEvents::triggerExit(comp, {other, &other->gameObject()});
              break;
            case Impl::Event::Kind::CollisionEnter:
              ComponentEvents::collisionEnter(
                  comp, {other, &other->gameObject(), e.contactCount, e.relativeSpeed, e.point});
              break;
          }
        }
      }
    }
  }
}

void PhysicsSystem::onFixedStep(Runtime&, float seconds) {
  step(seconds);
}

void PhysicsSystem::onSceneLoading(Runtime&) {
  // A fresh world for the new scene. What survives the load is made again in it at the next
  // sync, where its object stands; the old scene's objects are unregistered as they go.
  Impl& m = *impl_;
  m.world->SetDestructionListener(nullptr);
  m.world->SetContactListener(nullptr);
  for (Rigidbody* rb : m.bodies) {
    if (rb->body_) {
      // Saved before the pointer is dropped, as makeBody starts the new body with these
      // velocities.
      rb->pendingVelocity_ = fromB2(rb->body_->GetLinearVelocity());
      rb->pendingAngularVelocity_ = radToDeg(rb->body_->GetAngularVelocity());
    }
    rb->body_ = nullptr;
  }
  for (Collider* c : m.colliders) {
    c->fixture_ = nullptr;
    c->ownStatic_ = nullptr;
    c->owner_ = nullptr;
  }
  for (HingeJoint* h : m.joints)
    h->joint_ = nullptr;
  m.touching.clear();
  m.events.clear();
  // Replacing the world frees the old one with its bodies, fixtures and joints, so the component
  // pointers had to be cleared first.
  m.makeWorld();
  m.shapesDirty = true;
  m.jointsDirty = true;
}

std::vector<Collider*> PhysicsSystem::collidersAt(Vec2 worldPoint) {
  sync();
  struct Query final : b2QueryCallback {
    b2Vec2 p;
    std::vector<Collider*> found;
    bool ReportFixture(b2Fixture* f) override {
      // The query reports fixtures whose bounding boxes overlap, so the exact shape still has to
      // be tested.
      if (f->TestPoint(p)) {
        if (Collider* c = colliderOf(f)) found.push_back(c);
      }
      return true;
    }
  } q;
  q.p = toB2(worldPoint);
  b2AABB box;
  // The small margin gives the search box some area; TestPoint uses the exact point, so it lets in
  // no extra hits.
  box.lowerBound = q.p - b2Vec2(0.001f, 0.001f);
  box.upperBound = q.p + b2Vec2(0.001f, 0.001f);
  impl_->world->QueryAABB(&q, box);
  return std::move(q.found);
}

std::vector<Collider*> PhysicsSystem::collidersInBox(Vec2 center, Vec2 halfSize, float degrees) {
  const Box box{center, halfSize, degrees};
  return collidersInBoxes({&box, 1});
}

std::vector<Collider*> PhysicsSystem::collidersInBoxes(std::span<const Box> boxes) {
  sync();
  struct Query final : b2QueryCallback {
    b2PolygonShape box;
    b2Transform at;
    std::vector<Collider*> found;
    bool ReportFixture(b2Fixture* f) override {
      const b2Shape* shape = f->GetShape();
      const b2Transform& pose = f->GetBody()->GetTransform();
      for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        if (!b2TestOverlap(&box, 0, shape, child, at, pose)) continue;
        Collider* c = colliderOf(f);
        // One collider may overlap several boxes, and the search keeps it from being listed twice.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        break;
      }
      return true;
    }
  } q;
  for (const Box& b : boxes) {
    q.box.SetAsBox(b.halfSize.x, b.halfSize.y);
    q.at.Set(toB2(b.center), degToRad(b.degrees));
    b2AABB bounds;
    // The bounds enclose the turned box: half size 1 by 1 at 45 degrees reaches about 1.41 each
    // way. They only pick candidates; b2TestOverlap decides.
    q.box.ComputeAABB(&bounds, q.at, 0);
    impl_->world->QueryAABB(&q, bounds);
  }
  return std::move(q.found);
}

Collider* PhysicsSystem::topColliderAt(Vec2 worldPoint) {
  Collider* best = nullptr;
  int bestOrder = 0;
  size_t bestIndex = 0;
  for (Collider* c : collidersAt(worldPoint)) {
    const int order = c->pickOrder;
    // Colliders are appended on registration and erasing keeps their order, so a higher index
    // means a later entry. Among order 3 at index 0 and order 5 at indices 2 and 4, index 4 wins.
    const size_t index = static_cast<size_t>(
        std::find(impl_->colliders.begin(), impl_->colliders.end(), c) - impl_->colliders.begin());
    if (!best || order > bestOrder || (order == bestOrder && index > bestIndex)) {
      best = c;
      bestOrder = order;
      bestIndex = index;
    }
  }
  return best;
}

// Includes the static bodies made for colliders without a Rigidbody; bodies still waiting for a
// sync are not counted.
int PhysicsSystem::bodyCount() const {
  return impl_->world->GetBodyCount();
}

size_t PhysicsSystem::touchingPairCount() const {
  return impl_->touching.size();
}

}  // namespace hy
