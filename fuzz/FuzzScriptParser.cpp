// libFuzzer target: any bytes given to the script parser give commands or a "script:LINE:" error.
#include "app/ScriptParser.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto r = app::ScriptParser::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r.ok() && r.error.rfind("script:", 0) != 0) std::abort();
    for (auto& c : r.commands)
        if (c.line <= 0) std::abort();
    return 0;
}
