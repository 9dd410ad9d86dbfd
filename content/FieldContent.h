#pragma once
// The field side of the game's content: every field-card template by name, and the level
// presets that lay them out. Filled by FieldContentLoader; the templates stay where they were
// made, so presets and the field may point at them for the whole run.
#include <memory>
#include <string_view>
#include <vector>

#include "battle/FieldCardTemplate.h"
#include "battle/LevelsDataSO.h"

namespace content {

struct FieldContent {
    std::vector<std::unique_ptr<battle::FieldCardTemplate>> cards;
    battle::LevelsDataSO levels;

    // The template of that name, or nullptr.
    const battle::FieldCardTemplate* FindCard(std::string_view name) const {
        for (const auto& card : cards)
            if (card->Name() == name) return card.get();
        return nullptr;
    }
};

}  // namespace content
