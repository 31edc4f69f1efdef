#include "engine/render/RenderList.hpp"
#include "engine/ui/Button.hpp"
