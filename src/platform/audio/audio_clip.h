// A sound held in memory: mono float samples in -1..1 at the clip's own sample rate. Clips are
// plain data; players keep pointers to them, so a clip must outlive every voice that plays it
// (the synthesised library lives for the whole process).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deepreef {

struct AudioClip {
    std::string name;
    int sampleRate = 0;
    std::vector<float> samples;

    double Duration() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
    bool IsPlayable() const { return sampleRate > 0 && !samples.empty(); }

    // Content names clips of the synthesised library (clip_synth.h).
    static constexpr const char* kAssetFamily = "audio clip";
    [[nodiscard]] static const AudioClip* FindAsset(std::string_view name);
    // Checking content names a clip synthesises nothing.
    [[nodiscard]] static bool AssetExists(std::string_view name);
};

}  // namespace deepreef
