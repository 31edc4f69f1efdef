#include "game/flow/Flow.hpp"
