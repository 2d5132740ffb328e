/*
 * Binds a spawn group's private fields to their content names and lets its three counts be
 * replaced together.
 */
#include "hunting/ai_objects.h"

namespace deepreef {

// Stores the counts unchecked. With Maxai 0 the group gets no fish, as no live count is below 0.
void AIObjects::SetValue(int Maxai, int SpwanR, int SwpanA) {
    m_maxAi = Maxai;
    m_spawnrate = SpwanR;
    m_aiAmount = SwpanA;
}

void AIObjects::Reflect(RecordBuilder<AIObjects>& r) {
    r.name("AIObjects");
    r.field("m_aigroupname", &AIObjects::m_aigroupname);
    r.field("m_perfebs", &AIObjects::m_perfebs);
    r.field("m_maxAi", &AIObjects::m_maxAi);
    r.field("m_spawnrate", &AIObjects::m_spawnrate);
    r.field("m_aiAmount", &AIObjects::m_aiAmount);
    r.field("m_enablespwaner", &AIObjects::m_enablespwaner);
    r.field("m_randmizestats", &AIObjects::m_randmizestats);
}

}  // namespace deepreef
