#pragma once
// The online client's script commands come in sets, one file each under tests/helpers/client/
// (sign-in and boards here, challenges beside it). A file adds its set with one line:
//
//   static const ClientCommandSet kMySet(&AddMyCommands);
//
// and the client adds every set before it reads its script.

#include <charconv>
#include <string>
#include <vector>

#include "app/ScriptCommands.h"

namespace veredicto::client {

using AddCommands = void (*)(ScriptCommands&);

struct ClientCommandSet {
    explicit ClientCommandSet(AddCommands add) { Sets().push_back(add); }
    static std::vector<AddCommands>& Sets() {
        static std::vector<AddCommands> sets;
        return sets;
    }
};

// Argument checks that read as the script's own errors ("" when fine).
inline std::string NeedArgs(const ScriptCommands::Args& args, size_t count, const char* what) {
    return args.size() == count ? std::string() : std::string("needs ") + what;
}
inline bool ReadInt(const std::string& text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace veredicto::client
