// SPDX-License-Identifier: MIT
#include "foundation/core/EnumNames.h"

#include <cctype>
#include <cstdlib>

namespace enumnames {

// Turns the text of an enum declaration into name and value pairs, and compares names without
// regard to case. ParseDeclaration cuts the text at commas, cleans the pieces with Trim and
// numbers them by the language's own counting rule.
static std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::vector<Entry> ParseDeclaration(std::string_view decl) {
    std::vector<Entry> out;
    int32_t next = 0;
    while (!decl.empty()) {
        size_t comma = decl.find(',');
        std::string_view item = Trim(decl.substr(0, comma));
        decl = comma == std::string_view::npos ? std::string_view{} : decl.substr(comma + 1);
        if (item.empty()) continue;
        size_t eq = item.find('=');
        std::string name(Trim(item.substr(0, eq)));
        // Without "=" the running value stands: "A = 4, B" gives A 4 and B 5. Base 0 also accepts
        // hex, so 0x10 reads as 16. Initialisers must be plain integers, since strtol reads a name
        // as 0.
        if (eq != std::string_view::npos)
            next = static_cast<int32_t>(
                std::strtol(std::string(Trim(item.substr(eq + 1))).c_str(), nullptr, 0));
        out.push_back({next, name});
        ++next;
    }
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace enumnames
