#pragma once

#include "engine/core/Engine.h"

namespace velkarn {

// The creation step shared by the components that live for the whole process: the first one
// detaches its object, becomes `instance` and survives scene changes; a later copy destroys its
// own object. Answers whether `self` became the instance.
template <class T>
bool ClaimProcessInstance(engine::Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        self.engine().Destroy(self.gameObject());
        return false;
    }
    self.transform().SetParent(nullptr);
    instance = &self;
    self.engine().DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace velkarn
