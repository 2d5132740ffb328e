// Tells whether another running copy of the game uses the same data folder. Each copy holds an
// advisory lock on the folder while its store is open; a copy that cannot take it is not alone.
// The lock is taken on the folder itself, never on the store file, whose locks SQLite owns.
#pragma once

#include <filesystem>

namespace deepreef {

class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when another process (or another store in this one) held the folder when this one
    // was made.
    [[nodiscard]] bool Shared() const { return shared_; }

private:
    int descriptor_ = -1;
    bool shared_ = false;
};

}  // namespace deepreef
