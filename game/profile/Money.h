#pragma once
// Money arithmetic. The balance is stored as a 32-bit int ("PlayerMoney"), so every change to it
// saturates at the int range instead of wrapping: a rich player stays rich, a poor one stays poor.

namespace bh::profile {

// `balance` changed by `change` (a reward when positive, a charge when negative), held within
// the int range.
int addMoney(int balance, long long change);

}  // namespace bh::profile
