// The score boxes of the boards and the cup panel: every record picture they can show is drawn
// for a wide box (so its corners, shadow and emblem keep their shape instead of being squeezed),
// and is dark enough under the box's white caption to read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSceneSetup.h"
#include "core/HomeManager.h"
#include "core/RadivoPorcentaje.h"
#include "core/SpriteRefs.h"
#include "core/UserData.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteTextures.h"
#include "platform/services/FolderResources.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Picture.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"
#include "platform/ui/Text.h"
#include "tests/support/Contrast.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SceneServices.h"

namespace veredicto {
namespace {

using test::BandLuminance;
using test::Contrast;
using test::Luminance;

class LeaderboardScoreBoxTest : public ::testing::Test, protected test::SceneServices {
  protected:
    void SetUp() override {
        UserData record;
        record.Onboarded = true;
        store.SetString(HomeManager::kSaveDataKey, record.ToJson());
        store.Flush();
        GameSceneSetup::Build(harness.scene(), GameSceneSetup::SceneDirectory());
        harness.Start();
        ASSERT_NE(SpriteRefs::Instance, nullptr);
    }
    // Every record picture a score box is given: each band's, the plain one and the new best's.
    std::vector<std::string> RecordSprites() const {
        const SpriteRefs& art = *SpriteRefs::Instance;
        std::vector<std::string> names{art.GuardianRecordBgPinkTall, art.GuardianRecordBgHighscoreTall};
        for (RadivoPorcentaje band : {RadivoPorcentaje::Top5, RadivoPorcentaje::Top15, RadivoPorcentaje::Top30,
                                      RadivoPorcentaje::Top50, RadivoPorcentaje::Bellow50})
            names.push_back(art.GetTallGuardianRecordBgForPorcentajeRadivo(band));
        return names;
    }

    SceneHarness harness;
};

TEST_F(LeaderboardScoreBoxTest, RecordPicturesHaveTheShapeOfTheirBoxes) {
    const char* boxes[] = {"LeaderboardCanvas/Leaderboard/Body/BestScore",
                           "LeaderboardCanvas/Leaderboard/Body/ResultsScore",
                           "PanelsCanvas/TournamentRewardPanel/RewardPanel/Record"};
    for (const char* path : boxes) {
        SceneObject* box = harness.scene().Find(path);
        ASSERT_NE(box, nullptr) << path;
        const Vector2 size = box->transform().rectSize();
        const float boxAspect = size.x / size.y;
        for (const std::string& name : RecordSprites()) {
            SCOPED_TRACE(std::string(path) + " with " + name);
            auto picture = SpriteTextures::FindPicture(&resources, name);
            ASSERT_TRUE(picture);
            const float aspect = static_cast<float>(picture->Width()) / static_cast<float>(picture->Height());
            EXPECT_NEAR(aspect / boxAspect, 1.0f, 0.12f) << "the picture is stretched out of shape";
        }
    }
}

TEST_F(LeaderboardScoreBoxTest, TheCaptionReadsOnEveryRecordPicture) {
    const Text* caption = nullptr;
    if (SceneObject* o = harness.scene().Find("LeaderboardCanvas/Leaderboard/Body/BestScore/TopTxt"))
        caption = o->GetComponent<Text>();
    ASSERT_NE(caption, nullptr);
    const double text = Luminance(caption->color.r, caption->color.g, caption->color.b);
    for (const std::string& name : RecordSprites()) {
        SCOPED_TRACE(name);
        auto picture = SpriteTextures::FindPicture(&resources, name);
        ASSERT_TRUE(picture);
        // The caption's band and the value's below it.
        EXPECT_GE(Contrast(text, BandLuminance(*picture, 0.08f, 0.30f)), 3.0);
        EXPECT_GE(Contrast(text, BandLuminance(*picture, 0.35f, 0.75f)), 3.0);
    }
}

}  // namespace
}  // namespace veredicto
