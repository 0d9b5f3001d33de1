/*
 * Reads and writes the JSON files of a challenge: its configuration, scores, durations and
 * statistics. A reader takes either an object or a string holding one, looks keys up in any letter
 * case, and gives missing or null fields a default. A field of the wrong kind throws inside the
 * file and is caught in ReadFile, so a caller gets a complete record or none, not a half-filled
 * one. The writers use one fixed spelling for each key.
 */
#include "challenges/RetaRecords.h"

#include <cctype>
#include <limits>

namespace veredicto {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 can be as plain char.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The value under a key in any letter case; the last such key wins, as a map would keep it.
const RetaJson* Find(const RetaJson& object, std::string_view key) {
    // The loop does not stop at the first match; that is what lets the last one win.
    const RetaJson* found = nullptr;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (SameKey(it.key(), key)) found = &it.value();
    return found;
}

// Carries no detail. It is thrown only while ReadFile runs a fill function, which turns it into an
// empty result; a helper used outside ReadFile would let it escape.
struct WrongKind {};

// Missing or null gives an empty string, and a number or boolean its JSON spelling: 12 becomes
// "12", true becomes "true". Lists and objects reject the file.
std::string Text(const RetaJson& object, std::string_view key) {
    const RetaJson* v = Find(object, key);
    if (v == nullptr || v->is_null()) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number() || v->is_boolean()) return v->dump();
    throw WrongKind{};
}

int32_t Int(const RetaJson& object, std::string_view key) {
    const RetaJson* v = Find(object, key);
    if (v == nullptr || v->is_null()) return 0;
    // Tested first because an unsigned number also counts as an integer in the JSON library, and a
    // huge one would change value when read as int64_t. 3000000000 is above the int32_t maximum,
    // so it passes both branches and throws below instead of being cut down.
    if (v->is_number_unsigned()) {
        if (v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(v->get<uint64_t>());
    } else if (v->is_number_integer()) {
        const int64_t value = v->get<int64_t>();
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(value);
    }
    // Also reached by fractions, 5.0 included, and by numbers written as strings, such as "5".
    throw WrongKind{};
}

// Only a real boolean is taken: 0, 1 or "true" reject the file, while missing or null means false.
bool Bool(const RetaJson& object, std::string_view key) {
    const RetaJson* v = Find(object, key);
    if (v == nullptr || v->is_null()) return false;
    if (v->is_boolean()) return v->get<bool>();
    throw WrongKind{};
}

// The "Data" list of a file; none when the file has no list.
const RetaJson* DataList(const RetaJson& file) {
    const RetaJson* list = Find(file, "Data");
    if (list == nullptr || list->is_null()) return nullptr;
    if (!list->is_array()) throw WrongKind{};
    return list;
}

// Keeps two cases apart: no "Data" gives nullopt, an empty list gives an empty vector. A single
// item that is not an object rejects the whole file, not just that item.
template <class Entry, class Read>
std::optional<std::vector<Entry>> Entries(const RetaJson& file, Read read) {
    const RetaJson* list = DataList(file);
    if (list == nullptr) return std::nullopt;
    std::vector<Entry> entries;
    entries.reserve(list->size());
    for (const RetaJson& item : *list) {
        if (!item.is_object()) throw WrongKind{};
        entries.push_back(read(item));
    }
    return entries;
}

// Fills a fresh File and returns it only if fill finishes; what was read before a WrongKind is
// dropped with it. The object is a copy kept here, so pointers from Find stay valid while fill
// runs.
template <class File, class Fill>
std::optional<File> ReadFile(const RetaJson& value, Fill fill) {
    const auto object = RetaFiles::ObjectOf(value);
    if (!object) return std::nullopt;
    try {
        File file;
        fill(*object, file);
        return file;
    } catch (const WrongKind&) {
        return std::nullopt;
    }
}

std::optional<RetaJson> ParseText(std::string_view text) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value
    // and is tested for instead.
    RetaJson parsed = RetaJson::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace

std::string RetaFiles::TextOf(const RetaJson& value) {
    // A string comes back without quotes, as dump() would add them; anything else becomes its JSON
    // text.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Unwraps one level of string only: a string whose content is again a quoted string gives none,
// and so do lists and plain numbers.
std::optional<RetaJson> RetaFiles::ObjectOf(const RetaJson& value) {
    if (value.is_object()) return value;
    if (!value.is_string()) return std::nullopt;
    auto parsed = ParseText(value.get_ref<const std::string&>());
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

std::optional<RetaJson> RetaFiles::ReplyObject(const RetaJson& result) {
    std::string text = TextOf(result);
    // Handles a reply that was encoded twice: a text starting and ending with a quote is parsed
    // once to get the inner text, which is then parsed as the object. The size test keeps a single
    // quote character from counting as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        const RetaJson inner = RetaJson::parse(text, nullptr, false);
        if (inner.is_discarded() || !inner.is_string()) return std::nullopt;
        text = inner.get<std::string>();
    }
    RetaJson parsed = RetaJson::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

RetaJson GroupConfiguration::ToJson() const {
    RetaJson keys = RetaJson::array();
    for (const auto& key : Preguntas) keys.push_back(key);
    // Pairs that begin with a string make the JSON library build an object from these braces. The
    // theme is written as a number, as FromJson reads it back with Int.
    return RetaJson{{"DeckTheme", static_cast<int32_t>(DeckTheme)},
                    {"Preguntas", keys},
                    {"Status", Status},
                    {"OwnerName", OwnerName},
                    {"DeckThemeRematch", DeckThemeRematch},
                    {"VictoriasCalculadas", VictoriasCalculadas},
                    {"IsCalculatingVictories", IsCalculatingVictories},
                    {"UltimoGanador", UltimoGanador},
                    {"UltimoPuntaje", UltimoPuntaje},
                    {"PartidasTotales", PartidasTotales},
                    {"IsSubiendoPuntaje", IsSubiendoPuntaje},
                    {"Is1v1", Is1v1}};
}

std::optional<GroupConfiguration> GroupConfiguration::FromJson(const RetaJson& data) {
    return ReadFile<GroupConfiguration>(data, [](const RetaJson& o, GroupConfiguration& c) {
        // The type needs its namespace here, because inside this class the plain name means the
        // member.
        c.DeckTheme = static_cast<veredicto::DeckTheme>(Int(o, "DeckTheme"));
        // A missing or null list leaves Preguntas empty. Numeric keys are accepted and kept as
        // text, so 12 is stored as "12" and ToJson writes it back as a string.
        if (const RetaJson* keys = Find(o, "Preguntas"); keys != nullptr && !keys->is_null()) {
            if (!keys->is_array()) throw WrongKind{};
            for (const RetaJson& key : *keys) {
                if (!key.is_string() && !key.is_number()) throw WrongKind{};
                c.Preguntas.push_back(RetaFiles::TextOf(key));
            }
        }
        c.Status = Text(o, "Status");
        c.OwnerName = Text(o, "OwnerName");
        c.DeckThemeRematch = Int(o, "DeckThemeRematch");
        c.VictoriasCalculadas = Bool(o, "VictoriasCalculadas");
        c.IsCalculatingVictories = Bool(o, "IsCalculatingVictories");
        c.UltimoGanador = Text(o, "UltimoGanador");
        c.UltimoPuntaje = Int(o, "UltimoPuntaje");
        c.PartidasTotales = Int(o, "PartidasTotales");
        c.IsSubiendoPuntaje = Bool(o, "IsSubiendoPuntaje");
        c.Is1v1 = Bool(o, "Is1v1");
    });
}

std::optional<GroupConfiguration> GroupConfiguration::FromText(std::string_view text) {
    const auto parsed = ParseText(text);
    return parsed ? FromJson(*parsed) : std::nullopt;
}

// An empty result means the file could not be read; a result whose data is empty means it was read
// but has no "Data" list. Scores stay text even when the file holds numbers.
std::optional<ObjetoPuntajes> RetaFiles::ReadPuntajes(const RetaJson& file) {
    return ReadFile<ObjetoPuntajes>(file, [](const RetaJson& o, ObjetoPuntajes& f) {
        f.data = Entries<EntryPuntaje>(o, [](const RetaJson& e) {
            return EntryPuntaje{Text(e, "nombre"), Text(e, "puntaje")};
        });
    });
}

std::optional<ObjetoDuracion> RetaFiles::ReadDuraciones(const RetaJson& file) {
    return ReadFile<ObjetoDuracion>(file, [](const RetaJson& o, ObjetoDuracion& f) {
        f.data = Entries<EntryDuracion>(o, [](const RetaJson& e) {
            return EntryDuracion{Text(e, "nombre"), Text(e, "duracion")};
        });
    });
}

std::optional<EstadisticasReta> RetaFiles::ReadEstadisticas(const RetaJson& file) {
    return ReadFile<EstadisticasReta>(file, [](const RetaJson& o, EstadisticasReta& f) {
        f.data = Entries<EstadisticasJugador>(o, [](const RetaJson& e) {
            // Filled by position, so the order here has to follow the fields of the struct. The
            // fastest game stays text, while the two counts must be whole numbers.
            return EstadisticasJugador{Text(e, "Nombre"), Int(e, "PartidasTotales"),
                                       Text(e, "PartidaMasRapida"), Int(e, "PartidasPerfectas")};
        });
    });
}

// As ReadPuntajes also unwraps a string, the text may be the object itself or a quoted JSON string
// containing it.
std::optional<ObjetoPuntajes> RetaFiles::ReadPuntajesText(std::string_view text) {
    const auto parsed = ParseText(text);
    return parsed ? ReadPuntajes(*parsed) : std::nullopt;
}

std::optional<ObjetoDuracion> RetaFiles::ReadDuracionesText(std::string_view text) {
    const auto parsed = ParseText(text);
    return parsed ? ReadDuraciones(*parsed) : std::nullopt;
}

std::optional<EstadisticasReta> RetaFiles::ReadEstadisticasText(std::string_view text) {
    const auto parsed = ParseText(text);
    return parsed ? ReadEstadisticas(*parsed) : std::nullopt;
}

RetaJson RetaFiles::ToJson(const ObjetoPuntajes& file) {
    RetaJson list = RetaJson::array();
    // A file without a list is written with an empty one, so reading it back gives an empty vector
    // where there was none before.
    for (const auto& e : file.data.value_or(std::vector<EntryPuntaje>{}))
        list.push_back({{"nombre", e.nombre}, {"puntaje", e.puntaje}});
    return {{"Data", list}};
}

RetaJson RetaFiles::ToJson(const ObjetoDuracion& file) {
    RetaJson list = RetaJson::array();
    for (const auto& e : file.data.value_or(std::vector<EntryDuracion>{}))
        list.push_back({{"nombre", e.nombre}, {"duracion", e.duracion}});
    return {{"Data", list}};
}

}  // namespace veredicto
