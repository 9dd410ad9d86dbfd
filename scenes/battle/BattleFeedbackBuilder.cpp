#include "scenes/battle/BattleFeedbackBuilder.h"

#include "feedback/DamageShower.h"
#include "feedback/SkillsShower.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenEdgeAnchor.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "results/ExpCounter.h"
#include "scenes/SceneKit.h"
#include "scenes/battle/BattleLayout.h"
#include "scenes/battle/BattleParts.h"

using feedback::DamageShower;
using results::ExpCounter;
using feedback::SkillsShower;

namespace scenes {
namespace {

namespace layout = battle_layout;
using platform::Color;
using platform::Node;

platform::ParticleBurst Burst(int count, Color color, float speed, float lifetime, float size, float gravity) {
    platform::ParticleBurst burst;
    burst.count = count;
    burst.color = color;
    burst.speed = speed;
    burst.lifetime = lifetime;
    burst.size = size;
    burst.gravity = gravity;
    return burst;
}

}  // namespace

void BattleFeedbackBuilder::AddDamageShower(platform::Scene& scene) {
    Node& root = SceneKit::Root(scene, "DamageShower");
    auto* shower = root.AddBehaviour<DamageShower>();

    Node& number = SceneKit::Hidden(SceneKit::Child(root, "HpDamage"));
    // The number rides on its carrier at the top corner of the card that lost the health, where
    // neither the card's own numbers nor a hero sitting over an enemy cover it.
    auto& text = SceneKit::Label(number, "DamageText", "", layout::DamageNumberOffset, {200, 90},
                                 layout::DamageFontSize, layout::DamageColor);
    text.SetOutline(platform::TextOutline{{0.15f, 0, 0, 1}, 6});
    text.SetShrinkToFit(true);

    Node& back = SceneKit::Child(root, "Back");
    Node& hpBack = SceneKit::Hidden(SceneKit::Child(back, "HpBack", {}, layout::BackSplashSize));
    hpBack.AddBehaviour<platform::Image>(SceneKit::Emoji("💥"));
    Node& critBack = SceneKit::Hidden(SceneKit::Child(back, "CritBack", {}, layout::BackSplashSize * 1.3f));
    critBack.AddBehaviour<platform::Image>(SceneKit::Emoji("💥"));
    Node& crit = SceneKit::Hidden(SceneKit::Child(root, "CritDamage", {}, {300, 110}));

    // The hit and death effects stay where they were started while the field moves on: short and
    // quick, they are gone before the next row's card (0.2 to 0.9 s after the blow) slides into
    // their place, so that it never looks hit.
    auto* hitFX = SceneKit::Child(root, "HitFX").AddBehaviour<platform::ParticleEffect>(
        Burst(14, {1, 0.62f, 0.2f, 1}, 560, 0.3f, 20, 500));
    auto* blueFX = SceneKit::Child(root, "DeathBlueFX").AddBehaviour<platform::ParticleEffect>(
        Burst(34, {0.35f, 0.62f, 1, 1}, 900, 0.4f, 30, 350));
    auto* redFX = SceneKit::Child(root, "DeathRedFX").AddBehaviour<platform::ParticleEffect>(
        Burst(34, {1, 0.28f, 0.25f, 1}, 900, 0.4f, 30, 350));

    // The number and the hit effect move under the card that was hit, but must show above the
    // player card that flew onto it: their own sorting order goes with them.
    for (Node* feedback : {&root, &number, &hitFX->GetNode()}) feedback->SetSortingOrder(layout::FeedbackSortingOrder);
    shower->_hpDamageTransform = &number;
    shower->_takeDamageText = &text;
    shower->_takeDamageFX = hitFX;
    shower->_deathBlueFX = blueFX;
    shower->_deathRedFX = redFX;
    shower->_backTransform = &back;
    shower->_hpBackDamageTransform = &hpBack;
    shower->_critDamageTransform = &crit;
    shower->_critBackDamageTransform = &critBack;
}

void BattleFeedbackBuilder::AddCaptions(platform::Scene& scene) {
    Node& root = SceneKit::Root(scene, "Captions");
    auto* shower = root.AddBehaviour<SkillsShower>();
    // No wider than a card, on a dark plate (drawn first, on the same node): a skill name or
    // "Level UP" reads cleanly, instead of mixing with the card's own name and portrait as it
    // rises past them.
    Node& captionNode = SceneKit::Hidden(SceneKit::Child(root, "CaptionText", {}, layout::CaptionSize));
    auto* plate = captionNode.AddBehaviour<platform::Image>("", layout::CaptionPlateColor);
    plate->SetCornerRadius(layout::CaptionSize.y / 2);
    auto& caption = *captionNode.AddBehaviour<platform::Text>("", layout::CaptionFontSize);
    caption.SetColor(layout::CaptionColor);
    caption.SetBold(true);
    caption.SetOutline(platform::TextOutline{{0.12f, 0.06f, 0, 1}, 4});
    caption.SetShrinkToFit(true);
    caption.GetNode().SetSortingOrder(layout::FeedbackSortingOrder);  // shows above the cards it rides on
    shower->_nameText = &caption;
}

void BattleFeedbackBuilder::AddExpCounter(platform::Scene& scene, BattleParts& parts) {
    Node& root = SceneKit::Root(scene, "ExpCounter", layout::ExpCounterPosition);
    root.SetLayer(platform::DrawLayer::Overlay);
    root.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Top);
    auto* counter = root.AddBehaviour<ExpCounter>();
    // Nothing of the game feeds this counter, so it would read 0 for the whole level while the
    // deck gains experience: its icon and count are kept out of sight (the experience a level
    // gives shows in the win window). The counter itself stays, as the level's end expects it.
    auto& icon =
        SceneKit::Picture(root, "Icon", SceneKit::Emoji("✨"), layout::CounterIconOffset, layout::CounterIconSize);
    icon.GetNode().SetActive(false);
    auto& count = SceneKit::Label(root, "CountText", "", layout::CounterTextOffset,
                                  layout::CounterTextSize, layout::CounterFontSize, layout::TextColor);
    count.SetAlignment(platform::TextAlignment::Left);
    count.GetNode().SetActive(false);
    // The count at a win, which no part of the game raises: kept off screen.
    auto& win = SceneKit::Label(root, "WinText", "", {0, -70, 0}, layout::CounterTextSize, layout::CounterFontSize,
                                layout::TextColor);
    win.GetNode().SetActive(false);
    counter->_countText = &count;
    counter->_winText = &win;
    for (int i = 0; i < layout::StarImagesCount; ++i) {
        auto& star = SceneKit::Picture(root, "FlyingStar", SceneKit::Emoji("✨"), layout::CounterIconOffset,
                                       layout::FlyingImageSize);
        counter->_starsImages.emplace_back(&SceneKit::Hidden(star.GetNode()));
    }
    parts.expCounter = counter;
}

}  // namespace scenes
