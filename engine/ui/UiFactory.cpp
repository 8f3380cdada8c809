/*
 * Builds ready-made widget trees: each function creates a game object with a RectTransform, adds
 * child objects and components, and returns the main component or object for the caller to adjust.
 * The composite widgets share the same small helpers for stretched children, coloured boxes and
 * labels. Sizes set here are starting values.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

GameObject& Stretched(const std::string& name, GameObject& parent, Vec2 insetMin = {},
                      Vec2 insetMax = {}) {
    GameObject& go = CreateWidget(name, parent);
    RectOf(go).Stretch(insetMin, insetMax);
    return go;
}

UiImage& AddBox(GameObject& go, Color color, float radius) {
    auto& image = go.AddComponent<UiImage>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

}  // namespace

GameObject& CreateCanvas(Engine& engine, const std::string& name, int orderInLayer) {
    GameObject& go = engine.CreateObject(name);
    go.AddComponent<RectTransform>();
    go.AddComponent<Canvas>().orderInLayer = orderInLayer;
    return go;
}

GameObject& CreateWidget(const std::string& name, GameObject& parent) {
    GameObject& go = parent.engine().CreateObject(name, &parent.transform());
    go.AddComponent<RectTransform>();
    return go;
}

// Adds the RectTransform if the object has none, so callers always get a usable reference.
RectTransform& RectOf(GameObject& widget) {
    auto* rt = widget.GetComponent<RectTransform>();
    return rt ? *rt : widget.AddComponent<RectTransform>();
}

// The label is stretched over its parent, so its alignment acts within the parent's whole
// rectangle.
Text& CreateLabel(const std::string& name, GameObject& parent, const std::string& text,
                  float fontSize, Color color) {
    auto& label = Stretched(name, parent).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

Button& CreateButton(const std::string& name, GameObject& parent, const std::string& label,
                     Color background) {
    GameObject& go = CreateWidget(name, parent);
    RectOf(go).sizeDelta = {220, 64};
    AddBox(go, background, 12);
    Text& text = CreateLabel("Label", go, label, 28);
    text.alignment = HAlign::Center;
    text.bold = true;
    return go.AddComponent<Button>();
}

Slider& CreateSlider(const std::string& name, GameObject& parent, Color background, Color fill,
                     bool draggable) {
    GameObject& go = CreateWidget(name, parent);
    RectOf(go).sizeDelta = {320, 28};
    AddBox(Stretched("Background", go), background, 8);
    // The slider moves the fill's anchors between 0 and 1 of its parent, so this area defines what
    // a full bar covers.
    GameObject& fillArea = Stretched("Fill Area", go);
    GameObject& fillGo = CreateWidget("Fill", fillArea);
    AddBox(fillGo, fill, 8);
    auto& slider = go.AddComponent<Slider>();
    slider.draggable = draggable;
    slider.fillRect = &RectOf(fillGo);
    if (draggable) {
        GameObject& area = Stretched("Handle Slide Area", go);
        GameObject& handle = CreateWidget("Handle", area);
        // The slider sets the handle's anchors to the area's full height but leaves sizeDelta
        // alone, so the 12 is added to that height: 28 + 12 = 40, on a width of 28.
        RectOf(handle).sizeDelta = {28, 12};
        AddBox(handle, Color::White(), 14);
        slider.handleRect = &RectOf(handle);
    }
    // The rectangles were assigned after the component was added, so setting the same value again
    // puts the fill and handle in place. As the value doesn't change, no callback runs.
    slider.SetValue(slider.value());
    return slider;
}

InputField& CreateInputField(const std::string& name, GameObject& parent,
                             const std::string& placeholder, int characterLimit) {
    GameObject& go = CreateWidget(name, parent);
    RectOf(go).sizeDelta = {360, 60};
    AddBox(go, Color::FromBytes(245, 246, 250), 10);
    // Both labels share this inset area, so the hint and the typed text start at the same spot.
    GameObject& area = Stretched("Text Area", go, {16, 6}, {16, 6});
    Text& hint = CreateLabel("Placeholder", area, placeholder, 28, Color::FromBytes(140, 144, 160));
    Text& text = CreateLabel("Text", area, "", 28, Color::FromBytes(30, 32, 44));
    auto& field = go.AddComponent<InputField>();
    field.characterLimit = characterLimit;
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

}  // namespace engine
