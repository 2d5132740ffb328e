/*
 * Adds the rate to a credit on each unforced load and spends 1 per fill; SetRate starts the credit
 * over.
 */
#include "platform/services/fill_policy.h"

#include <algorithm>

namespace deepreef {

FillPolicy::FillPolicy(double rate) {
    SetRate(rate);
}

void FillPolicy::SetRate(double rate) {
    rate_ = std::clamp(rate, 0.0, 1.0);
    credit_ = 0.0;
}

bool FillPolicy::NextLoadFills() {
    if (forced_) return *forced_;
    credit_ += rate_;
    // Ten additions of 0.1 come to slightly under 1; the tolerance still lets the tenth load fill.
    if (credit_ < 1.0 - 1e-9) return false;
    credit_ -= 1.0;
    return true;
}

}  // namespace deepreef
