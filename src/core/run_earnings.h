// RunEarnings: what a level run paid, shown on its complete panel. Start notes the coin balance
// the run began with; Show (the level controller calls it as the complete panel opens) writes
// the coins earned since (the checkpoints and the chest, or the kills: whatever the run added to
// "TotalCoins"), the new balance, and on the double-coins control the amount a doubling would
// add (the whole balance). While the panel shows, a rise of the balance (a doubling granted)
// counts the balance label up to the new value over `countUpSeconds`, and the offer follows the
// new balance.
//
// The texts come from content: in each format "{}" stands for its number. Labels are written on
// those events and, during a count-up, once a frame into storage reserved at Show, so a count-up
// allocates nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace deepreef {

class RunEarnings : public Component {
public:
    Ref<Text> Earned;
    std::string EarnedFormat = "+{}";
    Ref<Text> Balance;
    std::string BalanceFormat = "{}";
    Ref<Text> DoubleOffer;
    std::string DoubleOfferFormat = "+{}";
    float countUpSeconds = 1;

    // Writes the run's earnings, the balance and the offer; from now on a rise of the balance
    // counts up.
    void Show();
    bool showing() const { return shown_; }
    // Coins the run added up to Show (never below 0).
    long long earned() const { return earned_; }
    // The balance the label shows now (mid-count while counting up).
    long long shownBalance() const { return shownBalance_; }
    bool countingUp() const { return countAge_ < countUpSeconds && shownBalance_ != to_; }

    void OnStart() override;
    void OnUpdate() override;

    static void Reflect(TypeBuilder<RunEarnings>& t);

private:
    void WriteBalance(long long value);

    long long startBalance_ = 0;
    long long earned_ = 0;
    bool shown_ = false;
    // The count-up runs from `from_` to `to_`; `countAge_` seconds of it have passed.
    long long from_ = 0;
    long long to_ = 0;
    long long shownBalance_ = 0;
    float countAge_ = 0;
};

// Room for one formatted count, its text included.
inline constexpr std::size_t kCountTextRoom = 96;

// `format` with its first "{}" replaced by `number` in decimal (as it stands without one), cut to
// fit `buffer`. The result views `buffer`.
std::string_view FormatCount(std::string_view format, long long number,
                             char (&buffer)[kCountTextRoom]);

}  // namespace deepreef
