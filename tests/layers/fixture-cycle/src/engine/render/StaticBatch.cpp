#include "engine/physics/MeshCollider.hpp"
