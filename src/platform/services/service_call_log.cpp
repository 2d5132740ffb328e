/*
 * Keeps a time-stamped list of service calls behind one mutex. Readers receive copies made under
 * the lock, not references into the list, because a later Record may reallocate it.
 */
#include "platform/services/service_call_log.h"

#include "platform/handles/runtime_context.h"
#include "platform/loop/time.h"
#include "platform/services/services.h"

namespace deepreef {

void ServiceCallLog::Record(double time, std::string text) {
    const std::lock_guard lock(mutex_);
    calls_.push_back({time, std::move(text)});
}

std::vector<ServiceCall> ServiceCallLog::Snapshot() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> ServiceCallLog::Texts() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    texts.reserve(calls_.size());
    for (const ServiceCall& c : calls_) texts.push_back(c.text);
    return texts;
}

void ServiceCallLog::Clear() {
    const std::lock_guard lock(mutex_);
    calls_.clear();
}

// Stamps the text with the current runtime's clock and copies it, so the caller's view need only
// last for this call.
void ServiceCalls::Record(std::string_view text) {
    Current<Services>().calls().Record(Current<Clock>().time(), std::string(text));
}

}  // namespace deepreef
