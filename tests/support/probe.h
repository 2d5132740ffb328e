// A recording probe: a component that appends every callback it receives to a shared journal,
// so lifecycle and order tests read as tables of expected sequences.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef::testing {

class Probe : public Component {
public:
    std::string label;  // written into the journal, e.g. "a"
    ObjectRef other;    // for reference-remapping tests
    std::vector<ObjectRef> others;
    int counter = 0;

    static std::vector<std::string>& Journal();

    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Ping() { Note("ping"); }
    void Count(int n) {
        counter += n;
        Note("count" + std::to_string(n));
    }

    static void Reflect(TypeBuilder<Probe>& t);

private:
    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

// A component with a reference that content must fill.
class Needy : public Component {
public:
    ObjectRef target;
    static void Reflect(TypeBuilder<Needy>& t) { t.required("target", &Needy::target); }
};

// Probe events of one kind only ("a.update", "b.update" -> filtered by suffix).
std::vector<std::string> JournalOf(const std::string& suffix);

// Registers the test component types into a starting runtime.
void RegisterTestTypes(TypeRegistry& types);

}  // namespace deepreef::testing
