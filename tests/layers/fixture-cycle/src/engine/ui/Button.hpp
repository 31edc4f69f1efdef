#pragma once
#include "engine/core/Color.hpp"
#include "engine/render/RenderList.hpp"
