// The screens' calls to the analytics front (core/service_fronts.h), carried out by its live
// instance.
#include "analytics/my_analaytic.h"
#include "core/service_fronts.h"

namespace deepreef::fronts {

void SendEvent(std::string_view name) {
    if (MyAnalaytic* analytics = MyAnalaytic::instance.get()) analytics->CustomEvent(name);
}

void SendEvent(std::string_view name, int number) {
    if (MyAnalaytic* analytics = MyAnalaytic::instance.get()) analytics->CustomEvent(name, number);
}

}  // namespace deepreef::fronts
