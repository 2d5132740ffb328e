// MyAnalaytic: the game's single front to the analytics service. It sends "VC_1.0" once per run
// when it starts; the menu and the level controllers report through CustomEvent. A parameterised
// event carries exactly one entry, keyed by the empty text. The service's verdicts are ignored.
//
// A duplicate in a later scene is destroyed at once when it is created, so it never starts and
// "VC_1.0" is still sent once.
#pragma once

#include <string_view>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class MyAnalaytic : public Component {
public:
    static inline Ref<MyAnalaytic> instance;

    static constexpr std::string_view kStartEvent = "VC_1.0";

    void OnCreate() override;
    void OnStart() override;

    void CustomEvent(std::string_view name, int Index);
    void CustomEvent(std::string_view Name);
    void LevelStartEvent(int levelNUmber);
    void LevelCompleteEvent(int levelNUmber);
    void LevelFailedEvent(int levelNUmber);
    void TutorialStartEvent();
    void TutorialSkipEvent();
    void TutorialCompleteEvent();
    void TutorialStepsEvent(int stepNumber);

    static void Reflect(TypeBuilder<MyAnalaytic>& t);
};

}  // namespace deepreef
