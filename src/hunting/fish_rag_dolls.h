// FishRagDolls: sits on a fish's dead-body template; the body removes itself 5.0 s after it is
// created (a delayed call of MyDestoryFunction, whatever the play state).
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class FishRagDolls : public Component {
public:
    static constexpr float kLifetime = 5.0f;

    void OnCreate() override;
    void MyDestoryFunction();

    static void Reflect(TypeBuilder<FishRagDolls>& t);
};

}  // namespace deepreef
