/*
 * Forwards the game's events to the analytics service, through one instance that survives scene
 * loads. Each sending method first records its call with ServiceCalls and then passes its
 * arguments on, so the record exists whatever the service makes of the event. OnCreate settles
 * which object is the live one before OnStart sends the start event.
 */
#include "analytics/my_analaytic.h"

#include <string>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/services/analytics_service.h"
#include "platform/services/service_call_log.h"

namespace deepreef {

// Both CustomEvent overloads are left out here; code calls them directly.
void MyAnalaytic::Reflect(TypeBuilder<MyAnalaytic>& t) {
    t.op("LevelStartEvent", &MyAnalaytic::LevelStartEvent);
    t.op("LevelCompleteEvent", &MyAnalaytic::LevelCompleteEvent);
    t.op("LevelFailedEvent", &MyAnalaytic::LevelFailedEvent);
    t.op("TutorialStartEvent", &MyAnalaytic::TutorialStartEvent);
    t.op("TutorialSkipEvent", &MyAnalaytic::TutorialSkipEvent);
    t.op("TutorialCompleteEvent", &MyAnalaytic::TutorialCompleteEvent);
    t.op("TutorialStepsEvent", &MyAnalaytic::TutorialStepsEvent);
}

void MyAnalaytic::OnCreate() {
    if (instance) {
        World::DestroyImmediate(&object());
        // Leaves before the assignment below, so `instance` goes on pointing at the first object.
        return;
    }
    instance = this;
    World::KeepAcrossLoads(&object());
}

void MyAnalaytic::OnStart() {
    CustomEvent(kStartEvent);
}

// With the name "Dive" and Index 3 the record reads "MyAnalaytic.CustomEvent(Dive, 3)". An Index
// of 0 is still sent as a parameter, unlike a call to the overload without a number.
void MyAnalaytic::CustomEvent(std::string_view name, int Index) {
    ServiceCalls::Record("MyAnalaytic.CustomEvent(" + std::string(name) + ", " +
                         std::to_string(Index) + ")");
    EventParameters parameters;
    parameters.emplace("", Index);
    Analytics::Service().CustomEvent(name, parameters);
}

void MyAnalaytic::CustomEvent(std::string_view Name) {
    ServiceCalls::Record("MyAnalaytic.CustomEvent(" + std::string(Name) + ")");
    Analytics::Service().CustomEvent(Name);
}

void MyAnalaytic::LevelStartEvent(int levelNUmber) {
    // The level number goes to the service but not into the record, so records of different levels
    // read the same.
    ServiceCalls::Record("MyAnalaytic.LevelStartEvent");
    Analytics::Service().LevelStart(levelNUmber);
}

void MyAnalaytic::LevelCompleteEvent(int levelNUmber) {
    ServiceCalls::Record("MyAnalaytic.LevelCompleteEvent");
    Analytics::Service().LevelComplete(levelNUmber);
}

void MyAnalaytic::LevelFailedEvent(int levelNUmber) {
    ServiceCalls::Record("MyAnalaytic.LevelFailedEvent");
    Analytics::Service().LevelFail(levelNUmber);
}

void MyAnalaytic::TutorialStartEvent() {
    ServiceCalls::Record("MyAnalaytic.TutorialStartEvent");
    // The optional argument is passed explicitly as absent, as in the other tutorial events.
    Analytics::Service().TutorialStart(std::nullopt);
}

void MyAnalaytic::TutorialSkipEvent() {
    ServiceCalls::Record("MyAnalaytic.TutorialSkipEvent");
    Analytics::Service().TutorialSkip(std::nullopt);
}

void MyAnalaytic::TutorialCompleteEvent() {
    ServiceCalls::Record("MyAnalaytic.TutorialCompleteEvent");
    Analytics::Service().TutorialComplete(std::nullopt);
}

void MyAnalaytic::TutorialStepsEvent(int stepNumber) {
    ServiceCalls::Record("MyAnalaytic.TutorialStepsEvent");
    Analytics::Service().TutorialStep(stepNumber, std::nullopt);
}

}  // namespace deepreef
