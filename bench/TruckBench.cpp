// Truck package and combat rules: the dent loop and a minute of a full arena.
#include "BenchFigures.hpp"
#include "MemoryWatch.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/MeshFilter.hpp"
#include "game/vehicles/EnemyDamage.hpp"
#include "game/vehicles/ProbesDamage.hpp"
#include "game/vehicles/TruckPrefabs.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/MeshDeformer.hpp"
#include "vehicle/TruckController.hpp"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using bench::threadCpuMs;

engine::Scene& loadBenchScene(const std::string& name, std::function<void(engine::Scene&)> build) {
    engine::Runtime::reset();
    engine::Prefs::deleteAll();
    engine::SceneManager::registerScene(name, 98, std::move(build));
    engine::SceneManager::loadScene(name);
    engine::SceneManager::applyPending();
    return *engine::SceneManager::activeScene();
}

void staticBox(engine::Scene& s, const char* name, glm::vec3 pos, glm::vec3 size) {
    auto* o = s.createObject(name);
    o->transform.localPosition = pos;
    o->addComponent<engine::BoxCollider>()->setSize(size);
}

// One dent of a 2,166-vertex body panel by a hit with four contact points, normals of the dented region
// included (target: under 8 µs), on the SSE2 path (argument 0) and the AVX2 path (argument 1).
void BM_DeformMesh2000Vertices4Contacts(benchmark::State& state) {
    const auto path = state.range(0) ? vehicle::MeshDeformer::Path::Avx2 : vehicle::MeshDeformer::Path::Sse2;
    const auto initialPath = vehicle::MeshDeformer::path();
    if (!vehicle::MeshDeformer::setPath(path)) {
        state.SkipWithError("this processor has no AVX2");
        return;
    }
    game::EnemyDamage* damage = nullptr;
    engine::MeshPtr mesh;
    loadBenchScene("DentBench", [&](engine::Scene& s) {
        auto* o = s.createObject("Dummy");
        auto* body = s.createObject("Body", o);
        mesh = engine::Mesh::box({2.4f, 1.2f, 4.6f}, 18);
        body->addComponent<engine::MeshFilter>()->mesh = mesh;
        damage = o->addComponent<game::EnemyDamage>();
        damage->useDamage = true;
    });
    engine::Runtime::step(1.0f / 60.0f);
    engine::Collision hit;
    hit.relativeVelocity = {-25, 0, 0};
    for (glm::vec3 p : {glm::vec3(1.2f, 0.3f, 1.0f), glm::vec3(1.2f, -0.2f, 0.4f), glm::vec3(1.2f, 0.1f, -0.3f),
                        glm::vec3(1.2f, 0.4f, -1.1f)})
        hit.contacts.push_back({p, {-1, 0, 0}, 0.0f, nullptr, nullptr});
    damage->onCollisionEnter(hit); // sets the dent vector
    const auto& original = (*damage->originals())[0];
    auto& meshTransform = mesh ? damage->deformableMeshFilters[0]->transform() : damage->transform();
    const std::vector<glm::vec3> undented = original.meshVerts;
    // Each round starts from the undented panel; the copy back (about 26 kB) is timed with it.
    for (auto _ : state) {
        std::copy(undented.begin(), undented.end(), mesh->vertices.begin());
        damage->DeformMesh(*mesh, original, hit, 1.0f, meshTransform, glm::quat(1, 0, 0, 0));
        benchmark::DoNotOptimize(mesh->vertices.data());
    }
    state.counters["vertices"] = double(mesh->vertices.size());
    vehicle::MeshDeformer::setPath(initialPath);
    engine::Runtime::reset();
}
BENCHMARK(BM_DeformMesh2000Vertices4Contacts)->ArgName("avx2")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Sixty simulated seconds of an arena, headless as the game runs without a window: one player truck
// driving itself and the rest AI opponents ramming it, walls and twenty props, at 60 frames a second.
// The argument is the number of trucks (targets: 9 trucks under 0.2 s, 36 under 0.6 s, on one core).
void BM_Arena60SecondsHeadless(benchmark::State& state) {
    bench::MemoryWatch memory;
    const int trucks = int(state.range(0));
    engine::HeadlessBackend headless;
    double cpuMs = 0;
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto& scene = loadBenchScene("ArenaBench", [trucks](engine::Scene& s) {
            staticBox(s, "Floor", {0, -0.5f, 0}, {130, 1, 130});
            staticBox(s, "WallN", {0, 2, 60}, {120, 4, 1});
            staticBox(s, "WallS", {0, 2, -60}, {120, 4, 1});
            staticBox(s, "WallE", {60, 2, 0}, {1, 4, 120});
            staticBox(s, "WallW", {-60, 2, 0}, {1, 4, 120});
            for (int i = 0; i < 20; ++i) {
                float a = float(i) * 0.314f;
                auto* prop = s.createObject(i % 2 ? "Drum" : "Box");
                prop->tag = i % 2 ? "Drum" : "WoodBox";
                prop->transform.localPosition = {std::cos(a) * 35.0f, 0.6f, std::sin(a) * 35.0f};
                if (i % 2) {
                    prop->addComponent<engine::SphereCollider>()->setRadius(0.6f);
                } else {
                    prop->addComponent<engine::BoxCollider>()->setSize({1.2f, 1.2f, 1.2f});
                    s.createObject("Pieces", prop)->setActive(false);
                    s.createObject("Whole", prop);
                }
                prop->addComponent<engine::Rigidbody>()->setMass(60.0f);
                prop->addComponent<game::ProbesDamage>();
            }
            auto* player = s.instantiate(game::TruckPrefabs::player(0), {0, 0.3f, 0});
            player->addComponent<vehicle::DrivingAI>(); // drives itself around the arena
            // Opponents on rings round the player, 18 to a ring.
            for (int i = 0; i < trucks - 1; ++i) {
                float a = float(i % 18) * (6.2832f / 18.0f) + float(i / 18) * 0.17f;
                float r = 22.0f + 14.0f * float(i / 18);
                s.instantiate(game::TruckPrefabs::opponent(i % 8), {std::cos(a) * r, 0.3f, std::sin(a) * r});
            }
        });
        engine::Runtime::setBackend(&headless);
        engine::Runtime::step(1.0f / 60.0f);
        for (auto* o : scene.objects())
            if (auto* t = o->getComponent<vehicle::TruckController>()) t->canControl = true;
        state.ResumeTiming();
        double cpu0 = threadCpuMs();
        for (int frame = 0; frame < 60 * 60; ++frame) engine::Runtime::step(1.0f / 60.0f);
        cpuMs += threadCpuMs() - cpu0;
        state.PauseTiming();
        left = 0;
        for (auto* o : scene.objects()) left += o->getComponent<vehicle::TruckController>() ? 1 : 0;
        engine::Runtime::setBackend(nullptr);
        engine::Runtime::reset();
        state.ResumeTiming();
    }
    state.counters["trucks_left"] = left;
    state.counters["main_thread_cpu_ms"] = cpuMs / double(state.iterations());
    memory.report(state);
}
BENCHMARK(BM_Arena60SecondsHeadless)->ArgName("trucks")->Arg(1)->Arg(9)->Arg(18)->Arg(36)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
