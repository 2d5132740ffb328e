/*
 * Stores the reward code, starts the video and falls back to a notice.
 */
#include "core/reward_request.h"

#include "core/progress_store.h"
#include "core/service_fronts.h"

namespace deepreef {

bool AskForRewardedVideo(int code, const Ref<Notice>& noVideo) {
    // The code must be in the store before the video is asked for, since the grant reads it from
    // there. It stays stored when no video starts.
    ProgressStore::SetInt(keys::RewardedVideoType, code);
    if (fronts::ShowRewardedVideo()) return true;
    if (Notice* notice = noVideo.get()) notice->Show();
    return false;
}

}  // namespace deepreef
