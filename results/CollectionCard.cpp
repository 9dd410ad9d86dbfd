#include "results/CollectionCard.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/SaveStore.h"
#include "platform/ui/Image.h"
#include "progress/ExtraKeys.h"
#include "progress/Keys.h"

namespace results {
namespace {

std::string NameOf(const battle::PlayerCardTemplate* cardPrefab) {
    if (!cardPrefab || !cardPrefab->CharacterData()) return {};
    return cardPrefab->CharacterData()->Name();
}

std::vector<std::string> LoadPending(const platform::SaveStore& store) {
    std::vector<std::string> names;
    auto list = nlohmann::json::parse(store.LoadString(progress::ExtraKeys::CollectionPendingCards, ""), nullptr, false);
    if (!list.is_array()) return names;
    for (const auto& entry : list)
        if (entry.is_string()) names.push_back(entry.get<std::string>());
    return names;
}

void SavePending(platform::SaveStore& store, const std::vector<std::string>& names) {
    store.SaveString(progress::ExtraKeys::CollectionPendingCards, nlohmann::json(names).dump());
}

}  // namespace

std::string CollectionCard::CharacterName() const { return NameOf(_cardPrefab); }

void CollectionCard::AddToInventory() {
    std::string name = CharacterName();
    if (name.empty()) return;
    auto& store = GetEngine().Store();
    for (int slot = 0; slot < InventorySlotsCount; ++slot) {
        std::string id = progress::Keys::InventoryCard + std::to_string(slot);
        if (store.LoadString(id, "").empty()) {
            store.SaveString(id, name);
            return;
        }
    }
    // All nine entries hold a name: the character waits for a free entry.
    std::vector<std::string> pending = LoadPending(store);
    pending.push_back(name);
    SavePending(store, pending);
    platform::Log::Info(fmt::format("Inventory full, keeping {0} for later", name));
}

std::vector<std::string> CollectionCard::TakePendingCards() {
    auto& store = platform::Engine::Current().Store();
    std::vector<std::string> names = LoadPending(store);
    if (!names.empty()) SavePending(store, {});
    return names;
}

void CollectionCard::KeepPendingCards(const std::vector<std::string>& names) {
    if (names.empty()) return;
    auto& store = platform::Engine::Current().Store();
    std::vector<std::string> pending = LoadPending(store);
    pending.insert(pending.end(), names.begin(), names.end());
    SavePending(store, pending);
}

void CollectionCard::DescribeMembers(platform::Members& m) const {
    m.Field("_cardPrefab", _cardPrefab);
    m.Field("_filledImage", _filledImage);
    m.Field("FilledImage", _filledImage);
}

CollectionCardTemplate::CollectionCardTemplate(std::string name, const battle::PlayerCardTemplate* cardPrefab, LookBuilder look)
    : platform::Template(std::move(name), {}), _cardPrefab(cardPrefab) {
    SetBuild([cardPrefab, look = std::move(look)](platform::Node& root) {
        platform::Image* fill = nullptr;
        if (look) {
            fill = look(root);
        } else {
            std::string portrait = cardPrefab && cardPrefab->CharacterData() ? cardPrefab->CharacterData()->IconSprite() : "";
            root.AddBehaviour<platform::Image>(portrait);
            fill = root.CreateChild("Fill")->AddBehaviour<platform::Image>();
            fill->SetFillMethod(platform::FillMethod::Vertical);
        }
        auto* card = root.AddBehaviour<CollectionCard>();
        card->_cardPrefab = cardPrefab;
        card->_filledImage = fill;
    });
}

std::string CollectionCardTemplate::CharacterName() const { return NameOf(_cardPrefab); }

}  // namespace results
