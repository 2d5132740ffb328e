/*
 * Builds staging object trees from parsed scene and prefab JSON and collects the faults found on
 * the way. The nesting depth is checked first; then objects, components and values are built top
 * down, while references and record checks are queued with the addresses of the values they
 * concern. Finish resolves the references once the whole tree exists, then runs the record checks.
 * A fault clears `ok_`, and the roots built so far are then discarded, so a caller gets a complete
 * tree or none. None of this state is reset, so a loader serves one load.
 */
#include "platform/content/file_loader.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/content/content_library.h"
#include "platform/content/json_tree.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/tree_walk.h"

namespace deepreef {

using nlohmann::json;

namespace {

// The keys that BuildObject and ReadObjectProperties read. A new key has to be added here as well,
// or it is reported as unknown.
const char* const kObjectKeys[] = {"name",       "id",       "tag",      "layer",
                                   "active",     "position", "rotation", "scale",
                                   "components", "children", "prefab",   "set"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys) {
        if (key == k) return true;
    }
    return false;
}

// True when `v` holds lists or objects more than `levels` deep; looked at without recursion.
bool NestsDeeperThan(const json& v, int levels) {
    std::vector<std::pair<const json*, int>> open{{&v, 1}};
    while (!open.empty()) {
        const auto [value, depth] = open.back();
        open.pop_back();
        if (!value->is_structured()) continue;
        // The outermost value is at depth 1 and plain values do not count. With `levels` at 8,
        // eight lists inside one another pass and a ninth gives true.
        if (depth > levels) return true;
        for (const json& inner : *value) open.emplace_back(&inner, depth + 1);
    }
    return false;
}

// A short text of a value for an error message. Deep values are not written out: the message
// shows only 40 characters, and writing them would recurse as deep as they nest.
std::string Describe(const json& v) {
    if (NestsDeeperThan(v, 8)) return v.is_array() ? "[...]" : "{...}";
    std::string s = v.dump();
    // 37 characters and three dots make up the 40.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// An integer within [low, high], whatever its JSON kind: a tree keeps large positive integers
// as unsigned, which a signed read would wrap.
bool IntegerIn(const json& v, long long low, long long high, int& out) {
    if (v.is_number_unsigned()) {
        const auto n = v.get<unsigned long long>();
        // Tested for a positive `low` alone: any unsigned number meets a bound of 0 or less, and
        // casting a negative one would turn it into a huge minimum that refuses nearly everything.
        if (low > 0 && n < static_cast<unsigned long long>(low)) return false;
        // `high` must not be negative, since the cast would make it an enormous limit.
        if (n > static_cast<unsigned long long>(high)) return false;
        out = static_cast<int>(n);
        return true;
    }
    // Goes by how the number is written: 3 is an integer, 3.0 is not.
    if (!v.is_number_integer()) return false;
    const auto n = v.get<long long>();
    if (n < low || n > high) return false;
    out = static_cast<int>(n);
    return true;
}

// The object entries of a file and the "children" lists within them, as levels of objects.
// Returns the chain of entries down to the first one deeper than kMaxObjectDepth (empty when
// none is), looked at without recursion, so that nothing deeper is ever built or walked.
std::vector<const json*> TooDeepChain(const std::vector<const json*>& tops) {
    struct Entry {
        const json* object;
        // An index and not a pointer, because `entries` grows during the walk and may move its
        // elements.
        std::size_t parent;  // index in `entries`, or npos for a top entry
        int depth;
    };
    constexpr std::size_t kTop = std::string::npos;
    std::vector<Entry> entries;
    std::vector<std::size_t> open;
    for (const json* top : tops) {
        entries.push_back({top, kTop, 1});
        open.push_back(entries.size() - 1);
    }
    while (!open.empty()) {
        const std::size_t i = open.back();
        open.pop_back();
        // Copied for the same reason: the push_back below may move the entry it came from.
        const Entry e = entries[i];
        // Top entries are level 1, so kMaxObjectDepth levels are accepted and one more is refused.
        if (e.depth > kMaxObjectDepth) {
            std::vector<const json*> chain;
            for (std::size_t k = i; k != kTop; k = entries[k].parent) {
                // The walk goes from the deep entry up to its top, so inserting at the front
                // leaves the chain in top-down order.
                chain.insert(chain.begin(), entries[k].object);
            }
            return chain;
        }
        // Malformed entries and lists are passed over without a word; BuildObject reports them
        // when it gets there.
        if (!e.object->is_object()) continue;
        const auto children = e.object->find("children");
        if (children == e.object->end() || !children->is_array()) continue;
        for (const json& child : *children) {
            entries.push_back({&child, i, e.depth + 1});
            open.push_back(entries.size() - 1);
        }
    }
    return {};
}

// The path of names down a chain of object entries ("?" for an entry without a name).
std::string ChainPath(const std::vector<const json*>& chain) {
    std::string path;
    for (const json* o : chain) {
        // For an entry that is not an object, the end iterator stands for "no name". An entry
        // named "reef" holding an unnamed one gives "reef/?".
        const auto name = o->is_object() ? o->find("name") : o->end();
        if (!path.empty()) path += '/';
        path += name != o->end() && name->is_string() ? name->get<std::string>() : "?";
    }
    return path;
}

}  // namespace

// The state of one load. The library, the scene manager and the error list are held by reference
// and must outlive it.
class FileLoader::Impl {
public:
    Impl(ContentLibrary& library, SceneManager& scenes, std::string label,
         std::vector<std::string>& errors)
        : library_(library), scenes_(scenes), label_(std::move(label)), errors_(errors) {}

    // `roots` is written on success alone, and then replaced, not appended to. Most faults do not
    // stop the load, so one run can report many of them.
    bool LoadScene(const ParsedJson& parsed, std::vector<SceneObject*>& roots) {
        if (!Accept(parsed)) return false;
        const json& doc = *parsed.tree;
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            Fail("", "a scene file is an object with an \"objects\" list");
            return false;
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "objects") Fail("", "unknown key \"" + it.key() + "\"");
        }
        std::vector<const json*> tops;
        for (const json& o : doc["objects"]) tops.push_back(&o);
        // Must come before any building: BuildObject calls itself for each level of children, and
        // this check is what bounds that recursion.
        if (RefuseTooDeep(tops)) return false;
        for (const json& o : doc["objects"]) {
            // An entry that gives null is skipped and the load goes on, to find the faults of the
            // others. The load fails in the end, because the null came with a fault.
            if (SceneObject* root = BuildObject(o, nullptr)) roots_.push_back(root);
        }
        Finish();
        if (!ok_) {
            Discard();
            return false;
        }
        roots = roots_;
        return true;
    }

    SceneObject* LoadPrefab(const ParsedJson& parsed) {
        if (!Accept(parsed)) return nullptr;
        const json& doc = *parsed.tree;
        if (!doc.is_object()) {
            Fail("", "a prefab file is one object");
            return nullptr;
        }
        if (RefuseTooDeep({&doc})) return nullptr;
        SceneObject* root = BuildObject(doc, nullptr);
        // Kept in `roots_` for two reasons: paths inside the prefab file start from its root's
        // name, and Discard frees what is listed there.
        if (root != nullptr) roots_.push_back(root);
        Finish();
        if (!ok_) {
            Discard();
            return nullptr;
        }
        return root;
    }

private:
    // A reference waiting for its target, which may stand later in the file. `slot` is the address
    // the resolved handle is written to, inside a component, record or list, so that storage must
    // stay where it is until ResolveRefs has run. `owner` is the object that relative paths start
    // from, and `where` keeps the place for a fault found later.
    struct PendingRef {
        FieldKind kind;
        void* slot;
        std::string target;
        SceneObject* owner;
        std::string where;
        const std::type_info* componentType;
        bool required;
    };
    // A check of a whole record, put off until its references are resolved. `given` holds the
    // known keys the file wrote, which lets the check tell a field left out from one written with
    // its default value.
    struct PendingCheck {
        const RecordInfo* record;
        const void* value;
        std::vector<std::string> given;
        std::string where;
    };

    // False, with the fault, when the text gave no tree.
    bool Accept(const ParsedJson& parsed) {
        if (!parsed.fault.empty()) {
            Fail("", parsed.fault);
            return false;
        }
        // A parse with neither a tree nor a fault text still has to fail with some message.
        if (parsed.tree == nullptr) {
            Fail("", "not valid JSON");
            return false;
        }
        return true;
    }

    // True means the file is refused. One chain is reported, however many entries are too deep.
    bool RefuseTooDeep(const std::vector<const json*>& tops) {
        const std::vector<const json*> chain = TooDeepChain(tops);
        if (chain.empty()) return false;
        Fail(ChainPath(chain), TooDeep());
        return true;
    }

    static std::string TooDeep() {
        return "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels";
    }

    // With label "scenes/a.json" and `where` "reef/eel:Swim.speed" the line starts
    // "scenes/a.json:reef/eel:Swim.speed: "; with an empty `where` it starts "scenes/a.json: ".
    // Clearing `ok_` here is what makes the load fail.
    void Fail(const std::string& where, const std::string& what) {
        ok_ = false;
        errors_.push_back(label_ + ":" + (where.empty() ? "" : where + ":") + " " + what);
    }

    // Discarding a root takes its descendants along. `ids_`, `refs_` and `checks_` still hold
    // pointers into those trees, so nothing may be resolved after this.
    void Discard() {
        for (SceneObject* r : roots_) scenes_.DiscardTree(r);
        roots_.clear();
    }

    // --- Objects -----------------------------------------------------------------------------

    SceneObject* BuildObject(const json& j, SceneObject* parent) {
        // Null is returned before any object has been created for the entry. Once one exists,
        // later faults are recorded and the object is still returned, so that its root can be
        // discarded with everything below it.
        const std::string parentPath = parent != nullptr ? parent->Path() + "/" : "";
        if (!j.is_object()) {
            Fail(parentPath + "?", "an object entry must be a JSON object, not " + Describe(j));
            return nullptr;
        }
        std::string name;
        if (j.contains("name") && j["name"].is_string()) {
            name = j["name"].get<std::string>();
        } else if (!j.contains("prefab")) {
            Fail(parentPath + "?", "an object needs a \"name\" (text)");
            return nullptr;
        }
        SceneObject* o = nullptr;
        if (j.contains("prefab")) {
            o = BuildPrefabInstance(j, parent, parentPath + (name.empty() ? "?" : name));
            if (o == nullptr) return nullptr;
            // Done before the path is taken below, so faults carry the name given in this file;
            // without one the copy keeps the name it was cloned with.
            if (!name.empty()) o->SetName(name);
        } else {
            o = scenes_.CreateStagingObject(name, parent);
        }
        const std::string path = o->Path();
        // An unknown key is a fault but does not stop the entry, so a misspelled key does not hide
        // other faults.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!IsObjectKey(it.key())) Fail(path, "unknown object key \"" + it.key() + "\"");
        }
        ReadObjectProperties(j, *o, path);
        if (j.contains("components")) {
            if (!j["components"].is_array()) {
                Fail(path, "\"components\" must be a list");
            } else {
                for (const json& c : j["components"]) BuildComponent(c, *o, path);
            }
        }
        // After the components, so that an override can reach one added in this same entry, and
        // before the children, so that its paths lead to the prefab's own objects and not to those
        // this entry adds.
        if (j.contains("set")) ApplyOverrides(j["set"], *o, path);
        if (j.contains("children")) {
            if (!j["children"].is_array()) {
                Fail(path, "\"children\" must be a list");
            } else {
                // The result is not needed: a child that was built already hangs from `o`, and one
                // that was not has recorded its fault.
                for (const json& c : j["children"]) BuildObject(c, o);
            }
        }
        return o;
    }

    SceneObject* BuildPrefabInstance(const json& j, SceneObject* parent, const std::string& path) {
        if (!j["prefab"].is_string()) {
            Fail(path, "\"prefab\" must name a prefab file");
            return nullptr;
        }
        const std::string prefabName = j["prefab"].get<std::string>();
        // A list of its own, because these lines already start with the label of the prefab's
        // file. They are passed on as they are, not through Fail, so `ok_` has to be cleared by
        // hand.
        std::vector<std::string> prefabErrors;
        SceneObject* tmpl = library_.Prefab(prefabName, prefabErrors);
        for (const std::string& e : prefabErrors) {
            ok_ = false;
            errors_.push_back(e);
        }
        if (tmpl == nullptr) {
            // Its own faults are reported once; so is its use in this file.
            if (failedPrefabs_.insert(prefabName).second) {
                Fail(path, "prefab \"" + prefabName + "\" cannot be built");
            }
            ok_ = false;
            return nullptr;
        }
        // The depth check on the JSON counts entries and cannot see inside a prefab, so the
        // template's height is added here. Under a parent at level 2, a template of height 3 gives
        // 5 to compare with the limit. This is settled before the copy is made.
        int levelsAbove = 0;
        for (const SceneObject* p = parent; p != nullptr; p = p->parent()) ++levelsAbove;
        if (levelsAbove + TreeHeight(*tmpl) > kMaxObjectDepth) {
            Fail(path, "with prefab \"" + prefabName + "\", " + TooDeep());
            return nullptr;
        }
        return scenes_.CloneToStaging(*tmpl, parent);
    }

    void ReadObjectProperties(const json& j, SceneObject& o, const std::string& path) {
        if (j.contains("id")) {
            if (!j["id"].is_string() || j["id"].get<std::string>().empty()) {
                Fail(path, "\"id\" must be a non-empty text");
            } else if (!ids_.emplace(j["id"].get<std::string>(), &o).second) {
                Fail(path, "duplicate id \"" + j["id"].get<std::string>() + "\"");
            }
        }
        if (j.contains("tag")) {
            if (j["tag"].is_string())
                o.SetTag(j["tag"].get<std::string>());
            else
                Fail(path, "\"tag\" must be text");
        }
        if (j.contains("layer")) {
            if (int layer = 0; IntegerIn(j["layer"], 0, 31, layer)) {
                o.SetLayer(layer);
            } else {
                Fail(path, "\"layer\" must be an integer 0-31, not " + Describe(j["layer"]));
            }
        }
        if (j.contains("active")) {
            if (j["active"].is_boolean())
                o.SetActive(j["active"].get<bool>());
            else
                Fail(path, "\"active\" must be true or false");
        }
        // One variable serves all three reads, because ReadVec3 writes it on success alone and a
        // setter runs only after a good read. A faulty value leaves that part of the transform as
        // it was.
        vec3 v;
        if (j.contains("position") && ReadVec3(j["position"], v, path + ":position")) {
            o.transform().SetLocalPosition(v);
        }
        if (j.contains("rotation") && ReadVec3(j["rotation"], v, path + ":rotation")) {
            o.transform().SetLocalEulerAngles(v);
        }
        if (j.contains("scale") && ReadVec3(j["scale"], v, path + ":scale")) {
            o.transform().SetLocalScale(v);
        }
    }

    bool ReadFloats(const json& j, float* out, std::size_t minCount, std::size_t maxCount,
                    const std::string& where, const char* what) {
        // `out` must have room for `maxCount` numbers. A failure part of the way leaves the
        // earlier ones written, so callers read into a local array and copy it on success. Places
        // past the end of a shorter list are not touched, which ParseColor relies on.
        if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
            Fail(where, std::string("expected ") + what + ", not " + Describe(j));
            return false;
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Tested here although ReadFloat tests it too, so that the message shows the whole
            // list and the expected shape instead of one element.
            if (!j[i].is_number()) {
                Fail(where, std::string("expected ") + what + ", not " + Describe(j));
                return false;
            }
            if (!ReadFloat(j[i], &out[i], where)) return false;
        }
        return true;
    }

    // One number that a float holds: finite, and no larger than the largest float.
    bool ReadFloat(const json& j, float* out, const std::string& where) {
        if (!j.is_number()) {
            Fail(where, "expected a number, not " + Describe(j));
            return false;
        }
        const double value = j.get<double>();
        // Compared as a double, before the cast: 1e39 is a fine double but lies beyond the largest
        // float, about 3.4e38, and converting it would be undefined.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
            Fail(where, "number " + Describe(j) + " is too large for a float");
            return false;
        }
        *out = static_cast<float>(value);
        return true;
    }

    bool ReadVec3(const json& j, vec3& v, const std::string& where) {
        // Read into a local array, so that `v` keeps its old value when any of the three numbers
        // is wrong.
        float f[3];
        if (!ReadFloats(j, f, 3, 3, where, "[x, y, z]")) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }

    // --- Components and values -----------------------------------------------------------------

    void BuildComponent(const json& j, SceneObject& o, const std::string& path) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            Fail(path, "a component entry needs a \"type\" (text)");
            return;
        }
        const std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = scenes_.types().Find(typeName);
        if (type == nullptr) {
            Fail(path + ":" + typeName, "unknown component type");
            return;
        }
        // A type without a create function cannot be instantiated, so this has to come before
        // AddComponent.
        if (type->create == nullptr) {
            Fail(path + ":" + typeName, "an abstract type cannot be placed on an object");
            return;
        }
        Component* c = o.AddComponent(*type);
        // The JSON library keeps an object's keys sorted, so fields are set in alphabetical order
        // and not in the order they were written. "type" and "enabled" are handled here and are
        // not looked up as fields.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (it.value().is_boolean())
                    c->SetEnabled(it.value().get<bool>());
                else
                    Fail(path + ":" + typeName + ".enabled", "must be true or false");
                continue;
            }
            SetField(*c, it.key(), it.value(), path);
        }
        // SetField sees just the keys that are present, so a missing one has to be looked for from
        // the type's side. A required reference that is present but holds empty text is found
        // later, in ResolveRefs.
        for (const FieldInfo& f : type->fields) {
            if (f.required && !j.contains(f.name)) {
                Fail(path + ":" + typeName + "." + f.name, "required reference is missing");
            }
        }
    }

    void SetField(Component& c, const std::string& fieldName, const json& value,
                  const std::string& path) {
        // Gives places such as "reef/eel:Swim.speed".
        const std::string where = path + ":" + c.type().name + "." + fieldName;
        const FieldInfo* f = c.type().FindField(fieldName);
        if (f == nullptr) {
            Fail(where, "unknown field of " + c.type().name);
            return;
        }
        // The component's address is the base from which the field finds its own slot; ParseRecord
        // passes a record's address in the same way.
        ParseBoundedValue(value, *f, static_cast<void*>(&c), &c.object(), where);
    }

    // A field's value, then the bound its type sets on it.
    void ParseBoundedValue(const json& value, const FieldInfo& f, void* owner, SceneObject* object,
                           const std::string& where) {
        // ParseValue returns nothing, so a longer error list is the sign that it failed. The bound
        // is then skipped, because the slot may still hold its earlier value and a second message
        // about that would mislead.
        const std::size_t faultsBefore = errors_.size();
        void* slot = f.Address(owner);
        ParseValue(value, *f.type, slot, object, where, f.required);
        if (f.bound == FieldBound::Any || errors_.size() != faultsBefore) return;
        const float* axes = nullptr;
        int count = 0;
        // A number or vector is seen as a run of floats, so one loop serves one, two or three
        // axes. For other kinds the bound has no effect.
        switch (f.type->kind) {
            case FieldKind::Float:
                axes = static_cast<const float*>(slot);
                count = 1;
                break;
            case FieldKind::Vec2:
                axes = &static_cast<const glm::vec2*>(slot)->x;
                count = 2;
                break;
            case FieldKind::Vec3:
                axes = &static_cast<const vec3*>(slot)->x;
                count = 3;
                break;
            default:
                return;
        }
        const bool positive = f.bound == FieldBound::Positive;
        for (int i = 0; i < count; ++i) {
            // Under Positive, 0 fails and 0.1 passes; under the other bound 0 passes and -0.1
            // fails. The value is already in its slot by now, and the fault makes the whole load
            // fail. The first bad axis ends the check, giving one line per value.
            if (positive ? axes[i] > 0 : axes[i] >= 0) continue;
            Fail(where, std::string(positive ? "must be more than 0" : "must be 0 or more") +
                            (count > 1 ? " on every axis" : "") + ", not " + Describe(value));
            return;
        }
    }

    // "set": {"Type.field": value} on the object's first component of Type, or
    // {"child/path:Type.field": value} on a descendant, for prefab instances.
    void ApplyOverrides(const json& set, SceneObject& o, const std::string& path) {
        if (!set.is_object()) {
            Fail(path, "\"set\" must map \"Type.field\" to values");
            return;
        }
        for (auto it = set.begin(); it != set.end(); ++it) {
            const std::string& key = it.key();
            SceneObject* target = &o;
            std::string fieldKey = key;
            // "fin/left:Swim.speed" is cut at the first colon into the path "fin/left" and the key
            // "Swim.speed", which is cut at its first dot into type and field. Without a colon the
            // target is the object itself.
            if (const std::size_t colon = key.find(':'); colon != std::string::npos) {
                target = ChildByPath(o, key.substr(0, colon), path + ":set." + key);
                fieldKey = key.substr(colon + 1);
                // ChildByPath has recorded the fault, so the other overrides go on.
                if (target == nullptr) continue;
            }
            const std::size_t dot = fieldKey.find('.');
            const TypeInfo* type =
                dot == std::string::npos ? nullptr : scenes_.types().Find(fieldKey.substr(0, dot));
            Component* c = type != nullptr ? target->GetComponent(*type) : nullptr;
            // Catches a key without a dot, an unknown type and an object lacking that component in
            // one test. The substr below can therefore count on a dot being there.
            if (c == nullptr) {
                Fail(path + ":set." + key, "names no component of that object (\"Type.field\")");
                continue;
            }
            // The target's own path is passed, so a faulty value is reported at the descendant it
            // was meant for.
            SetField(*c, fieldKey.substr(dot + 1), it.value(), target->Path());
        }
    }

    SceneObject* ChildByPath(SceneObject& from, const std::string& rel, const std::string& where) {
        SceneObject* current = &from;
        std::size_t start = 0;
        // `<=` and not `<`, so that an empty path or one ending in '/' yields an empty last part,
        // which is looked up as a name like any other. "." and ".." have no special meaning here,
        // unlike in ResolvePath.
        while (start <= rel.size()) {
            const std::size_t cut = rel.find('/', start);
            const std::string part =
                rel.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
            SceneObject* next = UniqueChild(current->children(), part, current->Path(), where);
            if (next == nullptr) return nullptr;
            current = next;
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
        return current;
    }

    void ParseValue(const json& v, const FieldType& t, void* slot, SceneObject* owner,
                    const std::string& where, bool required) {
        // The kind decides what `slot` is cast to, so `t` must describe the very type stored
        // there. Single values of the wrong kind are reported and leave the slot untouched; lists
        // and records may be partly filled by the time a fault is found.
        switch (t.kind) {
            case FieldKind::Int:
                ParseInt(v, t, *static_cast<int*>(slot), where);
                break;
            case FieldKind::Float:
                ReadFloat(v, static_cast<float*>(slot), where);
                break;
            case FieldKind::Bool:
                if (v.is_boolean())
                    *static_cast<bool*>(slot) = v.get<bool>();
                else
                    Fail(where, "expected true or false, not " + Describe(v));
                break;
            case FieldKind::Text:
                if (v.is_string())
                    *static_cast<std::string*>(slot) = v.get<std::string>();
                else
                    Fail(where, "expected text, not " + Describe(v));
                break;
            case FieldKind::Vec2: {
                float f[2];
                if (ReadFloats(v, f, 2, 2, where, "[x, y]"))
                    *static_cast<glm::vec2*>(slot) = {f[0], f[1]};
                break;
            }
            case FieldKind::Vec3:
                ReadVec3(v, *static_cast<vec3*>(slot), where);
                break;
            case FieldKind::Quat: {
                // Files give a rotation as three Euler angles, which are converted here; a
                // quaternion's four numbers are refused by the length check.
                vec3 e;
                if (ReadVec3(v, e, where)) *static_cast<quat*>(slot) = EulerToQuat(e);
                break;
            }
            case FieldKind::Color:
                ParseColor(v, *static_cast<Color*>(slot), where);
                break;
            case FieldKind::Object:
            case FieldKind::Component:
            case FieldKind::Prefab:
                // null queues nothing, and the slot keeps what it holds.
                if (v.is_null()) break;
                if (!v.is_string()) {
                    Fail(where, "expected a reference (a path, \"#id\" or a prefab name), not " +
                                    Describe(v));
                    break;
                }
                // Just the text is kept for now, since the object it names may not have been built
                // yet.
                refs_.push_back(
                    {t.kind, slot, v.get<std::string>(), owner, where, t.componentType, required});
                break;
            case FieldKind::Asset:
                // An empty name skips the existence test and is stored as it is.
                if (!v.is_string()) {
                    Fail(where, std::string("expected the name of a ") + t.assetFamily + ", not " +
                                    Describe(v));
                } else if (!v.get<std::string>().empty() && !t.assetExists(v.get<std::string>())) {
                    Fail(where, std::string("no ") + t.assetFamily + " named \"" +
                                    v.get<std::string>() + "\"");
                } else {
                    t.setAssetName(slot, v.get<std::string>());
                }
                break;
            case FieldKind::Record:
                ParseRecord(v, **t.record, slot, owner, where);
                break;
            case FieldKind::List: {
                if (!v.is_array()) {
                    Fail(where, "expected a list, not " + Describe(v));
                    break;
                }
                // Sized in one go before the elements are read: references and record checks queue
                // the addresses of elements, and growing the list one at a time could move them.
                t.list.resize(slot, v.size());
                for (std::size_t i = 0; i < v.size(); ++i) {
                    // Elements inherit `required`, so an empty text in a required list of
                    // references is a fault, while an empty list queues nothing. A fault in the
                    // third element is placed at "[2]".
                    ParseValue(v[i], *t.element, t.list.at(slot, i), owner,
                               where + "[" + std::to_string(i) + "]", required);
                }
                break;
            }
        }
    }

    void ParseInt(const json& v, const FieldType& t, int& out, const std::string& where) {
        // A field with named values takes a name or a number. Without such names, text falls
        // through to the integer test and is refused there.
        if (v.is_string() && t.enumNames != nullptr) {
            for (const auto& [name, value] : *t.enumNames) {
                if (name == v.get<std::string>()) {
                    out = value;
                    return;
                }
            }
            Fail(where, "no value named " + Describe(v));
            return;
        }
        // Kind and range have separate messages: 2.5 is stopped here, 3000000000 by the range test
        // below.
        if (!v.is_number_integer()) {
            Fail(where, "expected an integer, not " + Describe(v));
            return;
        }
        if (!IntegerIn(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), out)) {
            Fail(where, "integer " + Describe(v) + " is outside the 32-bit range");
        }
    }

    void ParseColor(const json& v, Color& c, const std::string& where) {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // '#' and three or four pairs of hex digits make 7 or 9 characters. The digit search
            // starts after the '#'. The check must come before the conversion, because stoi throws
            // on text that is no number.
            const bool shapeOk =
                (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!shapeOk) {
                Fail(where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", not " + Describe(v));
                return;
            }
            // Two hex digits scaled to 0-1: "#ff8000" gives 1, 128/255 (about 0.502) and 0, with
            // alpha 1 as there is no fourth pair.
            auto channel = [&](std::size_t i) {
                return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f;
            };
            c = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
            return;
        }
        // Alpha starts at 1 and stays so for a list of three numbers, because ReadFloats fills
        // just the places the list has. List values are used as written, not divided by 255.
        float f[4] = {1, 1, 1, 1};
        if (ReadFloats(v, f, 3, 4, where, "a colour [r, g, b] or [r, g, b, a]"))
            c = {f[0], f[1], f[2], f[3]};
    }

    void ParseRecord(const json& v, const RecordInfo& record, void* slot, SceneObject* owner,
                     const std::string& where) {
        if (!v.is_object()) {
            Fail(where, "expected a " + record.name + " (an object), not " + Describe(v));
            return;
        }
        std::vector<std::string> given;
        for (auto it = v.begin(); it != v.end(); ++it) {
            // An unknown key is reported and left out of `given`, and the remaining keys are still
            // read.
            const FieldInfo* f = record.FindField(it.key());
            if (f == nullptr) {
                Fail(where + "." + it.key(), "unknown field of " + record.name);
                continue;
            }
            given.push_back(it.key());
            ParseBoundedValue(it.value(), *f, slot, owner, where + "." + it.key());
        }
        // Queued and not run here, because the record's references are still unresolved. A record
        // type without a check of its own queues nothing.
        if (record.problem != nullptr) checks_.push_back({&record, slot, std::move(given), where});
    }

    // --- References ------------------------------------------------------------------------------

    SceneObject* UniqueChild(std::span<SceneObject* const> candidates, const std::string& name,
                             const std::string& under, const std::string& where) {
        // Siblings may share a name as long as no path goes through it; the fault arises when a
        // path has to choose between them. Null comes with a recorded fault, so callers can simply
        // stop.
        SceneObject* found = nullptr;
        for (SceneObject* c : candidates) {
            if (c->name() != name) continue;
            if (found != nullptr) {
                Fail(where, "ambiguous path: two objects named \"" + name + "\" under " +
                                (under.empty() ? "the top level" : under));
                return nullptr;
            }
            found = c;
        }
        if (found == nullptr) {
            Fail(where, "no object named \"" + name + "\" under " +
                            (under.empty() ? "the top level" : under));
        }
        return found;
    }

    SceneObject* ResolvePath(const std::string& text, SceneObject* owner,
                             const std::string& where) {
        if (text.empty()) return nullptr;
        // An id is looked up among those of this file, wherever the object stands in the tree.
        if (text[0] == '#') {
            auto it = ids_.find(text.substr(1));
            if (it == ids_.end()) Fail(where, "no object with id \"" + text.substr(1) + "\"");
            return it != ids_.end() ? it->second : nullptr;
        }
        SceneObject* current = nullptr;
        std::size_t start = 0;
        // A path is relative by its beginning: "./fin", "../eel", "." and "..". In "reef/../eel"
        // the ".." is taken for an object's name, because that path starts at the top level.
        bool relative =
            text.rfind("./", 0) == 0 || text.rfind("../", 0) == 0 || text == "." || text == "..";
        // For a path that is not relative, `current` stays null, which the loop reads as the top
        // level.
        if (relative) current = owner;
        while (start <= text.size()) {
            const std::size_t cut = text.find('/', start);
            const std::string part =
                text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
            if (part == "." && relative) {
                // stays
            } else if (part == ".." && relative) {
                current = current != nullptr ? current->parent() : nullptr;
                // Must stop here: a null `current` would send the next part to the search among
                // the roots. From "reef/eel", "../crab" finds "reef/crab"; from "reef" it climbs
                // too far.
                if (current == nullptr) {
                    Fail(where, "path \"" + text + "\" climbs above the top level");
                    return nullptr;
                }
            } else {
                // The first part of an absolute path is matched against the roots, later parts
                // against the children of the object found so far.
                current = current == nullptr
                              ? UniqueChild(roots_, part, "", where)
                              : UniqueChild(current->children(), part, current->Path(), where);
                if (current == nullptr) return nullptr;
            }
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
        return current;
    }

    void ResolveRefs() {
        for (PendingRef& r : refs_) {
            if (r.target.empty()) continue;
            // Plain text in a prefab field is first tried as a root object of this file and,
            // failing that, as a prefab file. "eel" means the root "eel" if there is one, else
            // prefabs/eel.json. Text starting with '#' or '.', or holding a '/', goes to
            // ResolvePath.
            if (r.kind == FieldKind::Prefab && r.target[0] != '#' && r.target[0] != '.' &&
                r.target.find('/') == std::string::npos && FindRoot(r.target) == nullptr) {
                std::vector<std::string> prefabErrors;
                SceneObject* tmpl = library_.Prefab(r.target, prefabErrors);
                // As in BuildPrefabInstance, these lines already carry their own label.
                for (const std::string& e : prefabErrors) {
                    ok_ = false;
                    errors_.push_back(e);
                }
                if (tmpl == nullptr) {
                    // The set is shared with the "prefab" keys, so a prefab that failed there is
                    // not reported a second time for this file.
                    if (failedPrefabs_.insert(r.target).second) {
                        Fail(r.where, "prefab \"" + r.target + "\" cannot be built");
                    }
                    ok_ = false;
                } else {
                    // The field refers to the template itself; no copy is made here.
                    static_cast<PrefabRef*>(r.slot)->root = tmpl->ref();
                }
                continue;
            }
            SceneObject* o = ResolvePath(r.target, r.owner, r.where);
            // ResolvePath has recorded why; the other references are still tried.
            if (o == nullptr) continue;
            switch (r.kind) {
                case FieldKind::Object:
                    *static_cast<ObjectRef*>(r.slot) = o->ref();
                    break;
                case FieldKind::Prefab:
                    static_cast<PrefabRef*>(r.slot)->root = o->ref();
                    break;
                case FieldKind::Component: {
                    // The field knows the C++ type it wants, and the registry turns that into the
                    // TypeInfo that GetComponent takes. An unregistered type ends in the same
                    // fault as an absent component.
                    const TypeInfo* want = scenes_.types().Find(*r.componentType);
                    Component* c = want != nullptr ? o->GetComponent(*want) : nullptr;
                    if (c == nullptr) {
                        Fail(r.where, o->Path() + " has no " +
                                          (want != nullptr ? want->name : "such") + " component");
                    } else {
                        static_cast<ComponentRefBase*>(r.slot)->Reset(c->handle());
                    }
                    break;
                }
                default:
                    break;
            }
        }
        // Empty targets were skipped above without a fault, since an optional reference may be
        // empty; this pass reports the required ones.
        for (const PendingRef& r : refs_) {
            if (r.required && r.target.empty()) Fail(r.where, "required reference is empty");
        }
    }

    // Gives no fault when nothing matches, unlike UniqueChild, because the text may then still
    // name a prefab file.
    SceneObject* FindRoot(const std::string& name) const {
        for (SceneObject* r : roots_) {
            if (r->name() == name) return r;
        }
        return nullptr;
    }

    void Finish() {
        ResolveRefs();
        // Record checks need every value parsed and every reference resolved, so one earlier fault
        // is enough to skip them all. Among themselves they do not stop each other.
        if (!ok_) return;
        for (const PendingCheck& c : checks_) {
            const std::string problem = c.record->problem(c.value, c.given, scenes_.types());
            if (!problem.empty()) Fail(c.where, problem);
        }
    }

    ContentLibrary& library_;
    SceneManager& scenes_;
    std::string label_;
    // The caller's list, which may already hold lines from other files. That is why success is
    // kept in `ok_` and not read from whether the list is empty.
    std::vector<std::string>& errors_;
    bool ok_ = true;
    // The top objects built so far: where absolute paths start, and what Discard frees.
    std::vector<SceneObject*> roots_;
    std::map<std::string, SceneObject*, std::less<>> ids_;
    std::vector<PendingRef> refs_;
    std::vector<PendingCheck> checks_;
    // Prefabs whose failure this file has already reported, whether through a "prefab" key or a
    // prefab field.
    std::set<std::string, std::less<>> failedPrefabs_;
};

FileLoader::FileLoader(ContentLibrary& library, SceneManager& scenes, std::string label,
                       std::vector<std::string>& errors)
    : impl_(std::make_unique<Impl>(library, scenes, std::move(label), errors)) {}

// Defined here, where Impl is complete, because destroying the unique_ptr needs its full type.
FileLoader::~FileLoader() = default;

// The temporary parse lives until the call returns. That is long enough, since queued references
// keep copies of their text and not pointers into the tree.
bool FileLoader::LoadScene(std::string_view json, std::vector<SceneObject*>& roots) {
    return impl_->LoadScene(ParseJsonText(json), roots);
}

bool FileLoader::LoadScene(const ParsedJson& parsed, std::vector<SceneObject*>& roots) {
    return impl_->LoadScene(parsed, roots);
}

SceneObject* FileLoader::LoadPrefab(std::string_view json) {
    return impl_->LoadPrefab(ParseJsonText(json));
}

SceneObject* FileLoader::LoadPrefab(const ParsedJson& parsed) {
    return impl_->LoadPrefab(parsed);
}

}  // namespace deepreef
