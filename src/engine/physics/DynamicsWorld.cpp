/*
 * Runs Bullet's predictive contact pass only if a non-static body has a swept-motion threshold,
 * and otherwise does just the bookkeeping that has to happen either way.
 */
#include "engine/physics/DynamicsWorld.hpp"

namespace engine::bt {

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    if (getDispatchInfo().m_useContinuous)
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != btScalar(0)) {
                btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
                return;
            }
    // Contacts predicted in an earlier step still have to be released, and a hit fraction of 1
    // lets a body move its full step.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(btScalar(1));
}

} // namespace engine::bt
