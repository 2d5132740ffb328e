/*
 * Turns a stored selection into a live scene object, logging an error that names the list whenever
 * the selection or the entry cannot be used.
 */
#include "treasure_hunt/object_lists.h"

#include <string>

#include "platform/log/log.h"

namespace deepreef::treasure_hunt {
namespace {

std::string Where(std::string_view owner, std::string_view listName) {
    return std::string(owner) + "." + std::string(listName);
}

}  // namespace

SceneObject* EntryOrFirst(const std::vector<ObjectRef>& list, int index, std::string_view owner,
                          std::string_view listName, std::string_view key) {
    const int size = static_cast<int>(list.size());
    int used = index;
    // With 3 entries, index 7 or -1 is logged and becomes 0. An empty list has no entry 0, so it
    // returns after the log.
    if (index < 0 || index >= size) {
        Log::Error(Where(owner, listName) + ": \"" + std::string(key) + "\" is " +
                   std::to_string(index) + " but the list has " + std::to_string(size) +
                   " entries; using entry 0 instead (check the stored selection or the content)");
        if (size == 0) return nullptr;
        used = 0;
    }
    SceneObject* entry = list[static_cast<std::size_t>(used)].get();
    if (entry == nullptr) {
        Log::Error(Where(owner, listName) + ": entry " + std::to_string(used) +
                   " is empty or destroyed");
    }
    return entry;
}

}  // namespace deepreef::treasure_hunt
