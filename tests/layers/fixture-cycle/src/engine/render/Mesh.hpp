#pragma once
#include "engine/core/Color.hpp"
