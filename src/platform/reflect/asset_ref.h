// A reference to a named asset (an audio clip, a sprite). Content names the asset; the target is
// looked up on first use. T provides `static const T* FindAsset(std::string_view)` and
// `static constexpr const char* kAssetFamily`.
#pragma once

#include <string>
#include <string_view>

namespace deepreef {

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const T* get() const {
        if (!resolved_) {
            cache_ = name_.empty() ? nullptr : T::FindAsset(name_);
            resolved_ = true;
        }
        return cache_;
    }
    explicit operator bool() const { return get() != nullptr; }
    void SetName(std::string name) {
        name_ = std::move(name);
        resolved_ = false;
    }

private:
    std::string name_;
    mutable const T* cache_ = nullptr;
    mutable bool resolved_ = false;
};

}  // namespace deepreef
