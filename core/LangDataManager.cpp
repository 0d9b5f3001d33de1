#include "core/LangDataManager.h"

#include <vector>

namespace veredicto {

namespace {

std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

std::string LangDataManager::GetLangTxt(std::string_view key, Language lang) {
    if (lang == Language::None) lang = CurLang;
    if (Instance != nullptr) {
        const TextMap& map = lang == Language::EN ? Instance->LangDataEN : Instance->LangDataES;
        auto it = map.find(key);
        if (it != map.end()) return it->second;
    }
    return std::string(key);
}

std::string LangDataManager::GetLowercaseLang() {
    return CurLang == Language::ES ? "español" : "ingles";
}

Language LangDataManager::LanguageFromStored(int32_t stored) {
    return stored == static_cast<int32_t>(Language::EN) ? Language::EN : Language::ES;
}

std::string LangDataManager::CleanText(std::string_view cell) {
    // The table writes line breaks as backslash-n; CR comes from CRLF line ends.
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (cell[i] != '\r') {
            out += cell[i];
        }
    }
    return out;
}

bool LangDataManager::LoadLangDataFromText(std::string_view text, std::string* error) {
    LangDataES = {};
    LangDataEN = {};
    bool ok = true;
    const auto lines = Split(text, '\n');
    for (size_t n = 1; n < lines.size(); ++n) {
        const auto cells = Split(lines[n], '\t');
        const std::string_view key = cells[0];
        // A blank line (also a lone CR of a CRLF file) has no key.
        if (key.empty() || key == "\r") continue;
        if (cells.size() < 3) {
            if (error) *error += "LangData line " + std::to_string(n + 1) + " has fewer than 3 cells\n";
            ok = false;
            continue;
        }
        LangDataES[std::string(key)] = CleanText(cells[1]);
        LangDataEN[std::string(key)] = CleanText(cells[2]);
    }
    return ok;
}

}  // namespace veredicto
