// Friend challenges, through the game's own challenges manager and challenge screens as the
// scene holds them. Challenges are named by their challenge name; the one current, else the
// first cached of that name, is meant.
//
//   until retas-loaded          the first load of the player's challenges ended
//   until retas-idle            no challenge operation in flight
//   until card-shown            the instruction card is open and answers
//   until banner-shown          the top banner is in
//   until ready PATH            the object is on screen and the input free (to tap it)
//   until score-sent            the last challenge game's score was handed over and answered
//   call create-reta NAME [1v1] a new challenge on the general-culture deck (the card opens after)
//   call write-link NAME FILE   the challenge's invitation link, into FILE
//   call write-ranking NAME FILE   "name score" per row, best first, into FILE
//   call refresh-reta NAME      the challenge read again before its ranking
//   call close-reta NAME        the early close
//   call rematch NAME           a rematch on the same deck
//   call forget-score           so that score-sent waits for the next game
//   expect notice = TEXT        what the challenge screens were last told ("" when nothing)
//   expect banner = KEY         the banner's text as its text key
//   expect winner NAME = PLAYER the player with the most wins over the periods
//   expect players-with-stats NAME = N   entries of the challenge's statistics
//   expect result-1v1 = ready   a one-against-one challenge closed with this player's score
//   expect cached = N           challenges held
//   until screen-still          no slide or transition holds the input lock
//   until shown PATH            the object at PATH is on screen (active in the hierarchy)
//   call finish-games N         the record counts N finished games (two open the online decks)
//   call type-in PATH TEXT...   the text field at PATH holds TEXT, as typed
//   expect section = NAME       the back key's section
//   expect text PATH = TEXT     what the text at PATH reads (without its tags)
//   expect shared = LINK        the last challenge link handed to the share sheet
#include <fstream>
#include <string>

#include "challenges/CreateRetaPanelHandler.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "home/AndroidBackBtnManager.h"
#include "online/LeaderboardUIHandler.h"
#include "online/TournamentManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/helpers/client/ClientCommands.h"

namespace veredicto::client {
namespace {

using Args = ScriptCommands::Args;

RetasManager* Manager() { return RetasManager::Instance; }
RetasUIHandler* Screens() { return Manager() ? Manager()->retasUIHandler : nullptr; }

constexpr const char* kNoManager = "no challenges manager in the scene";

std::shared_ptr<Reta> Named(const std::string& name) {
    RetasManager* m = Manager();
    if (m == nullptr) return nullptr;
    if (m->CurActiveReta && m->CurActiveReta->name == name) return m->CurActiveReta;
    if (m->CachedRetas)
        for (const auto& reta : *m->CachedRetas)
            if (reta->name == name) return reta;
    return nullptr;
}

std::string NoChallenge(const std::string& name) { return "no challenge named " + name; }

void AddRetaCommands(ScriptCommands& c) {
    // Conditions.
    c.conditions["retas-loaded"] = [](const Args&) {
        return Manager() != nullptr && Manager()->processedFirstLoad && !RetasManager::OnOperation &&
               Manager()->CachedRetas.has_value();
    };
    c.conditions["retas-idle"] = [](const Args&) { return !RetasManager::OnOperation; };
    c.conditions["card-shown"] = [](const Args&) {
        // Open and past its fade, so its buttons answer.
        return Screens() != nullptr && Screens()->RulesCardGroup != nullptr && Screens()->RulesCardGroup->activeSelf() &&
               !GlobalVars::OnAnimLock;
    };
    c.conditions["ready"] = [](const Args& a) {
        if (a.size() != 1 || Screens() == nullptr) return false;
        const SceneObject* object = Screens()->scene().Find(a[0]);
        return object != nullptr && object->activeInHierarchy() && !GlobalVars::OnAnimLock;
    };
    c.conditions["banner-shown"] = [](const Args&) { return Screens() != nullptr && Screens()->keepRetaBannerOnCam; };
    c.conditions["score-sent"] = [](const Args&) {
        return Manager() != nullptr && Manager()->lastSubmittedScore >= 0 && !RetasManager::OnOperation;
    };

    c.conditions["screen-still"] = [](const Args&) { return !GlobalVars::OnAnimLock; };
    c.conditions["shown"] = [](const Args& a) {
        const SceneObject* found = a.size() == 1 && Manager() != nullptr ? Manager()->scene().Find(a[0]) : nullptr;
        return found != nullptr && found->activeInHierarchy();
    };

    // Operations.
    c.operations["finish-games"] = [](const Args& a) {
        if (a.size() != 1 || HomeManager::Instance == nullptr) return std::string("needs a number of games");
        HomeManager::Instance->CurUserData.GameCount = std::stoi(a[0]);
        return std::string();
    };
    c.operations["type-in"] = [](const Args& a) {
        if (a.size() < 2 || Manager() == nullptr) return std::string("needs a field and a text");
        SceneObject* field = Manager()->scene().Find(a[0]);
        InputField* input = field != nullptr ? field->GetComponent<InputField>() : nullptr;
        if (input == nullptr) return "no text field at " + a[0];
        std::string text = a[1];
        for (size_t k = 2; k < a.size(); ++k) text += " " + a[k];
        input->Select();
        input->SetText(text);
        return std::string();
    };
    c.operations["create-reta"] = [](const Args& a) {
        if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "1v1")) return std::string("needs a name [1v1]");
        if (Manager() == nullptr || Screens() == nullptr) return std::string(kNoManager);
        CreateRetaPanelHandler::retaTypeIs1v1 = a.size() == 2;
        // Straight to the share sheet: the first creation's sharing lesson waits for a press.
        if (HomeManager::Instance != nullptr) HomeManager::Instance->CurUserData.RetasLinkShareOnboarded = true;
        Screens()->curSelectedTheme = DeckTheme::CulturaGeneral;
        Manager()->TryCreateNewReta(a[0]);
        return std::string();
    };
    c.operations["write-link"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 2, "a name and a file"); !bad.empty()) return bad;
        const auto reta = Named(a[0]);
        if (!reta) return NoChallenge(a[0]);
        std::ofstream(a[1], std::ios::binary | std::ios::trunc) << reta->GetURLReta();
        return std::string();
    };
    c.operations["write-ranking"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 2, "a name and a file"); !bad.empty()) return bad;
        const auto reta = Named(a[0]);
        if (!reta) return NoChallenge(a[0]);
        std::ofstream out(a[1], std::ios::binary | std::ios::trunc);
        for (const PuntajeJugador& row : reta->ObtenerPuntajesOrdenados())
            out << row.nombre << " " << row.puntaje << "\n";
        return std::string();
    };
    c.operations["refresh-reta"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 1, "a name"); !bad.empty()) return bad;
        const auto reta = Named(a[0]);
        if (!reta) return NoChallenge(a[0]);
        Manager()->UpdateRetaDataToPlay(reta, true);
        return std::string();
    };
    c.operations["close-reta"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 1, "a name"); !bad.empty()) return bad;
        const auto reta = Named(a[0]);
        if (!reta) return NoChallenge(a[0]);
        if (Screens() != nullptr) Screens()->lastNotice.clear();
        Manager()->TryEndRetaEarly(reta);
        return std::string();
    };
    c.operations["rematch"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 1, "a name"); !bad.empty()) return bad;
        const auto reta = Named(a[0]);
        if (!reta) return NoChallenge(a[0]);
        if (Screens() != nullptr) Screens()->lastNotice.clear();
        const DeckTheme theme = reta->configuration ? reta->configuration->DeckTheme : DeckTheme::CulturaGeneral;
        Manager()->TryStartRetaRematch(reta, theme);
        return std::string();
    };
    c.operations["forget-score"] = [](const Args&) {
        if (Manager() == nullptr) return std::string(kNoManager);
        Manager()->lastSubmittedScore = -1;
        return std::string();
    };

    // Values.
    c.values["section"] = [](const Args&) { return std::string(EnumKeyText(AndroidBackBtnManager::curGameSection)); };
    c.values["text"] = [](const Args& a) {
        const SceneObject* found = a.size() == 1 && Manager() != nullptr ? Manager()->scene().Find(a[0]) : nullptr;
        const Text* text = found != nullptr ? found->GetComponent<Text>() : nullptr;
        return text != nullptr ? text->VisibleText() : std::string("none");
    };
    c.values["shared"] = [](const Args&) {
        return Manager() != nullptr && Manager()->CurActiveReta ? Manager()->CurActiveReta->GetURLReta() : std::string("none");
    };
    c.values["notice"] = [](const Args&) { return Screens() ? Screens()->lastNotice : std::string("none"); };
    c.values["banner"] = [](const Args&) {
        if (Screens() == nullptr) return std::string("none");
        for (const char* key : {"BannerRetaErrorInternet", "BannerRetaProcesandose", "BannerRetaErrorLoading",
                                "BannerReta1vs1Ocupada", "RetasRetaExpirada", "RetasRetaDisponible"})
            if (Screens()->lastBannerTxt == LangDataManager::GetLangTxt(key)) return std::string(key);
        return Screens()->lastBannerTxt;
    };
    c.values["winner"] = [](const Args& a) {
        const auto reta = a.size() == 1 ? Named(a[0]) : nullptr;
        if (!reta || !reta->victoriasTotales || !reta->victoriasTotales->data) return std::string("none");
        std::string best;
        int bestWins = -1;
        for (const EntryPuntaje& e : *reta->victoriasTotales->data) {
            int wins = 0;
            if (ReadInt(e.puntaje, wins) && wins > bestWins) {
                bestWins = wins;
                best = e.nombre;
            }
        }
        return best;
    };
    c.values["players-with-stats"] = [](const Args& a) {
        const auto reta = a.size() == 1 ? Named(a[0]) : nullptr;
        if (!reta || !reta->estadisticas || !reta->estadisticas->data) return std::string("none");
        return std::to_string(reta->estadisticas->data->size());
    };
    c.values["result-1v1"] = [](const Args&) {
        TournamentManager* t = TournamentManager::Instance;
        const bool ready = t != nullptr && t->leaderboardUIHandler != nullptr && t->leaderboardUIHandler->reta1v1ResultReady;
        return std::string(ready ? "ready" : "not ready");
    };
    c.values["cached"] = [](const Args&) {
        return Manager() && Manager()->CachedRetas ? std::to_string(Manager()->CachedRetas->size()) : std::string("none");
    };
}

const ClientCommandSet kRetas(&AddRetaCommands);

}  // namespace
}  // namespace veredicto::client
