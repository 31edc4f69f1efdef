#pragma once
#include <glm/glm.hpp>

namespace vehicle {

// How a truck drives. The defaults are a monster truck: heavy, big wheels on long soft suspension,
// four-wheel drive, a low centre of mass so it stays on its wheels at speed and lands jumps.
struct TruckTuning {
    float mass = 1350.0f;
    // Chassis-local centre of mass (the root sits at ground level under the truck).
    glm::vec3 centerOfMass{0.0f, 0.75f, 0.0f};
    float wheelRadius = 0.78f;
    float wheelWidth = 0.6f;
    // Wheel mounting points (chassis-local); x is half the track, z half the wheelbase.
    float halfTrack = 1.25f;
    float halfWheelbase = 1.65f;
    float mountHeight = 1.35f;
    float suspensionRestLength = 0.7f;
    float maxSuspensionTravel = 0.55f;
    // Per unit of mass, like the rest of the raycast suspension.
    float suspensionStiffness = 24.0f;
    float dampingCompression = 2.4f;
    float dampingRelaxation = 3.2f;
    float frictionSlip = 2.1f;
    float handbrakeFrictionSlip = 0.9f;
    // 0 applies side forces at the centre of mass (no body roll from cornering), 1 at the contact.
    float rollInfluence = 0.06f;
    // Drive force over all four wheels, in newtons.
    float engineForce = 9800.0f;
    float brakeForce = 11000.0f;
    float handbrakeForce = 9000.0f;
    float maxSpeed = 115.0f;     // km/h
    float maxReverseSpeed = 35.0f; // km/h
    // Steering lock in degrees at a standstill and at top speed.
    float lowSpeedSteerAngle = 36.0f;
    float highSpeedSteerAngle = 9.0f;
    // Degrees per second the wheels turn towards the wanted lock.
    float steerRate = 160.0f;
    // Extra grip at speed, newtons per (m/s)².
    float downforce = 2.2f;
    // Keeps the truck level in the air so it lands on its wheels.
    float airStabilizer = 2.5f;
    // Share of the speed into a wall (or any fixed obstacle's side) that throws the truck back off it.
    float wallRebound = 0.45f;
};

} // namespace vehicle
