/*
 * Builds cards from nested helpers: a part is a sized child node, a picture or label is a part
 * with one behaviour added, and an icon is a picture named by an emoji. The stat numbers combine
 * these and hand back their labels, still empty, for the caller to fill.
 */
#include "scenes/CardParts.h"

#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace scenes::card_parts {

platform::Node& Part(platform::Node& parent, std::string name, platform::Vec3 position, platform::Vec2 size) {
    platform::Node* node = parent.CreateChild(std::move(name));
    node->SetLocalPosition(position);
    node->SetSize(size);
    return *node;
}

platform::Image* Picture(platform::Node& parent, std::string name, std::string picture, platform::Vec3 position,
                         platform::Vec2 size) {
    return Part(parent, std::move(name), position, size).AddBehaviour<platform::Image>(std::move(picture));
}

platform::Image* Icon(platform::Node& parent, std::string name, std::string_view emoji, platform::Vec3 position,
                      float size) {
    return Picture(parent, std::move(name), std::string(platform::Image::EmojiPrefix) + std::string(emoji), position,
                   {size, size});
}

platform::Text* Label(platform::Node& parent, std::string name, platform::Vec3 position, platform::Vec2 size,
                      float fontSize) {
    auto* text = Part(parent, std::move(name), position, size).AddBehaviour<platform::Text>("", fontSize);
    text->SetColor({1, 1, 1, 1});
    text->SetBold(true);
    text->SetWrap(false);
    text->SetShrinkToFit(true);  // a third digit or a long name stays inside its place
    text->SetOutline(platform::TextOutline{});
    return text;
}

// Damage, 134 wide and centred at -52, spans -119 to 15; armor, 100 wide at 68, spans 18 to 118.
// The two stay 3 units apart, and widening either by more than 6 makes them overlap.
StatLabels StatNumbers(platform::Node& card, const StatPlaces& places, float iconSize, float fontSize) {
    Icon(card, "LivesIcon", "❤️", {HealthColumnX, places.healthIconY, 0}, iconSize);
    Icon(card, "DamageIcon", "⚔️", {DamageColumnX, places.iconY, 0}, iconSize);
    Icon(card, "ArmorIcon", "🛡️", {ArmorColumnX, places.iconY, 0}, iconSize);
    // Aggregate initialisation fills StatLabels by position and all three have the same type, so a
    // changed order would compile and mix up the numbers.
    return {Label(card, "Lives", {HealthColumnX, places.healthNumberY, 0}, FourDigitRoom, fontSize),
            Label(card, "Damage", {DamageColumnX, places.numberY, 0}, FourDigitRoom, fontSize),
            Label(card, "Armor", {ArmorColumnX, places.numberY, 0}, ThreeDigitRoom, fontSize)};
}

}  // namespace scenes::card_parts
