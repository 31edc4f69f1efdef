#pragma once
// Bullet's discrete world without two passes our engine has no use for; physics internals only.
#include <btBulletDynamicsCommon.h>

namespace engine::bt {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Bodies hand their poses back in PhysicsWorld::syncAfterStep and their motion states take nothing,
    // so the interpolated pose Bullet works out for each awake body after a step would go nowhere.
    void synchronizeMotionStates() override {}

protected:
    // Nothing here sets a swept-collision threshold, so the only work of the predictive pass that
    // counts is resetting each body's hit fraction (it predicts every awake body's motion to find out).
    void createPredictiveContacts(btScalar timeStep) override;
};

} // namespace engine::bt
