#include "game/vehicles/EnemyDamage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/MeshFilter.hpp"
#include "vehicle/BodyPanel.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/MeshDeformer.hpp"
#include "vehicle/TruckController.hpp"

namespace game {

void EnemyDamage::start() {
    if (useDamage) DamageInit();
}

// Climbs from the object through its parents, so parts nested at any depth below a wheel count
// too.
bool EnemyDamage::underWheel(const engine::GameObject& o) const {
    for (const engine::Transform* w : {FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform, RearRightWheelTransform}) {
        if (!w) continue;
        for (const engine::GameObject* p = &o; p; p = p->parent())
            if (p == &w->gameObject()) return true;
    }
    return false;
}

void EnemyDamage::DamageInit() {
    // Meshes assigned beforehand are kept; the search, which leaves out wheels and objects tagged
    // "Health", runs only for an empty list.
    if (deformableMeshFilters.empty()) {
        for (auto* mf : gameObject().getComponentsInChildren<engine::MeshFilter>()) {
            if (!mf || underWheel(mf->gameObject()) || mf->gameObject().compareTag("Health")) continue;
            deformableMeshFilters.push_back(mf);
        }
    }
    LoadOriginalMeshData();
}

void EnemyDamage::LoadOriginalMeshData() {
    // Entry i belongs to deformableMeshFilters[i], so that list must keep its order afterwards. A
    // missing mesh leaves an empty entry.
    originalMeshData.emplace(deformableMeshFilters.size());
    for (size_t i = 0; i < deformableMeshFilters.size(); ++i) {
        auto* mf = deformableMeshFilters[i];
        if (mf && mf->mesh) (*originalMeshData)[i].meshVerts = mf->mesh->vertices;
    }
}

void EnemyDamage::onCollisionEnter(const engine::Collision& collision) {
    // The dent code below reads contacts.front(), which needs at least one contact.
    if (collision.contactCount() == 0) return;
    float relative = glm::length(collision.relativeVelocity);
    if (relative < minimumCollisionForce) return;

    engine::GameObject* other = collision.gameObject;
    if (engine::alive(other) && other->compareTag("Player")) {
        // An object named exactly "Truck" lightens the player when its own speed exceeds the
        // threshold; any other lightens itself, and only when the relative speed is more than 20
        // above it.
        if (gameObject().name == "Truck") {
            temp = other;
            auto* own = gameObject().getComponent<engine::Rigidbody>();
            if (own && glm::length(own->velocity()) > minimumCollisionForce) startRoutine(Reduce_Wait_ForInstance());
        } else {
            // Set before the routine starts, because the routine picks its branch from this flag.
            SelfMassReduce = true;
            if (relative > minimumCollisionForce + 20.0f) startRoutine(Reduce_Wait_ForInstance());
        }
    }
    if (!useDamage) return;

    const glm::vec3 n = collision.contacts.front().normal;
    vehicle::DentImpact hit;
    if (!vehicle::MeshDeformer::impact(collision.relativeVelocity, n, transform().up(), transform().rotation(),
                                       minimumCollisionForce, damageMultiplier, hit))
        return;
    // Lets Damage() run again, though the repair still waits for repairNow.
    sleep = false;
    localVector = hit.localVector;
    // Covers useDamage being turned on after start(), when no record has been made yet.
    if (!originalMeshData) LoadOriginalMeshData();
    for (size_t i = 0; i < deformableMeshFilters.size(); ++i) {
        auto* mf = deformableMeshFilters[i];
        // Filters added after the record was made have no entry in it and are skipped.
        if (!mf || !mf->mesh || i >= originalMeshData->size()) continue;
        // Comes before the dent; DeformMesh then compares vertex counts, so mesh and record have
        // to agree in size by that point.
        vehicle::BodyPanel::prepareForDent(*mf, collision, damageRadius, (*originalMeshData)[i].meshVerts);
        DeformMesh(*mf->mesh, (*originalMeshData)[i], collision, hit.cos, mf->transform(), rot);
    }
}

void EnemyDamage::DeformMesh(engine::Mesh& mesh, const originalMeshVerts& originalMesh, const engine::Collision& collision,
                             float cos, const engine::Transform& meshTransform, const glm::quat& r) {
    // A holder whose mesh was missing when the undented shape was recorded has nothing to return to.
    if (originalMesh.meshVerts.size() != mesh.vertices.size()) return;
    // A member is reused so that its capacity carries over from one dent to the next.
    contactScratch_.clear();
    // Contacts are in world space and vertices in mesh space; the w of 1 makes the translation
    // apply to the points.
    const glm::mat4 toMesh = glm::inverse(meshTransform.worldMatrix());
    for (const auto& c : collision.contacts) contactScratch_.push_back(glm::vec3(toMesh * glm::vec4(c.point, 1.0f)));
    vehicle::DentSettings s{damageRadius, randomizeVertices, maximumDamage};
    // The dented region's normals follow the dent, so it shows in the shading.
    engine::Bounds bounds;
    vehicle::MeshDeformer::dent(mesh.vertices, originalMesh.meshVerts, contactScratch_, localVector, cos, r, s, mesh.normals,
                                &bounds);
    // The dent call has filled these bounds, so they are not recalculated here as they are after a
    // repair step.
    mesh.setBounds(bounds);
    mesh.markDirty();
}

void EnemyDamage::update() {
    if (useDamage) Damage();
}

void EnemyDamage::Damage() {
    if (sleep || !repairNow) return;
    // Assumes the repair is finished; one mesh whose repairStep returns true clears the flag again
    // and keeps the whole repair going next frame.
    sleep = true;
    if (!originalMeshData) LoadOriginalMeshData();
    // Scales the step by frame time: a 0.02 s frame gives a factor of 0.04.
    float factor = 2.0f * engine::Time::deltaTime();
    for (size_t i = 0; i < deformableMeshFilters.size(); ++i) {
        auto* mf = deformableMeshFilters[i];
        if (!mf || !mf->mesh || i >= originalMeshData->size()) continue;
        auto& original = (*originalMeshData)[i].meshVerts;
        // Vertices are matched by index, so a mesh whose count differs is left alone and does not
        // hold the repair open.
        if (original.size() != mf->mesh->vertices.size()) continue;
        if (vehicle::MeshDeformer::repairStep(mf->mesh->vertices, original, factor, minimumVertDistanceForDamagedMesh))
            sleep = false;
        mf->mesh->recalculateNormals();
        mf->mesh->recalculateBounds();
    }
    // Ends the request, so later dents stay until repairNow is set again.
    if (sleep) repairNow = false;
}

engine::Routine EnemyDamage::Reduce_Wait_ForInstance() {
    if (SelfMassReduce) {
        // Cleared before the wait, so that the next start of the routine chooses its branch
        // afresh.
        SelfMassReduce = false;
        auto* own = gameObject().getComponent<engine::Rigidbody>();
        if (own) own->setMass(kLightSelfMass);
        co_await engine::seconds(kKnockBackSeconds);
        // The body may be destroyed during the wait, hence the check. The mass becomes
        // kRestoredMass, whatever it was before the hit.
        if (engine::alive(own)) own->setMass(kRestoredMass);
    } else {
        engine::GameObject* target = temp;
        // Looked up once and held across the wait, so a later hit that changes temp does not
        // change which body gets its mass back.
        auto* body = engine::alive(target) ? target->getComponent<engine::Rigidbody>() : nullptr;
        if (body) body->setMass(kLightPlayerMass);
        co_await engine::seconds(kKnockBackSeconds);
        if (engine::alive(body)) body->setMass(kRestoredMass);
    }
}

// Hands the truck over from its animator to the driving AI and the truck controller, skipping
// components it lacks.
void EnemyDamage::Trun_offAnimator() {
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setEnabled(false);
    if (auto* ai = gameObject().getComponent<vehicle::DrivingAI>()) ai->setEnabled(true);
    if (auto* truck = gameObject().getComponent<vehicle::TruckController>()) truck->setEnabled(true);
    // The object is switched off and on only after the components are set, so it comes back active
    // in its new setup.
    gameObject().setActive(false);
    gameObject().setActive(true);
}

void EnemyDamage::requiredReferences(engine::Wiring& wiring) const {
    wiring.needAll("deformableMeshFilters", deformableMeshFilters)
        .need("FrontLeftWheelTransform", FrontLeftWheelTransform)
        .need("FrontRightWheelTransform", FrontRightWheelTransform)
        .need("RearLeftWheelTransform", RearLeftWheelTransform)
        .need("RearRightWheelTransform", RearRightWheelTransform);
}

} // namespace game
