#pragma once
#include "engine/render/Mesh.hpp"
