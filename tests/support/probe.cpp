/*
 * Holds the journal shared by all probes, filters it by suffix, and gives content the names of the
 * probe's fields and operations.
 */
#include "support/probe.h"

namespace deepreef::testing {

std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Reflect(TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label);
    t.field("other", &Probe::other);
    t.field("others", &Probe::others);
    t.field("counter", &Probe::counter);
    t.op("Ping", &Probe::Ping);
    t.op("Count", &Probe::Count);
}

std::vector<std::string> JournalOf(const std::string& suffix) {
    std::vector<std::string> out;
    for (const std::string& e : Probe::Journal()) {
        // The length check must come first: the sizes are unsigned, and a shorter entry would wrap
        // the start position round to a huge number.
        if (e.size() >= suffix.size() &&
            e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(e);
        }
    }
    return out;
}

void RegisterTestTypes(TypeRegistry& types) {
    types.Register<Probe>("Probe");
    types.Register<Needy>("Needy");
}

}  // namespace deepreef::testing
