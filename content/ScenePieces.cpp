#include "content/ScenePieces.h"

#include "content/BattleLayout.h"
#include "content/SceneKit.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "results/feedback/CoinsCounter.h"

namespace content {
namespace {

namespace layout = battle_layout;
using platform::Node;

std::string Emoji(std::string_view emoji) { return std::string(platform::Image::EmojiPrefix) + std::string(emoji); }

}  // namespace

void ScenePieces::AddCoinsCounter(platform::Scene& scene) {
    if (results::CoinsCounter::Instance()) return;
    Node& root = *scene.CreateRoot("Coins");
    root.SetLocalPosition(layout::CoinsCounterPosition);
    root.SetSize({100, 100});
    root.SetLayer(platform::DrawLayer::Overlay);
    auto* counter = root.AddBehaviour<results::CoinsCounter>();
    SceneKit::Picture(root, "Icon", Emoji("🪙"), layout::CounterIconOffset, layout::CounterIconSize);
    auto& count = SceneKit::Label(root, "CountText", "", layout::CounterTextOffset, layout::CounterTextSize,
                                  layout::CounterFontSize, layout::TitleColor);
    count.SetAlignment(platform::TextAlignment::Left);
    counter->_countText = &count;
    for (int i = 0; i < layout::CoinImagesCount; ++i) {
        auto& coin =
            SceneKit::Picture(root, "FlyingCoin", Emoji("🪙"), layout::CounterIconOffset, layout::FlyingImageSize);
        coin.GetNode().SetLocalScale(0);
        counter->_coinsImages.emplace_back(&coin.GetNode());
    }
}

}  // namespace content
