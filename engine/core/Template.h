#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// A recipe for an object tree ("prefab"). It has an instance id of its own, by which the object
// pool keys its lists. Build fills a fresh root object; the Engine runs the creation hooks of
// the new tree only after Build returns, so builders may set component fields freely.
class Template : public Object {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    void Build(GameObject& root) const { build_(root); }

private:
    std::string name_;
    Builder build_;
};

using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr MakeTemplate(std::string name, Template::Builder build) {
    return std::make_shared<const Template>(std::move(name), std::move(build));
}

}  // namespace engine
