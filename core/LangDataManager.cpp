/*
 * Settles the game's language and serves its texts from two maps, one per language. Awake gathers
 * the services and hands them to Setup, which claims the instance, picks the language and has the
 * table loaded and split into the maps. GetLangTxt then reads through the static Instance and
 * CurLang, so a look-up made before loading gets its key back.
 */
#include "core/LangDataManager.h"

#include "core/TextCells.h"
#include "engagement/NewsDeckManager.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/services/Device.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/Services.h"

namespace veredicto {

void LangDataManager::Awake() {
    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    Resources* resources = Services::TryGet<Resources>();
    Device* device = Services::TryGet<Device>();
    if (store == nullptr || resources == nullptr) {
        // Still the one instance: look-ups show their keys.
        ClaimInstance(Instance, this);
        Log::Error("LangDataManager: no key-value store or resources to start from");
        return;
    }
    // A missing device service is tolerated and counts as English; only the store and the
    // resources are required.
    const std::string deviceLang = device != nullptr ? device->SystemLanguage() : "en";
    Setup(*store, *resources, deviceLang);
}

bool LangDataManager::Setup(KeyValueStore& store, Resources& resources, std::string_view deviceLanguageCode,
                            std::string* error) {
    // An object refused the claim reports success but loads nothing: its maps stay empty and
    // store_ stays null.
    if (!ClaimInstance(Instance, this)) return true;
    store_ = &store;
    const int32_t stored = store.GetInt(kCurLangKey, -1);
    // The default of -1 marks a first start, so any negative stored value also has the language
    // chosen from the device again.
    if (stored < 0) {
        CurLang = IsSpanishCode(deviceLanguageCode) ? Language::ES : Language::EN;
        store.SetInt(kCurLangKey, static_cast<int32_t>(CurLang));
    } else {
        CurLang = LanguageFromStored(stored);
    }
    return LoadLangData(resources, error);
}

void LangDataManager::OnNewLangSelected(Language lang) {
    if (lang != Language::ES && lang != Language::EN) return;
    // The news deck in hand stays browsable, but its version is of the other language's deck.
    if (lang != CurLang && NewsDeckManager::Instance) NewsDeckManager::Instance->OnLanguageChanged();
    CurLang = lang;
    // Without a store the switch still holds, but only for this run.
    if (store_ != nullptr) store_->SetInt(kCurLangKey, static_cast<int32_t>(lang));
}

bool LangDataManager::LoadLangData(Resources& resources, std::string* error) {
    std::string why;
    auto text = resources.LoadText(kLangDataPath, &why);
    if (!text) {
        // Both maps are emptied, so after a failed reload texts show as keys rather than as the
        // old table.
        LangDataES = {};
        LangDataEN = {};
        Log::Error("LangData could not be read: " + why);
        if (error) *error = why;
        return false;
    }
    std::string rows;
    const bool ok = LoadLangDataFromText(*text, &rows);
    if (!ok) {
        Log::Error(rows);
        if (error) *error = rows;
    }
    return ok;
}

bool LangDataManager::IsSpanishCode(std::string_view code) {
    if (code.size() < 2) return false;
    // Setting bit 0x20 lowercases ASCII letters, so "ES_mx" passes; "est" fails because its third
    // character is no separator.
    const char a = static_cast<char>(code[0] | 0x20), b = static_cast<char>(code[1] | 0x20);
    return a == 'e' && b == 's' && (code.size() == 2 || code[2] == '-' || code[2] == '_');
}

std::string LangDataManager::GetLangTxt(std::string_view key, Language lang) {
    if (lang == Language::None) lang = CurLang;
    if (Instance != nullptr) {
        // Any language but EN reads the Spanish map.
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
        // The two characters become one line break; a backslash before anything else, or at the
        // very end, is kept.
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
    const auto lines = TextCells::Split(text, '\n');
    for (size_t n = 1; n < lines.size(); ++n) {
        const auto cells = TextCells::Split(lines[n], '\t');
        const std::string_view key = cells[0];
        // A blank line (also a lone CR of a CRLF file) has no key.
        if (key.empty() || key == "\r") continue;
        if (cells.size() < 3) {
            if (error) *error += "LangData line " + std::to_string(n + 1) + " has fewer than 3 cells\n";
            ok = false;
            continue;
        }
        // A repeated key takes the texts of its last row, and cells past the third are ignored.
        LangDataES[std::string(key)] = CleanText(cells[1]);
        LangDataEN[std::string(key)] = CleanText(cells[2]);
    }
    return ok;
}

}  // namespace veredicto
