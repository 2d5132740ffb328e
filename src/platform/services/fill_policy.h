// Whether an advert load finds an advert. A fill rate between 0 and 1 is spread evenly over the
// loads (rate 0.5: every second load fills), so runs repeat without drawing random numbers; a
// script can force every load to fill or to find nothing (`at T ads fill on|off`).
#pragma once

#include <optional>

namespace deepreef {

class FillPolicy {
public:
    explicit FillPolicy(double rate = 1.0);
    void SetRate(double rate);
    void Force(std::optional<bool> fills) { forced_ = fills; }
    // Decides the next load.
    bool NextLoadFills();

private:
    double rate_ = 1.0;
    double credit_ = 0.0;
    std::optional<bool> forced_;
};

}  // namespace deepreef
