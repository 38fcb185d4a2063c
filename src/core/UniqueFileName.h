#pragma once
// A file name that is not taken yet: `name` itself when free, else the name with "_1", "_2", ...
// before its extension ("a.png", "a_1.png", "a_2.png"). `taken` answers for a candidate.
#include <functional>
#include <string>

namespace Tamsel::Core {

class UniqueFileName {
public:
    static std::string Free(const std::string& name, const std::function<bool(const std::string&)>& taken);
};

}  // namespace Tamsel::Core
