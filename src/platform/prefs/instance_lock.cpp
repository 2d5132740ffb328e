#include "platform/prefs/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace deepreef {

InstanceLock::InstanceLock(const std::filesystem::path& folder)
    : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ < 0) return;
    // Each copy asks for the folder alone: every copy after the first is refused and told.
    if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
    shared_ = errno == EWOULDBLOCK;
}

InstanceLock::~InstanceLock() {
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace deepreef
