#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Mesh.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace vehicle {

// One outline of a block, seen from above: a rectangle of half sizes x and z whose centre is moved by
// `shiftZ` along the truck (a raked windscreen is a top outline shifted back).
struct BlockLevel {
    float y = 0.0f;
    float halfX = 1.0f;
    float halfZ = 1.0f;
    float shiftZ = 0.0f;
};

// A body block: outlines stacked from bottom to top, a colour per band between them, and edges cut by
// `bevel` so nothing is a bare box. Two outlines make a plain block; more give window bands and tapers.
struct Block {
    glm::vec3 at{0.0f};
    std::vector<BlockLevel> levels;
    std::vector<engine::Color> bands; // one per gap between levels; the last one is reused
    engine::Color top = engine::Color::white();
    engine::Color bottom = engine::Color::rgb(40, 40, 45);
    float bevel = 0.08f;
    // Sides left out where another block carries on: the van's and the hauler's box opens into the cab,
    // so nothing walls the driver off from the back window.
    bool openFront = false;
    bool openBack = false;
};

// Builds the faceted pieces the trucks are made of. `cell` is the size of the grid a face is cut into:
// 0 gives one quad per face, about 0.3 the dense grid that dents show on (a truck drives with that grid
// cut into coarse tiles, PanelFaces, until hits reach them).
class BodyMesh {
public:
    // See-through bands (colour alpha below 1) go into `glass` when one is given, so they can be drawn
    // blended over the solid body rather than in the same mesh.
    static void addBlock(engine::Mesh& mesh, const Block& block, float cell, engine::Mesh* glass = nullptr);
    // A plain block of one colour: size, bottom centre, bevel.
    static void addBox(engine::Mesh& mesh, const glm::vec3& size, const glm::vec3& bottomCentre, const engine::Color& color,
                       float bevel, float cell);
    // A flat quad with its own vertices, corners in order round its outward face, cut into nu × nv.
    static void addQuad(engine::Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                        const engine::Color& color, int nu = 1, int nv = 1);
    // A tube of `sides` flat faces from `from` to `to` (bull bars, roll cages, exhaust stacks).
    static void addTube(engine::Mesh& mesh, const glm::vec3& from, const glm::vec3& to, float radius, const engine::Color& color,
                        int sides = 5);

    struct WheelStyle {
        float radius = 0.78f;
        float width = 0.6f;
        int segments = 10;
        // How deep the tread lugs cut into the tyre (0: slick).
        float lugDepth = 0.07f;
        float rimShare = 0.55f;
        engine::Color tyre = engine::Color::rgb(28, 28, 30);
        engine::Color tread = engine::Color::rgb(18, 18, 20);
        engine::Color rim = engine::Color::rgb(200, 200, 205);
    };
    // A tyre round the X axis with tread lugs, shoulders and a hub on the outer side (+X when
    // `outerPositive`).
    static engine::MeshPtr wheel(const WheelStyle& style, bool outerPositive);
    // The same tyre for a truck small on screen: the tread runs square to the sidewall, without the
    // rounded shoulders (6 triangles a segment instead of 10); outline, lugs and hub stay.
    static engine::MeshPtr coarseWheel(const WheelStyle& style, bool outerPositive);

private:
    static engine::MeshPtr tyre(const WheelStyle& style, bool outerPositive, bool coarse);
};

} // namespace vehicle
