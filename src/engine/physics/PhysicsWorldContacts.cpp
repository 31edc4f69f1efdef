// The touching pairs of the world and their dispatch: enter, stay and exit of collisions and triggers.
#include "engine/physics/PhysicsWorld.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/CollisionOwner.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

namespace {
// Which body of a pair is side a: the one added to the broadphase first, the same in every run
// (comparing addresses is not).
bool secondFirst(const btPersistentManifold* m) {
    // The smaller broadphase id becomes side a: with 7 for body 0 and 3 for body 1 the result is
    // true and body 1 is a. Equal ids keep Bullet's order.
    auto id = [](const btCollisionObject* o) { return o->getBroadphaseHandle() ? o->getBroadphaseHandle()->m_uniqueId : 0; };
    return id(m->getBody1()) < id(m->getBody0());
}

// Whether `c` is handed a contact of this hook (0 for any: enters and exits go to everyone).
bool receives(const Component& c, uint8_t hook) { return !c.destroyed() && c.awoken() && (!hook || (c.hooks() & hook)); }

// Whether a component of `o` that would be handed a contact overrides the hook: most touching pairs
// (trucks on props, props on the floor) have nobody listening to their stays.
bool hears(const GameObject* o, uint8_t hook) {
    // An object that is gone or inactive hears nothing, whatever its components override.
    if (!alive(o) || !o->activeInHierarchy()) return false;
    for (auto& c : o->components())
        if (receives(*c, hook)) return true;
    return false;
}
} // namespace

// Saves the velocities of a new contact before the solver changes them, for use by the enter event
// in dispatch. A pair created here has no sides filled in yet; gatherContacts does that if contact
// points remain after the step.
void PhysicsWorld::contactStarted(btPersistentManifold* m) {
    auto s0 = bt::ownerOf(m->getBody0(), -1);
    auto s1 = bt::ownerOf(m->getBody1(), -1);
    // A key is null when the Bullet object carries neither of the engine's tags.
    if (!s0.key || !s1.key) return;
    bool swap = secondFirst(m);
    auto key = swap ? std::pair{s1.key, s0.key} : std::pair{s0.key, s1.key};
    auto it = impl_->pairs.find(key);
    // A pair that has already entered needs no approach speed, and if several manifolds of one
    // pair start in a step, the first one's values stay.
    if (it != impl_->pairs.end() && (it->second.entered || it->second.hasStartVelocity)) return;
    // ownerOf also names a body for a trigger riding on one, but a trigger side counts as standing
    // still here.
    glm::vec3 v0 = s0.rb && !bt::isTriggerObject(m->getBody0()) ? s0.rb->velocity() : glm::vec3(0.0f);
    glm::vec3 v1 = s1.rb && !bt::isTriggerObject(m->getBody1()) ? s1.rb->velocity() : glm::vec3(0.0f);
    Pair& p = impl_->pairOf(key);
    p.hasStartVelocity = true;
    // Stored from side a's view as b minus a. Without a swap, v0 = (5, 0, 0) against a resting
    // body 1 gives (-5, 0, 0); side b later gets the negated value.
    p.startVelocity = swap ? v0 - v1 : v1 - v0;
    p.startVelocityA = swap ? v1 : v0;
    p.startVelocityB = swap ? v0 : v1;
}

// Turns Bullet's manifolds into the state of each pair, then compares touching with entered to
// list this step's events. Manifolds with the same key share one pair and add their points to the
// same contactsA.
void PhysicsWorld::gatherContacts() {
    auto& pairs = impl_->pairs;
    for (auto& [_, p] : pairs) p.contactsA.clear();
    int n = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        // A manifold without points only means that the bounding boxes overlap.
        if (count == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        auto s0 = bt::ownerOf(m->getBody0(), first.m_index0);
        auto s1 = bt::ownerOf(m->getBody1(), first.m_index1);
        if (!s0.key || !s1.key || s0.key == s1.key) continue;
        bool swap = secondFirst(m);
        auto key = swap ? std::pair{s1.key, s0.key} : std::pair{s0.key, s1.key};
        Pair& p = impl_->pairOf(key);
        const bt::CollisionOwner& a = swap ? s1 : s0;
        const bt::CollisionOwner& b = swap ? s0 : s1;
        // fixedStep cleared touching, so this runs for the first manifold of a pair in the step.
        // That manifold's first point names the colliders reported for the whole pair.
        if (!p.touching) {
            p.a = {a.rb, a.collider, a.key, bt::isTriggerObject(swap ? m->getBody1() : m->getBody0())};
            p.b = {b.rb, b.collider, b.key, bt::isTriggerObject(swap ? m->getBody0() : m->getBody1())};
            p.trigger = p.a.trigger || p.b.trigger;
            p.colliderA = a.collider;
            p.colliderB = b.collider;
            // Points are copied only if they can be read: for a collision's enter, and for its
            // stays when an object of either side listens. Trigger callbacks carry no points.
            p.keepsContacts = !p.trigger && (!p.entered || hears(p.a.object(), kCollisionStayHook) ||
                                             hears(p.b.object(), kCollisionStayHook));
        }
        p.touching = true;
        if (!p.keepsContacts) continue;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ContactPoint cp;
            // Body 0's normal on B points from B towards body 0.
            glm::vec3 n0 = bt::toGlm(pt.m_normalWorldOnB);
            // contactsA is written from side a's view. After a swap a is Bullet's body 1, so its
            // point is the one on B, the normal is turned round and the colliders change places.
            if (!swap) {
                cp.point = bt::toGlm(pt.m_positionWorldOnA);
                cp.normal = n0;
                cp.thisCollider = bt::ownerOf(m->getBody0(), pt.m_index0).collider;
                cp.otherCollider = bt::ownerOf(m->getBody1(), pt.m_index1).collider;
            } else {
                cp.point = bt::toGlm(pt.m_positionWorldOnB);
                cp.normal = -n0;
                cp.thisCollider = bt::ownerOf(m->getBody1(), pt.m_index1).collider;
                cp.otherCollider = bt::ownerOf(m->getBody0(), pt.m_index0).collider;
            }
            cp.separation = float(pt.getDistance());
            p.contactsA.push_back(cp);
        }
    }
    // Events point into the pairs map, so no pair may be erased until dispatch has gone through
    // them.
    impl_->events.clear();
    for (auto& [_, p] : pairs) {
        if (p.touching && !p.entered)
            impl_->events.push_back({&p, Impl::Kind::Enter});
        else if (p.touching)
            impl_->events.push_back({&p, Impl::Kind::Stay});
        else if (p.entered)
            impl_->events.push_back({&p, Impl::Kind::Exit});
        else
            p.dead = true; // started and separated within one step without a contact point left
    }
    // Sorting by serial keeps the order of callbacks independent of how the map is walked.
    std::sort(impl_->events.begin(), impl_->events.end(), [](const Impl::Event& x, const Impl::Event& y) { return x.pair->serial < y.pair->serial; });
}

namespace {
// The components to hand a contact; for a stay only those that override it (`hook`, 0 for all).
void collectReceivers(const GameObject* primary, const GameObject* secondary, uint8_t hook, std::vector<Component*>& out) {
    out.clear();
    // Otherwise the components of one object would be handed the same contact twice.
    if (secondary == primary) secondary = nullptr;
    for (const GameObject* o : {primary, secondary}) {
        if (!alive(o) || !o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (receives(*c, hook)) out.push_back(c.get());
    }
}

// An exception from a handler is logged and goes no further, so the other receivers still get
// their call and dispatch reaches its end, where it clears the dispatching flag and erases dead
// pairs.
template <class F> void guardedCall(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string(what) + " on '" + c->gameObject().name + "' failed: " + e.what());
    } catch (...) {
        Log::error(std::string(what) + " on '" + c->gameObject().name + "' failed");
    }
}
} // namespace

// Hands out the exits queued by removals first, then the events of this step. While dispatching is
// set, a handler that removes a body or collider only marks pairs dead, so the pointers held by
// the events stay valid until the erase at the end.
void PhysicsWorld::dispatch() {
    impl_->dispatching = true;
    auto& rec = impl_->receivers;
    Collision& col = impl_->scratch;

    auto deliverCollision = [&](Pair& p, bool toA, Impl::Kind kind) {
        // Nobody heard this pair's stays when the step's contacts were gathered; one that starts to
        // listen meanwhile hears them from the next step.
        if (kind == Impl::Kind::Stay && !p.keepsContacts) return;
        const Side& me = toA ? p.a : p.b;
        const Side& other = toA ? p.b : p.a;
        // Stays go only to components that override the hook; a hook of 0 lets enters and exits
        // reach all awoken ones.
        collectReceivers(me.object(), nullptr, kind == Impl::Kind::Stay ? kCollisionStayHook : 0, rec);
        if (rec.empty()) return;
        col.gameObject = other.object();
        col.rigidbody = other.rb;
        col.collider = toA ? p.colliderB : p.colliderA;
        // By now the solver has changed the bodies' velocities, so an enter uses those saved by
        // contactStarted. Stays, exits and enters without saved values use the present ones.
        if (kind == Impl::Kind::Enter && p.hasStartVelocity) {
            col.relativeVelocity = toA ? p.startVelocity : -p.startVelocity;
            col.ownVelocity = toA ? p.startVelocityA : p.startVelocityB;
            col.otherVelocity = toA ? p.startVelocityB : p.startVelocityA;
        } else {
            col.relativeVelocity = other.velocity() - me.velocity();
            col.ownVelocity = me.velocity();
            col.otherVelocity = other.velocity();
        }
        col.contacts.clear();
        if (kind != Impl::Kind::Exit)
            for (const ContactPoint& c : p.contactsA) {
                ContactPoint cp = c;
                // Side b gets the mirrored contact. If a's point is at height 0, its normal is (0,
                // 1, 0) and the separation is -0.1, then b's point is at 0 - 1 * -0.1 = 0.1, the
                // top of the surface a has sunk into.
                if (!toA) {
                    cp.normal = -c.normal;
                    // The point on b's surface lies one separation along a's normal.
                    cp.point = c.point - c.normal * c.separation;
                    std::swap(cp.thisCollider, cp.otherCollider);
                }
                col.contacts.push_back(cp);
            }
        // Handlers never dispatch contacts themselves, so the list stays as it is while they run.
        for (size_t k = 0; k < rec.size(); ++k) {
            Component* c = rec[k];
            // An earlier handler in this list may have destroyed the component, or removed one
            // side and so marked the pair dead; the remaining calls are then left out.
            if (c->destroyed() || p.dead) continue;
            switch (kind) {
            case Impl::Kind::Enter: guardedCall(c, "onCollisionEnter", [&] { c->onCollisionEnter(col); }); break;
            case Impl::Kind::Stay: guardedCall(c, "onCollisionStay", [&] { c->onCollisionStay(col); }); break;
            case Impl::Kind::Exit: guardedCall(c, "onCollisionExit", [&] { c->onCollisionExit(col); }); break;
            }
        }
    };
    auto deliverTrigger = [&](Pair& p, bool toA, Impl::Kind kind) {
        const Side& me = toA ? p.a : p.b;
        Collider* other = toA ? p.colliderB : p.colliderA;
        // The callback takes a reference to the other collider, so without one there is nothing to
        // deliver.
        if (!other) return;
        const GameObject* own = me.collider ? &me.collider->gameObject() : nullptr;
        // A trigger under a body belongs to a side whose collider may sit on a child object, so
        // that object's components are told as well.
        collectReceivers(me.object(), me.trigger ? own : nullptr, kind == Impl::Kind::Stay ? kTriggerStayHook : 0, rec);
        for (size_t k = 0; k < rec.size(); ++k) {
            Component* c = rec[k];
            if (c->destroyed() || p.dead) continue;
            switch (kind) {
            case Impl::Kind::Enter: guardedCall(c, "onTriggerEnter", [&] { c->onTriggerEnter(*other); }); break;
            case Impl::Kind::Stay: guardedCall(c, "onTriggerStay", [&] { c->onTriggerStay(*other); }); break;
            case Impl::Kind::Exit: guardedCall(c, "onTriggerExit", [&] { c->onTriggerExit(*other); }); break;
            }
        }
    };
    auto deliver = [&](Pair& p, Impl::Kind kind, bool toA, bool toB) {
        for (bool a : {true, false}) {
            // Checked again for each side, because a handler on side a may have ended the pair
            // before side b's turn.
            if (p.dead || !(a ? toA : toB)) continue;
            if (p.trigger)
                deliverTrigger(p, a, kind);
            else
                deliverCollision(p, a, kind);
        }
    };

    // Pairs cut short by a removal: only the side still in the world hears the exit.
    auto exits = std::move(impl_->pendingExits);
    // Handlers can queue further exits through dropPairsOf; these go into the emptied list and
    // wait for the next dispatch.
    impl_->pendingExits.clear();
    std::sort(exits.begin(), exits.end(), [](const Pair& x, const Pair& y) { return x.serial < y.serial; });
    for (auto& p : exits) {
        p.dead = false;
        // dropPairsOf cleared the key of the side that was removed, so that side is passed over.
        deliver(p, Impl::Kind::Exit, p.a.key != nullptr, p.b.key != nullptr);
    }

    for (auto& e : impl_->events) {
        Pair& p = *e.pair;
        // A handler of an earlier event in this loop may have removed one side.
        if (p.dead) continue;
        // Set before delivery, so that if an enter handler removes one side, dropPairsOf sees an
        // entered pair and queues the exit for the other.
        if (e.kind == Impl::Kind::Enter) p.entered = true;
        deliver(p, e.kind, true, true);
        // The pair is erased below, so a later touch between the same two starts a new one with
        // its own enter.
        if (e.kind == Impl::Kind::Exit) p.dead = true;
        p.hasStartVelocity = false;
    }
    impl_->dispatching = false;
    std::erase_if(impl_->pairs, [](auto& kv) { return kv.second.dead; });
}

// Ends the pairs of a body or collider that leaves the world. A pair that has entered is copied to
// pendingExits for the next dispatch, since the original is about to be erased; one that never
// entered ends without a callback.
void PhysicsWorld::dropPairsOf(const void* key) {
    for (auto& [k, p] : impl_->pairs) {
        // Skipping dead pairs keeps a second removal during the same dispatch from queuing the
        // exit twice.
        if (p.dead || (k.first != key && k.second != key)) continue;
        if (p.entered) {
            Pair exit = p;
            if (p.a.key == key) exit.a.key = nullptr;
            if (p.b.key == key) exit.b.key = nullptr;
            impl_->pendingExits.push_back(std::move(exit));
        }
        p.dead = true;
    }
    // During a dispatch the events still point at these pairs, so erasing them is left to its end.
    if (!impl_->dispatching) std::erase_if(impl_->pairs, [](auto& kv) { return kv.second.dead; });
}

} // namespace engine
