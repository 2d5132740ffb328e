#include "platform/handles/runtime_context.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace deepreef {
namespace {

// The contexts alive in the process, oldest first: the one to fall back on when the current one
// goes. Created and destroyed on the main thread only.
std::vector<RuntimeContext*>& Alive() {
    static std::vector<RuntimeContext*> alive;
    return alive;
}

}  // namespace

std::uint32_t NextHandleSerial() {
    static std::atomic<std::uint32_t> counter{0};
    std::uint32_t serial = ++counter;
    if (serial == 0) serial = ++counter;  // after 4 billion handles, skip the empty value
    return serial;
}

RuntimeContext::RuntimeContext() {
    Alive().push_back(this);
    MakeCurrent();
}

RuntimeContext::~RuntimeContext() {
    std::erase(Alive(), this);
    if (CurrentOrNull() == this) current_ = Alive().empty() ? nullptr : Alive().back();
}

RuntimeContext::Scope::Scope(RuntimeContext& context)
    : previous_(CurrentOrNull()), switched_(previous_ != &context) {
    if (switched_) context.MakeCurrent();
}

RuntimeContext::Scope::~Scope() {
    if (!switched_) return;
    // The context that was current may have gone meanwhile; then the fallback stands.
    const auto& alive = Alive();
    if (std::find(alive.begin(), alive.end(), previous_) != alive.end()) previous_->MakeCurrent();
}

std::size_t RuntimeContext::NextStateIndex() {
    static std::atomic<std::size_t> next{0};
    const std::size_t index = next++;
    assert(index < kMaxStates && "more kinds of module state than a context holds");
    return index;
}

}  // namespace deepreef
