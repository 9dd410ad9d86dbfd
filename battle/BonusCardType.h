#pragma once

namespace battle {

// What a bonus card gives the player card that takes it.
enum class BonusCardType { None = 0, Lives = 1, Damage = 2, Exp = 3 };

}  // namespace battle
