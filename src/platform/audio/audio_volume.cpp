/*
 * Returns a volume in 0..1 unchanged; others are logged and replaced, 1.5 by 1 and -0.2 by 0.
 */
#include "platform/audio/audio_volume.h"

#include <cmath>
#include <string>

#include "platform/log/log.h"

namespace deepreef {

float ValidVolume(float volume, std::string_view what, std::string_view clip) {
    if (volume >= 0.0f && volume <= 1.0f) return volume;
    // Not-a-number fails both comparisons above; without its own test it would become 1, full
    // volume.
    const float fixed = std::isnan(volume) ? 0.0f : (volume < 0.0f ? 0.0f : 1.0f);
    const std::string of = clip.empty() ? "" : " of '" + std::string(clip) + "'";
    Log::Error("audio: " + std::string(what) + of + " " + std::to_string(volume) +
               " is outside 0..1; using " + std::to_string(fixed));
    return fixed;
}

}  // namespace deepreef
