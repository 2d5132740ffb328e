// AIObjects: one spawn group of a FishAI spawner, filled from the scene content. It names the
// group's scene object (created under the spawner at start), the fish template copied at each
// spawn, the most fish the group may hold before a tick skips it and the bound of the random batch
// a tick spawns. The fields are read through their read-only properties; SetValue replaces the
// three counts (the spawner's randomised stats).
#pragma once

#include <string>

#include "platform/reflect/type_builder.h"

namespace deepreef {

class AIObjects {
public:
    const std::string& AiGroupName() const { return m_aigroupname; }
    const PrefabRef& ObjectPerfebs() const { return m_perfebs; }
    int MaxAi() const { return m_maxAi; }
    int SpawnRate() const { return m_spawnrate; }  // kept, but no operation reads it
    int SpawnAmount() const { return m_aiAmount; }
    bool EnableSpwaner() const { return m_enablespwaner; }
    bool RandmizeStats() const { return m_randmizestats; }

    void SetValue(int Maxai, int SpwanR, int SwpanA);

    static void Reflect(RecordBuilder<AIObjects>& r);

private:
    std::string m_aigroupname;
    PrefabRef m_perfebs;
    int m_maxAi = 0;
    int m_spawnrate = 0;
    int m_aiAmount = 0;
    bool m_enablespwaner = false;
    bool m_randmizestats = false;
};

}  // namespace deepreef
