#pragma once
// The look of a player card: a rounded card in the heroes' colour with the character's name on
// top, the emoji portrait with the health (❤️) beside it, the level ("{0} lv") above a thin
// experience bar, and damage (⚔️) and armor (🛡️) at the bottom, each number under its icon with
// room for four digits (card_parts::StatNumbers). Cards are
// 240 x 330 world units (one unit is one pixel of the 1080 x 1920 reference screen), numbers in
// a 44-unit bold face with an outline so they read at phone size. The card's own node carries
// the PlayerCard and catches taps; its parts do not, so a tap anywhere on the card reaches it.
#include "platform/Math.h"

namespace platform {
class Node;
}  // namespace platform

namespace battle {
class CharacterDataSO;
}  // namespace battle

namespace content {
class GameContent;
}  // namespace content

namespace scenes {

struct PlayerCardLook {
    static constexpr platform::Vec2 CardSize{240, 330};
    static constexpr float CornerRadius = 28;
    // Readable in the inventory (scale 0.8) on a 360-wide phone: 12 CSS pixels and more.
    static constexpr float NameFontSize = 45;
    static constexpr float LevelFontSize = 45;
    static constexpr float NumberFontSize = 44;
    static constexpr platform::Color CardColor{0.16f, 0.45f, 0.52f, 1};
    static constexpr platform::Color BarColor{1, 0.80f, 0.22f, 1};
    static constexpr platform::Color BarTrackColor{0.08f, 0.16f, 0.20f, 1};

    // The build step of a player-card template: the PlayerCard of `character` on `root`, with
    // every node its fields refer to.
    static void Build(platform::Node& root, battle::CharacterDataSO& character);
    // Gives every player-card template of the content this build step.
    static void Install(content::GameContent& content);
};

}  // namespace scenes
