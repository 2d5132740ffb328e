// A control asking for a rewarded video: the reward code is stored for the grant, then the video
// is asked for; when none can start now (offline, none loaded yet) `noVideo` says so, so that the
// press is never met with silence.
#pragma once

#include "platform/ui/notice.h"

namespace deepreef {

// True when the video started.
bool AskForRewardedVideo(int code, const Ref<Notice>& noVideo);

}  // namespace deepreef
