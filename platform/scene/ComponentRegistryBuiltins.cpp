// The engine layer's elements and the scene-file fields they read (see docs/scene-format.md).

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace veredicto {

// Only stores the readers; each runs later, when its factory is called and the component has been
// added to its object. Register overwrites by name, so calling this after game code has registered
// one of these names would put the built-in back. Reads pass the member's current value along as
// the fallback, which keeps the defaults in the component classes.
void ComponentRegistry::RegisterBuiltins() {
    Register<Canvas>("Canvas", [](Canvas& c, SceneFields& f) {
        // The strings are the scene-file spelling and are independent of the C++ enumerators:
        // renaming an enumerator leaves files valid, changing a string does not.
        c.renderMode = f.Enum("renderMode", c.renderMode,
                              {{"Screen", Canvas::RenderMode::Screen}, {"World", Canvas::RenderMode::World}});
        c.sortingOrder = f.Int("sortingOrder", c.sortingOrder);
        // The file key is shorter than the member name. SpriteRenderer and ParticleSystem use the
        // same key, so a rename has to cover all three.
        c.sortingLayerName = f.String("sortingLayer", c.sortingLayerName);
    });
    Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, SceneFields& f) {
        // Stored as read; this reader does not limit the range.
        c.alpha = f.Float("alpha", c.alpha);
        c.interactable = f.Bool("interactable", c.interactable);
        c.blocksRaycasts = f.Bool("blocksRaycasts", c.blocksRaycasts);
    });
    Register<Image>("Image", [](Image& c, SceneFields& f) {
        c.sprite = f.String("sprite", c.sprite);
        c.color = f.ColorValue("color", c.color);
        c.raycastTarget = f.Bool("raycastTarget", c.raycastTarget);
        // The key is "imageType" because "type" already names the component in a scene file.
        c.type =
            f.Enum("imageType", c.type, {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
        // The fill fields are read whatever the image type is, so a Simple image can carry
        // settings that apply once code switches it to Filled.
        c.fillMethod = f.Enum("fillMethod", c.fillMethod,
                              {{"Horizontal", Image::FillMethod::Horizontal},
                               {"Vertical", Image::FillMethod::Vertical},
                               {"Radial360", Image::FillMethod::Radial360}});
        c.fillOrigin = f.Int("fillOrigin", c.fillOrigin);
        c.fillAmount = f.Float("fillAmount", c.fillAmount);
        c.preserveAspect = f.Bool("preserveAspect", c.preserveAspect);
    });
    Register<Text>("Text", [](Text& c, SceneFields& f) {
        using A = Text::Alignment;
        c.text = f.String("text", c.text);
        c.color = f.ColorValue("color", c.color);
        c.fontSize = f.Float("fontSize", c.fontSize);
        // Shrinking needs a value above zero and below fontSize: 20 with a fontSize of 40 lets
        // TextCache::Get shrink the text, while 0 or 40 leaves it at full size.
        c.minFontSize = f.Float("minFontSize", c.minFontSize);
        c.font = f.String("font", c.font);
        // TextLayout uses only the horizontal part of these names: Top, Center and Bottom centre
        // each line, the three Right values push it to the right edge, and the Left ones leave it
        // at the start.
        c.alignment = f.Enum("alignment", c.alignment,
                             {{"TopLeft", A::TopLeft},
                              {"Top", A::Top},
                              {"TopRight", A::TopRight},
                              {"Left", A::Left},
                              {"Center", A::Center},
                              {"Right", A::Right},
                              {"BottomLeft", A::BottomLeft},
                              {"Bottom", A::Bottom},
                              {"BottomRight", A::BottomRight}});
        // Part of what TextCache compares, so switching it causes a new layout.
        c.richText = f.Bool("richText", c.richText);
        c.raycastTarget = f.Bool("raycastTarget", c.raycastTarget);
    });
    // The interactable flag is the one field a scene file can set here; what a click does has to
    // be connected elsewhere.
    Register<Button>(
        "Button", [](Button& c, SceneFields& f) { c.interactable = f.Bool("interactable", c.interactable); });
    Register<InputField>("InputField", [](InputField& c, SceneFields& f) {
        c.text = f.String("text", c.text);
        c.characterLimit = f.Int("characterLimit", c.characterLimit);
        // A new content type needs a row here before scene files can name it.
        c.contentType = f.Enum("contentType", c.contentType,
                               {{"Standard", InputField::ContentType::Standard},
                                {"Password", InputField::ContentType::Password},
                                {"Email", InputField::ContentType::Email}});
        c.interactable = f.Bool("interactable", c.interactable);
        // References are passed in as the member itself rather than assigned from a result.
        // Nothing is returned to this reader, so it cannot tell whether the target was found and
        // must not use the member here.
        f.Reference("textComponent", c.textComponent);
        f.Reference("placeholder", c.placeholder);
    });
    Register<ScrollRect>("ScrollRect", [](ScrollRect& c, SceneFields& f) {
        // Both parts are bound by reference, under the same rule as the InputField references; the
        // two flags below are plain values.
        f.Reference("content", c.content);
        f.Reference("viewport", c.viewport);
        c.horizontal = f.Bool("horizontal", c.horizontal);
        c.vertical = f.Bool("vertical", c.vertical);
    });
    // Without a reader the stored function is empty, so the factory adds the component and ignores
    // its fields.
    Register<RectMask>("RectMask");
    Register<VerticalLayoutGroup>("VerticalLayoutGroup", [](VerticalLayoutGroup& c, SceneFields& f) {
        // The file order is left, right, top, bottom, so 10, 20, 5, 0 means 10 on the left, 20 on
        // the right, 5 on top and none below. The array starts with the current values.
        float padding[4] = {c.paddingLeft, c.paddingRight, c.paddingTop, c.paddingBottom};
        // The members are written together and only on success, so a failed read leaves the old
        // padding whole.
        if (f.ReadNumbers("padding", padding, 4, 4)) {
            c.paddingLeft = padding[0];
            c.paddingRight = padding[1];
            c.paddingTop = padding[2];
            c.paddingBottom = padding[3];
        }
        c.spacing = f.Float("spacing", c.spacing);
        // Alignment works across the stacking direction, hence the horizontal names for a vertical
        // group.
        c.childAlignment = f.Enum("childAlignment", c.childAlignment,
                                  {{"Left", VerticalLayoutGroup::Alignment::Left},
                                   {"Center", VerticalLayoutGroup::Alignment::Center},
                                   {"Right", VerticalLayoutGroup::Alignment::Right}});
        // This flag concerns the width and the next one the height; the horizontal group below has
        // them the other way round.
        c.childForceExpandWidth = f.Bool("childForceExpandWidth", c.childForceExpandWidth);
        c.fitHeight = f.Bool("fitHeight", c.fitHeight);
    });
    // Mirrors the vertical group with the axes exchanged; a field added to one usually needs its
    // counterpart in the other.
    Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", [](HorizontalLayoutGroup& c, SceneFields& f) {
        // The same left, right, top, bottom order as the vertical group, so padding can be copied
        // between the two unchanged.
        float padding[4] = {c.paddingLeft, c.paddingRight, c.paddingTop, c.paddingBottom};
        if (f.ReadNumbers("padding", padding, 4, 4)) {
            c.paddingLeft = padding[0];
            c.paddingRight = padding[1];
            c.paddingTop = padding[2];
            c.paddingBottom = padding[3];
        }
        c.spacing = f.Float("spacing", c.spacing);
        // The middle value is spelled "Middle" here but "Center" in the vertical group, so the
        // names cannot be carried over.
        c.childAlignment = f.Enum("childAlignment", c.childAlignment,
                                  {{"Top", HorizontalLayoutGroup::Alignment::Top},
                                   {"Middle", HorizontalLayoutGroup::Alignment::Middle},
                                   {"Bottom", HorizontalLayoutGroup::Alignment::Bottom}});
        c.childForceExpandHeight = f.Bool("childForceExpandHeight", c.childForceExpandHeight);
        c.fitWidth = f.Bool("fitWidth", c.fitWidth);
    });
    // The minimum and preferred sizes are read independently, and this reader does not compare
    // them with each other.
    Register<LayoutElement>("LayoutElement", [](LayoutElement& c, SceneFields& f) {
        c.minWidth = f.Float("minWidth", c.minWidth);
        c.minHeight = f.Float("minHeight", c.minHeight);
        c.preferredWidth = f.Float("preferredWidth", c.preferredWidth);
        c.preferredHeight = f.Float("preferredHeight", c.preferredHeight);
        c.ignoreLayout = f.Bool("ignoreLayout", c.ignoreLayout);
    });
    Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& c, SceneFields& f) {
        c.sprite = f.String("sprite", c.sprite);
        c.color = f.ColorValue("color", c.color);
        c.sortingLayerName = f.String("sortingLayer", c.sortingLayerName);
        c.sortingOrder = f.Int("sortingOrder", c.sortingOrder);
        // Read as one two-part value, unlike the separate width and height fields of
        // LayoutElement.
        c.size = f.Vec2("size", c.size);
        c.flipX = f.Bool("flipX", c.flipX);
    });
    Register<Camera>("Camera", [](Camera& c, SceneFields& f) {
        c.orthographicSize = f.Float("orthographicSize", c.orthographicSize);
        // The keys "aspect" and "main" differ from their member names, so searching for the member
        // will not find them in scene files.
        c.aspectOverride = f.Float("aspect", c.aspectOverride);
        c.isMain = f.Bool("main", c.isMain);
    });
    // Scene files set timing, start colour and draw order here; any other setting of the component
    // keeps its class default until code changes it.
    Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& c, SceneFields& f) {
        c.duration = f.Float("duration", c.duration);
        c.loop = f.Bool("loop", c.loop);
        c.playOnAwake = f.Bool("playOnAwake", c.playOnAwake);
        c.startColor = f.ColorValue("startColor", c.startColor);
        c.sortingLayerName = f.String("sortingLayer", c.sortingLayerName);
        c.sortingOrder = f.Int("sortingOrder", c.sortingOrder);
    });
}

}  // namespace veredicto
