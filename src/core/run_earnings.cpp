/*
 * Measures what a run added to the coin balance and animates the balance label when the balance
 * changes later. OnStart takes the starting figure, Show freezes the earnings and opens the
 * display, and OnUpdate then polls the store and moves the label from from_ to to_. Label text
 * passes through FormatCount into a stack buffer.
 */
#include "core/run_earnings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/progress_store.h"
#include "platform/loop/time.h"

namespace deepreef {
namespace {

constexpr std::string_view kNumberMark = "{}";

long long CurrentBalance() {
    return ProgressStore::GetInt(keys::TotalCoins);
}

void Write(const Ref<Text>& label, std::string_view format, long long number) {
    Text* text = label.get();
    if (text == nullptr) return;
    char buffer[kCountTextRoom];
    text->SetText(FormatCount(format, number, buffer));
}

}  // namespace

std::string_view FormatCount(std::string_view format, long long number,
                             char (&buffer)[kCountTextRoom]) {
    // For "+{}" and 250 the mark is at 1: "+" is copied, then "250", giving a length of 4. Without
    // a mark, find returns npos and the substr below takes the whole format.
    const std::size_t mark = format.find(kNumberMark);
    const std::string_view before = format.substr(0, mark);
    // string_view's copy stops at the room it is given and adds no terminating zero, so the
    // returned length is what bounds the text. Once the buffer is full, the later copies get a
    // room of 0 and add nothing.
    std::size_t length = before.copy(buffer, sizeof buffer);
    if (mark == std::string_view::npos) return {buffer, length};
    // The longest long long takes 20 characters with its sign, so the conversion always fits.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const std::string_view number_text(digits, static_cast<std::size_t>(end - digits));
    length += number_text.copy(buffer + length, sizeof buffer - length);
    length +=
        format.substr(mark + kNumberMark.size()).copy(buffer + length, sizeof buffer - length);
    return {buffer, length};
}

void RunEarnings::Reflect(TypeBuilder<RunEarnings>& t) {
    t.field("Earned", &RunEarnings::Earned);
    t.field("EarnedFormat", &RunEarnings::EarnedFormat);
    t.field("Balance", &RunEarnings::Balance);
    t.field("BalanceFormat", &RunEarnings::BalanceFormat);
    t.field("DoubleOffer", &RunEarnings::DoubleOffer);
    t.field("DoubleOfferFormat", &RunEarnings::DoubleOfferFormat);
    t.field("countUpSeconds", &RunEarnings::countUpSeconds);
}

void RunEarnings::OnStart() {
    // Coins added before this hook runs belong to the starting balance and are not counted as
    // earned.
    startBalance_ = CurrentBalance();
}

void RunEarnings::Show() {
    const long long balance = CurrentBalance();
    // Spending during the run can leave the balance under its start; that counts as 0 earned.
    earned_ = std::max(0LL, balance - startBalance_);
    shown_ = true;
    // All three start equal, so opening the panel does not itself begin a count.
    from_ = to_ = shownBalance_ = balance;
    // A full age marks the count as finished.
    countAge_ = countUpSeconds;
    // Room for the longest count, so that writing it each frame of a count-up never allocates.
    if (Text* text = Balance.get()) text->text.reserve(kCountTextRoom);
    Write(Earned, EarnedFormat, earned_);
    WriteBalance(balance);
    Write(DoubleOffer, DoubleOfferFormat, balance);
}

void RunEarnings::OnUpdate() {
    if (!shown_) return;
    const long long balance = CurrentBalance();
    // Comparing with the target rather than the shown value keeps a running count from restarting
    // each frame.
    if (balance != to_) {
        // A doubling granted (or any other change): count from what shows now to the new value.
        from_ = shownBalance_;
        to_ = balance;
        countAge_ = 0;
        Write(DoubleOffer, DoubleOfferFormat, balance);
    }
    // Once the label has reached the target, no more text is written.
    if (shownBalance_ == to_) return;
    countAge_ += Time::deltaTime();
    // The test for a zero or negative duration also keeps the division below from being reached
    // with it. The last step writes to_ itself, so rounding cannot leave the label short.
    if (countUpSeconds <= 0 || countAge_ >= countUpSeconds) {
        WriteBalance(to_);
        return;
    }
    // Quick at first, easing into the new balance.
    const double share = 1.0 - std::pow(1.0 - countAge_ / countUpSeconds, 3.0);
    // From 500 to 1000 at half the time, the share is 1 - 0.125 = 0.875, and 500 + floor(437.5)
    // shows 937.
    WriteBalance(from_ +
                 static_cast<long long>(std::floor(static_cast<double>(to_ - from_) * share)));
}

// Keeps shownBalance_ in step with the label, as an interrupted count resumes from it; it is
// updated even when there is no label.
void RunEarnings::WriteBalance(long long value) {
    shownBalance_ = value;
    Write(Balance, BalanceFormat, value);
}

}  // namespace deepreef
