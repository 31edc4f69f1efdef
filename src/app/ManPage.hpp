#pragma once
#include "app/Options.hpp"

#include <string>
#include <vector>

namespace app {

// brakestorm(6) in roff, made from the same option list as --help so the two cannot drift apart.
class ManPage {
public:
    // Dated with the version's release day, so the same version always makes the same page.
    static std::string render(const std::vector<Options::Entry>& options, const std::string& version,
                              const std::string& date);
    // Text safe inside roff: backslashes and minus signs escaped, no line read as a request.
    static std::string escape(const std::string& text);
};

} // namespace app
