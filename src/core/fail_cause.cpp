/*
 * Picks the message that belongs to a failure cause and puts it in the label, or logs which field
 * is empty.
 */
#include "core/fail_cause.h"

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {

// Pairs the message with its field name, so that the error can say which one to fill in.
struct CauseField {
    std::string FailCauseText::*message;
    const char* name;
};

CauseField FieldOf(FailCause cause) {
    switch (cause) {
        case FailCause::OutOfTime:
            return {&FailCauseText::outOfTime, "outOfTime"};
        case FailCause::OutOfAir:
            return {&FailCauseText::outOfAir, "outOfAir"};
        // Caught leaves the switch for the return below, which also gives any value outside the
        // enum a valid field.
        case FailCause::Caught:
            break;
    }
    return {&FailCauseText::caught, "caught"};
}

}  // namespace

void FailCauseText::Show(FailCause cause) {
    const CauseField field = FieldOf(cause);
    const std::string& message = this->*field.message;
    if (message.empty()) {
        Log::Error("FailCauseText on " + object().Path() + ": no message in " + field.name +
                   " for the way this run failed; give it one in the scene");
        return;
    }
    // Without a label the message is dropped and nothing is logged.
    if (Text* text = label.get()) text->SetText(message);
}

void FailCauseText::Reflect(TypeBuilder<FailCauseText>& t) {
    t.field("label", &FailCauseText::label);
    t.field("outOfTime", &FailCauseText::outOfTime);
    t.field("outOfAir", &FailCauseText::outOfAir);
    t.field("caught", &FailCauseText::caught);
}

}  // namespace deepreef
