#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class Engine;
class GameObject;
class InputField;
class RectTransform;
class Slider;
class Text;

// The usual widget trees, for UI built in code (scene builders, tests). Each returns the new
// root; the parts hang under it by name, and the caller places it through its RectTransform.

// A screen canvas (or a world one, when asked) at the top of a new tree.
GameObject& CreateCanvas(Engine& engine, const std::string& name, int orderInLayer = 0);
// An empty widget: an object with a RectTransform under `parent`.
GameObject& CreateWidget(const std::string& name, GameObject& parent);
RectTransform& RectOf(GameObject& widget);

// A label filling a new widget.
Text& CreateLabel(const std::string& name, GameObject& parent, const std::string& text,
                  float fontSize = 28.0f, Color color = Color::White());
// A rounded box with a centred label child "Label".
Button& CreateButton(const std::string& name, GameObject& parent, const std::string& label,
                     Color background);
// Children "Background", "Fill Area/Fill" and, when draggable, "Handle Slide Area/Handle".
Slider& CreateSlider(const std::string& name, GameObject& parent, Color background, Color fill,
                     bool draggable);
// A light box with children "Text" and "Placeholder".
InputField& CreateInputField(const std::string& name, GameObject& parent,
                             const std::string& placeholder, int characterLimit = 0);

}  // namespace engine
