#include "platform/scene/SceneBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/SceneBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SceneInput.h"

using namespace veredicto;

namespace {

const std::filesystem::path kData = std::filesystem::path(VEREDICTO_SOURCE_DIR) / "tests/platform/scene/data";

// A game component as game code writes one: a scene field, and references bound at creation.
class HudController : public SceneComponent {
  public:
    float speed = 1.0f;
    float speedSeenAtCreation = -1.0f;
    Button* PlayBtn = nullptr;
    Text* Title = nullptr;
    CanvasGroup* PanelGroup = nullptr;
    SceneObject* Scroll = nullptr;
    int clicks = 0;

    void Awake() override {
        speedSeenAtCreation = speed;
        Bind(PlayBtn, "UI/Panel/PlayBtn");
        Bind(Title, "./Panel/Title");
        Bind(PanelGroup, "./Panel");
        Bind(Scroll, "./Panel/../Scroll");
        PlayBtn->onClick.Subscribe([this] { ++clicks; });
    }
};

// Binds a camera where there is none.
class WrongTypeBinder : public Component {
  public:
    Camera* cam = nullptr;
    void Awake() override { Bind(*this, cam, "UI"); }
};

ComponentRegistry MakeRegistry() {
    ComponentRegistry registry;
    registry.RegisterBuiltins();
    registry.Register<HudController>(
        "HudController", [](HudController& c, SceneFields& f) { c.speed = f.Float("speed", c.speed); });
    registry.Register<WrongTypeBinder>("WrongTypeBinder");
    return registry;
}

class SceneFiles : public ::testing::Test {
  protected:
    void SetUp() override { SortingLayers::Set({}); }
    void TearDown() override { SortingLayers::Set({}); }

    ComponentRegistry registry = MakeRegistry();
    SceneHarness h;
    SceneInput input{h};
    SceneBuilder builder{h.scene(), registry};
};

}  // namespace

TEST_F(SceneFiles, BuildTheTreeWithItsElements) {
    EXPECT_EQ(builder.BuildDirectory(kData / "hud"), 2u);

    auto* btn = h.Find("UI/Panel/PlayBtn");
    ASSERT_NE(btn, nullptr);
    const Transform& t = btn->transform();
    EXPECT_EQ(t.anchorMin(), (Vector2{0.5f, 0}));
    EXPECT_EQ(t.anchorMax(), (Vector2{0.5f, 0}));
    EXPECT_EQ(t.pivot(), (Vector2{0.5f, 0}));
    EXPECT_EQ(t.anchoredPosition(), (Vector2{0, 300}));
    EXPECT_EQ(t.rectSize(), (Vector2{405, 130}));
    auto* image = btn->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "GenericBtnBlue");
    EXPECT_EQ(image->color, Color::FromBytes(233, 155, 60));
    EXPECT_NE(btn->GetComponent<Button>(), nullptr);
    auto* label = h.Find("UI/Panel/PlayBtn/Label")->GetComponent<Text>();
    EXPECT_FLOAT_EQ(label->fontSize, 49.6f);
    EXPECT_EQ(label->VisibleText(), "Jugar");
    EXPECT_EQ(h.Find("UI/Panel/Title")->transform().localEulerAngles().z, 5.0f);
    EXPECT_EQ(h.Find("UI/Panel/Title")->GetComponent<Text>()->color, Color::FromBytes(90, 101, 227));
    EXPECT_FLOAT_EQ(h.Find("UI/Panel")->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(h.Find("Main Camera")->transform().position(), (Vector3{0, 0, -10}));

    // Declared states: the scroll view starts hidden; the rest is active.
    EXPECT_FALSE(h.Find("UI/Scroll")->activeSelf());
    EXPECT_TRUE(h.Find("UI/Scroll/Content")->activeSelf());
    EXPECT_TRUE(h.Find("UI/Panel")->activeInHierarchy());

    // References between objects of one file, and the second file's objects under the first's.
    EXPECT_EQ(h.Find("UI/Scroll")->GetComponent<ScrollRect>()->content, h.Find("UI/Scroll/Content"));
    auto* popup = h.Find("UI/Popup");
    EXPECT_EQ(popup->GetComponent<Canvas>()->sortingLayerName, "Overlay");
    auto* field = h.Find("UI/Popup/Alias")->GetComponent<InputField>();
    EXPECT_EQ(field->textComponent, h.Find("UI/Popup/Alias/Text")->GetComponent<Text>());
    EXPECT_EQ(field->placeholder, h.Find("UI/Popup/Alias/Hint"));
    EXPECT_EQ(field->characterLimit, 12);
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"GameBG", "Default", "Overlay"}));

    // Each file's roots name it, for binding errors.
    EXPECT_EQ(SceneBinding::SourceFileOf(*btn), (kData / "hud" / "10_canvas.json").string());
    EXPECT_EQ(SceneBinding::SourceFileOf(*popup), (kData / "hud" / "20_overlay.json").string());
}

TEST_F(SceneFiles, ComponentsBindTheirFieldsAtCreation) {
    builder.BuildDirectory(kData / "hud");
    auto* hud = h.Find("UI")->GetComponent<HudController>();
    // Building runs no creation step; the scene's start does, with the file's fields already set.
    EXPECT_EQ(hud->PlayBtn, nullptr);
    h.Start();
    EXPECT_FLOAT_EQ(hud->speedSeenAtCreation, 2.5f);
    EXPECT_EQ(hud->PlayBtn, h.Find("UI/Panel/PlayBtn")->GetComponent<Button>());
    EXPECT_EQ(hud->Title, h.Find("UI/Panel/Title")->GetComponent<Text>());
    EXPECT_EQ(hud->PanelGroup, h.Find("UI/Panel")->GetComponent<CanvasGroup>());
    EXPECT_EQ(hud->Scroll, h.Find("UI/Scroll"));

    // What is built is what the player touches: the label passes the tap to its button.
    input.Tap("UI/Panel/PlayBtn/Label");
    EXPECT_EQ(hud->clicks, 1);
    // The panel's group gates the built button like any other.
    hud->PanelGroup->interactable = false;
    input.Tap("UI/Panel/PlayBtn");
    EXPECT_EQ(hud->clicks, 1);

    // The hidden list lays itself out once shown: 20 + 150 + 10 + 42 + 10 + 150 + 20.
    h.Find("UI/Scroll")->SetActive(true);
    h.Step();
    EXPECT_FLOAT_EQ(h.Find("UI/Scroll/Content")->transform().rectSize().y, 402.0f);
}

TEST_F(SceneFiles, InstantiatedTemplateRefersToItsOwnParts) {
    builder.BuildDirectory(kData / "hud");
    h.Start();
    SceneObject* copy = h.scene().Instantiate(*h.Find("UI/Popup/Alias"), h.Find("UI/Popup"));
    auto* field = copy->GetComponent<InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->textComponent->gameObject().parent(), copy);
    EXPECT_EQ(field->placeholder->parent(), copy);
    EXPECT_EQ(field->characterLimit, 12);

    // A copied button keeps its switch but not the original's listeners.
    auto* original = h.Find("UI/Panel/PlayBtn")->GetComponent<Button>();
    original->interactable = false;
    SceneObject* btnCopy = h.scene().Instantiate(original->gameObject(), h.Find("UI/Panel"));
    EXPECT_FALSE(btnCopy->GetComponent<Button>()->interactable);
    EXPECT_EQ(btnCopy->GetComponent<Button>()->onClick.SubscriberCount(), 0u);
    EXPECT_EQ(original->onClick.SubscriberCount(), 1u);
}

TEST_F(SceneFiles, BindingToAMissingPathNamesTheFileAndThePath) {
    builder.BuildDirectory(kData / "broken");
    try {
        h.Start();
        FAIL() << "the missing binding went unnoticed";
    } catch (const SceneError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find((kData / "broken" / "10_binds_missing.json").string()), std::string::npos)
            << message;
        EXPECT_NE(message.find("HudController on \"UI/Panel\""), std::string::npos) << message;
        EXPECT_NE(message.find("\"UI/Panel/PlayBtn\": no object at this path"), std::string::npos) << message;
    }
}

TEST_F(SceneFiles, BindingToTheWrongElementNamesTheType) {
    builder.BuildDocument(
        R"({"objects": [{"name": "UI", "components": [{"type": "WrongTypeBinder"}]}]})"_json, "inline.json");
    try {
        h.Start();
        FAIL() << "the mistyped binding went unnoticed";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(),
                     "inline.json: WrongTypeBinder on \"UI\" binds \"UI\": the object has no Camera");
    }
}

TEST_F(SceneFiles, BadFilesAreRefusedWithWhereAndWhat) {
    struct Case {
        const char* document;
        const char* message;  // the error must contain this
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Imagen"}]}]})",
         "bad.json: A: unknown component type \"Imagen\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Image", "spirte": "x"}]}]}]})",
         "bad.json: A/B (Image): unknown field \"spirte\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Text", "fontSize": "big"}]}]})",
         "bad.json: A (Text): field \"fontSize\": expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "sortingOrder": true}]}]})",
         "bad.json: A (Canvas): field \"sortingOrder\": expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "sortingOrder": 1.5}]}]})",
         "field \"sortingOrder\": expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "sortingOrder": 3000000000}]}]})",
         "field \"sortingOrder\": expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "#12"}]}]})",
         "bad.json: A (Image): field \"color\": expected a colour"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": [300, 0, 0]}]}]})",
         "field \"color\": expected a colour"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "renderMode": "Overlay"}]}]})",
         "field \"renderMode\": unknown value \"Overlay\" (one of: Screen, World)"},
        {R"({"objects": [{"components": []}]})", "bad.json: an object under \"\" has no name"},
        {R"({"objects": [{"name": "A/B"}]})", "bad.json: A/B: a name cannot hold '/'"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})",
         "bad.json: A/B: a sibling already has this name"},
        {R"({"objects": [{"name": "A", "colour": "#FFFFFF"}]})", "bad.json: A: unknown key \"colour\""},
        {R"({"objects": [{"name": "A", "rect": {"anchor": [0, 0], "anchorMin": [0, 0]}}]})",
         "bad.json: A (rect): field \"anchor\": give either"},
        {R"({"objects": [{"name": "A", "rect": {"size": [1, 2, 3]}}]})",
         "bad.json: A (rect): field \"size\": expected an array of 2 numbers"},
        {R"({"parent": "Nowhere", "objects": []})", "bad.json: parent \"Nowhere\" does not exist"},
        {R"({"object": []})", "bad.json: unknown key \"object\""},
        {R"({"objects": [{"name": "S", "components": [{"type": "ScrollRect", "content": "./Missing"}]}]})",
         "bad.json: S (ScrollRect): field \"content\": no object at \"./Missing\""},
        {R"({"objects": [{"name": "F", "components": [{"type": "InputField", "textComponent": "."}]}]})",
         "bad.json: F (InputField): field \"textComponent\": \".\" has no Text"},
        // Numbers a float cannot hold.
        {R"({"objects": [{"name": "A", "components": [{"type": "Text", "fontSize": 1e39}]}]})",
         "bad.json: A (Text): field \"fontSize\": out of range"},
        {R"({"objects": [{"name": "A", "position": [0, -1e300]}]})", "bad.json: A: field \"position\": out of range"},
    };
    for (const auto& c : cases) {
        SceneHarness local;
        SceneBuilder b(local.scene(), registry);
        try {
            b.BuildDocument(nlohmann::json::parse(c.document), "bad.json");
            ADD_FAILURE() << "accepted: " << c.document;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.document << "\n  gave: " << e.what() << "\n  want: " << c.message;
        }
    }
}

TEST_F(SceneFiles, UnreadableFilesAreRefused) {
    const auto dir = std::filesystem::temp_directory_path() / "veredicto_scene_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "10_broken.json";
    const char* contents[] = {
        "{ \"objects\": [ ",                                        // truncated
        R"({"objects": [{"name": "A", "position": [8E888, 0]}]})",  // too large for a double
    };
    for (const char* content : contents) {
        { std::ofstream(file) << content; }
        try {
            SceneHarness local;
            SceneBuilder(local.scene(), registry).BuildDirectory(dir);
            ADD_FAILURE() << "accepted: " << content;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string() + ": not valid JSON"), std::string::npos)
                << e.what();
        }
    }
    std::filesystem::remove_all(dir);
    EXPECT_THROW(builder.BuildDirectory(dir), SceneError);
}

// The build recurses per level, so a file nested thousands deep must be refused, not overflow the
// stack; the cap counts the levels above the file's parent too.
TEST_F(SceneFiles, NestingIsCapped) {
    auto nested = [](size_t levels) {
        std::string text = R"({"objects": [)";
        for (size_t i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
        for (size_t i = 0; i < levels; ++i) text += "]}";
        return nlohmann::json::parse(text + "]}");
    };
    struct Case {
        const char* what;
        size_t levels;
        bool underParent;
        bool builds;
    } cases[] = {
        {"at the cap", SceneBuilder::kMaxDepth, false, true},
        {"one past it", SceneBuilder::kMaxDepth + 1, false, false},
        {"at the cap under a parent", SceneBuilder::kMaxDepth, true, false},
        {"thousands deep", 50000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneHarness local;
        SceneBuilder b(local.scene(), registry);
        nlohmann::json document = nested(c.levels);
        if (c.underParent) {
            b.BuildDocument(nlohmann::json::parse(R"({"objects": [{"name": "Root"}]})"), "root.json");
            document["parent"] = "Root";
        }
        if (c.builds) {
            EXPECT_NO_THROW(b.BuildDocument(document, "deep.json"));
            continue;
        }
        try {
            b.BuildDocument(document, "deep.json");
            ADD_FAILURE() << "accepted";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("deep.json: objects nested deeper than"), std::string::npos)
                << std::string(e.what()).substr(0, 200);
        }
    }
}

TEST(ObjectPaths, ResolveFromRootsAndRelatively) {
    SceneHarness h;
    h.Create("A/B/C");
    h.Create("A/D");
    SceneObject* b = h.Find("A/B");
    struct Case {
        const char* path;
        const char* expected;  // nullptr: no object
    };
    const Case cases[] = {
        {"A/B/C", "C"},        {"A", "A"},           {"./C", "C"},       {".", "B"},        {"..", "A"},
        {"../D", "D"},         {"./../B/C", "C"},    {"B", nullptr},     {"A//B", nullptr}, {"", nullptr},
        {"../../..", nullptr}, {"A/B/C/E", nullptr}, {"A/./B", nullptr},
    };
    for (const auto& c : cases) {
        SceneObject* found = SceneBinding::Resolve(*b, c.path);
        if (c.expected)
            EXPECT_TRUE(found && found->name() == c.expected) << c.path;
        else
            EXPECT_EQ(found, nullptr) << c.path;
    }
}
