/*
 * Shows a player's ranking band as an icon position on a bar with a matching sentence.
 * SetRadivoForTheme takes the band from the user's record, while SetRadivoForGuardianSubmenu is
 * handed one directly; both end in the same table of icon positions. Visibility is purely the
 * canvas alpha. SetRadivoForTheme sets it to full for a real theme, so HideRadivo has to come
 * after it if AnimRadivoBarReveal is to show a fade.
 */
#include "gameplay/RadivoBarHandler.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "gameplay/ViewParts.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

std::string T(const std::string& key) {
    return LangDataManager::GetLangTxt(key);
}

}  // namespace

void RadivoBarHandler::Awake() {
    if (MyRect == nullptr) MyRect = &gameObject();
    FindPart(*this, myCanvas, ".");
    FindPart(*this, RadivoIcon, "./RadivoIcon");
    FindPart(*this, RadivoTxt, "./RadivoTxt");
}

// Positions run from -333.3 at the left end to 333.3 at the right. The 50 percent band sits a
// quarter of the way along: (-166.7 + 333.3) / 666.6 is about 0.25. A band not listed goes to the
// left end.
float RadivoBarHandler::GetRadivoIconXPos(RadivoPercentile band) {
    switch (band) {
        case RadivoPercentile::Radivo50Percent: return -166.7f;
        case RadivoPercentile::Radivo30Percent: return 93.4f;
        case RadivoPercentile::Radivo15Percent: return 249.8f;
        case RadivoPercentile::Radivo5Percent: return 316.7f;
        case RadivoPercentile::Radivo1Percent: return 333.3f;
        default: return -333.3f;
    }
}

// Values without a counterpart become RadivoNone, which GetRadivoIconXPos then puts at the left
// end.
RadivoPercentile RadivoBarHandler::ConvertPorcentajeToPercentile(RadivoPorcentaje radivo) {
    switch (radivo) {
        case RadivoPorcentaje::Top5: return RadivoPercentile::Radivo5Percent;
        case RadivoPorcentaje::Top15: return RadivoPercentile::Radivo15Percent;
        case RadivoPorcentaje::Top30: return RadivoPercentile::Radivo30Percent;
        case RadivoPorcentaje::Top50: return RadivoPercentile::Radivo50Percent;
        default: return RadivoPercentile::RadivoNone;
    }
}

float RadivoBarHandler::GetRadivoPosFromPorecntajeRadivo(RadivoPorcentaje radivo) {
    return GetRadivoIconXPos(ConvertPorcentajeToPercentile(radivo));
}

void RadivoBarHandler::PlaceIcon(float x) {
    if (RadivoIcon != nullptr) RadivoIcon->transform().SetAnchoredPosition(Vector2{x, RadivoIconYpos});
}

void RadivoBarHandler::HideRadivo() {
    if (myCanvas != nullptr) myCanvas->alpha = 0.0f;
}

void RadivoBarHandler::AnimRadivoBarReveal() {
    if (myCanvas != nullptr) Tween::Alpha(*myCanvas, 1.0f, 0.25f);
}

void RadivoBarHandler::SetRadivoForTheme(DeckTheme theme, int customVal) {
    if (theme == DeckTheme::None) {
        HideRadivo();
        return;
    }
    // Done before the hub is looked up, so the bar is visible even when there is no record to
    // read.
    if (myCanvas != nullptr) myCanvas->alpha = 1.0f;
    HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr) return;
    UserData& record = hub->CurUserData;
    const RadivoPercentile d = record.GetRadivoPercentileForTheme(theme, customVal);
    const int32_t p = GlobalVars::GetRadivoPercentileValueForTheme(theme, d);
    // The lower bound is one more than the value of the band just before d in the enum. If that
    // band's value were 5 and this one's 15, the sentence would name 6 and 15.
    const int32_t q =
        GlobalVars::GetRadivoPercentileValueForTheme(theme, static_cast<RadivoPercentile>(static_cast<int32_t>(d) - 1)) + 1;
    // Without a guardian record the band is ignored: the icon goes to the left end and the default
    // text is shown.
    if (!record.UserHasGuardianRecordForTheme(theme)) {
        PlaceIcon(-333.3f);
        if (RadivoTxt != nullptr) RadivoTxt->text = T("RankingGuardian_TextoDefault");
        return;
    }
    PlaceIcon(GetRadivoIconXPos(d));
    // A customVal of zero or more selects the results wording; a negative one selects the general
    // wording.
    const bool results = customVal >= 0;
    // Brings its own spaces, so the texts before and after the number need none.
    auto bold = [](int32_t v) { return " <b>" + std::to_string(v) + "</b> "; };
    switch (d) {
        case RadivoPercentile::Radivo50Percent:
            sb = T(results ? "RankingGuardian_50HeadResults" : "RankingGuardian_50Head") + bold(p) + T("RankingGuardian_50Tail");
            break;
        case RadivoPercentile::Radivo30Percent:
        case RadivoPercentile::Radivo15Percent:
        case RadivoPercentile::Radivo5Percent: {
            const std::string n = d == RadivoPercentile::Radivo30Percent   ? "30"
                                  : d == RadivoPercentile::Radivo15Percent ? "15"
                                                                            : "5";
            sb = T("RankingGuardian_" + n + (results ? "HeadResults" : "Head")) + bold(q) + T("RankingGuardian_ConjuncionY") +
                 bold(p) + T("RankingGuardian_" + n + "Tail");
            break;
        }
        // Takes the 1 percent band and any value not named above. The general wording has no
        // number; the results wording adds the lower bound only.
        default:
            sb = T(results ? "RankingGuardian_1Results" : "RankingGuardian_1");
            if (results) sb += bold(q) + T("RankingGuardian_1Tail");
            break;
    }
    if (RadivoTxt != nullptr) RadivoTxt->text = sb;
}

// Moves the icon, and with ignoreTxt leaves the sentence as it was. Unlike SetRadivoForTheme it
// does not change the alpha, so a hidden bar stays hidden.
void RadivoBarHandler::SetRadivoForGuardianSubmenu(RadivoPorcentaje radivo, bool ignoreTxt) {
    PlaceIcon(GetRadivoPosFromPorecntajeRadivo(radivo));
    if (ignoreTxt || RadivoTxt == nullptr) return;
    switch (radivo) {
        case RadivoPorcentaje::Top5: RadivoTxt->text = T("RankingGuardianTorneo_5"); break;
        case RadivoPorcentaje::Top15: RadivoTxt->text = T("RankingGuardianTorneo_15"); break;
        case RadivoPorcentaje::Top30: RadivoTxt->text = T("RankingGuardianTorneo_30"); break;
        case RadivoPorcentaje::Top50: RadivoTxt->text = T("RankingGuardianTorneo_50"); break;
        default: RadivoTxt->text = T("RankingGuardian_TextoDefault"); break;
    }
}

}  // namespace veredicto
