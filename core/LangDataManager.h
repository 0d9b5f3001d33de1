#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Language.h"
#include "platform/engine/Component.h"

namespace veredicto {

// The two-language text table "LangData" and the current language. Every text the player sees is
// a key looked up here; a key the table lacks shows as the key itself.
class KeyValueStore;
class Resources;

class LangDataManager : public Component {
  public:
    static inline LangDataManager* Instance = nullptr;
    // Always ES or EN once the manager has been created.
    static inline Language CurLang = Language::ES;

    // Looked up by string_view without building a key string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using TextMap = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
    TextMap LangDataES;
    TextMap LangDataEN;

    // The text of key in lang (None: the current language); the key itself when missing.
    static std::string GetLangTxt(std::string_view key, Language lang = Language::None);

    // The creation step: claims the instance, settles the language and reads the table, from the
    // app's installed services.
    void Awake() override;
    // The same with explicit services (tests, tools). The first start stores the device's
    // language: Spanish when its code is Spanish ("es", "es-MX"), English otherwise.
    // Returns false when the table could not be read whole (error says why).
    bool Setup(KeyValueStore& store, Resources& resources, std::string_view deviceLanguageCode,
               std::string* error = nullptr);

    // Switches the language and stores it under "curLang" (flushed later with the player record).
    // Only ES and EN are languages the game can run in; anything else is ignored.
    void OnNewLangSelected(Language lang);

    // (Re)builds both maps from the "LangData" resource.
    bool LoadLangData(Resources& resources, std::string* error = nullptr);

    // "español" for Spanish, else "ingles": the language segment the news service expects.
    static std::string GetLowercaseLang();

    // Rebuilds both maps from the table's text. Rows with too few cells are skipped and reported in
    // error (the rest of the table still loads); returns false when any row was refused.
    bool LoadLangDataFromText(std::string_view text, std::string* error = nullptr);

    // The language a stored "curLang" stands for: anything but EN reads as Spanish, so the question
    // banks of a real language always load.
    static Language LanguageFromStored(int32_t stored);

    static constexpr std::string_view kCurLangKey = "curLang";
    static constexpr std::string_view kLangDataPath = "LangData";

  private:
    static bool IsSpanishCode(std::string_view code);

    KeyValueStore* store_ = nullptr;
    static std::string CleanText(std::string_view cell);
};

}  // namespace veredicto
