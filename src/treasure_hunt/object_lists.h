// Indexing the level's object lists by a stored selection ("MyLevel", "BikeNumber"). A stored
// value the content cannot serve must not index past a list: it is logged as an error and entry
// 0 stands in, for the indexing only.
#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/scene_object.h"

namespace deepreef::treasure_hunt {

// The entry at `index`, or entry 0 with an error naming `owner.list` and the stored `key` when
// `index` is outside the list; nullptr (with the error) when the list is empty or the entry is
// gone.
[[nodiscard]] SceneObject* EntryOrFirst(const std::vector<ObjectRef>& list, int index,
                                        std::string_view owner, std::string_view listName,
                                        std::string_view key);

}  // namespace deepreef::treasure_hunt
