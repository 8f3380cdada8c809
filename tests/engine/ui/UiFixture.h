#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

// An engine with the UI system and one screen canvas. Widgets are placed by their lower-left
// corner in canvas units (y up); pointers are given in the same units and turned into the
// reference-screen pixels (y down) the entry points take.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Log::SetEchoToStderr(false);
        ui = &engine.AddSystem<UiSystem>(engine);
        ui->textInput = {[this] { ++keyboardStarts; }, [this] { ++keyboardStops; }};
        canvas = &CreateCanvas(engine, "Canvas");
    }

    static Vec2 At(float x, float y) { return {x, kReferenceHeight - y}; }

    static GameObject& Place(GameObject& go, float x, float y, float w, float h) {
        RectOf(go).Place({0, 0}, {0, 0}, {x, y}, {w, h});
        return go;
    }

    GameObject& Box(const std::string& name, GameObject& parent, float x, float y, float w,
                    float h) {
        GameObject& go = Place(CreateWidget(name, parent), x, y, w, h);
        go.AddComponent<UiImage>();
        return go;
    }

    // A button that writes "<name> down", "<name> up" and "<name> click" into `events`.
    Button& LoggedButton(const std::string& name, GameObject& parent, float x, float y,
                         float w = 100, float h = 100) {
        Button& button = Box(name, parent, x, y, w, h).AddComponent<Button>();
        button.onPointerDown.push_back([this, name] { events.push_back(name + " down"); });
        button.onPointerUp.push_back([this, name] { events.push_back(name + " up"); });
        button.onClick.push_back([this, name] { events.push_back(name + " click"); });
        return button;
    }

    void Tap(int pointer, Vec2 at) {
        ui->PointerDown(pointer, at);
        ui->PointerUp(pointer, at);
    }

    // Callbacks still run while the engine tears its objects down, so what they write to is
    // declared first and goes last.
    std::vector<std::string> events;
    int keyboardStarts = 0;
    int keyboardStops = 0;
    Engine engine;
    UiSystem* ui = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace engine::test
