#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <vector>

namespace engine {
class Wiring;
class GameObject;
class MeshFilter;
class Mesh;
class Transform;
struct Collision;
} // namespace engine

namespace game {

// Dents an opponent's body where it is hit, throws one of two colliding trucks about by lightening it for
// a moment, and pulls the dents back out when a repair is asked for. Touches no health.
class EnemyDamage : public engine::Component {
public:
    struct originalMeshVerts {
        std::vector<glm::vec3> meshVerts;
    };

    bool useDamage = false;
    std::vector<engine::MeshFilter*> deformableMeshFilters;
    engine::Transform* FrontLeftWheelTransform = nullptr;
    engine::Transform* FrontRightWheelTransform = nullptr;
    engine::Transform* RearLeftWheelTransform = nullptr;
    engine::Transform* RearRightWheelTransform = nullptr;
    float damageMultiplier = 1.0f;
    float damageRadius = 0.5f;
    float randomizeVertices = 1.0f;
    float maximumDamage = 0.5f;
    bool sleep = true;
    bool repairNow = false;
    bool SelfMassReduce = false;

    // Mass a knock-back gives and the one it restores.
    static constexpr float kLightPlayerMass = 300.0f;
    static constexpr float kLightSelfMass = 200.0f;
    static constexpr float kRestoredMass = 1350.0f;
    static constexpr float kKnockBackSeconds = 2.1f;

    // Offered for the truck's entry animation to call at its end.
    void Trun_offAnimator();

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Readings for tests and the bench.
    const std::vector<originalMeshVerts>* originals() const { return originalMeshData ? &*originalMeshData : nullptr; }
    glm::vec3 dentVector() const { return localVector; }
    engine::GameObject* rememberedPlayer() const { return temp; }
    void DeformMesh(engine::Mesh& mesh, const originalMeshVerts& originalMesh, const engine::Collision& collision,
                    float cos, const engine::Transform& meshTransform, const glm::quat& rot);

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    void DamageInit();
    void LoadOriginalMeshData();
    void Damage();
    engine::Routine Reduce_Wait_ForInstance();
    bool underWheel(const engine::GameObject& o) const;

    float minimumVertDistanceForDamagedMesh = 0.002f;
    float minimumCollisionForce = 5.0f;
    glm::vec3 localVector{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    std::optional<std::vector<originalMeshVerts>> originalMeshData;
    engine::GameObject* temp = nullptr;
    std::vector<glm::vec3> contactScratch_;
};

} // namespace game
