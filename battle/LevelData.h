#pragma once
// One level preset: the rows of field-card templates, front row first, and the pictures the
// level shows (its background, and the card at the end of the progress bar). Authored content,
// owned by the game content for the whole run.
#include <optional>
#include <string>
#include <vector>

#include "battle/CardsRaw.h"

namespace battle {

class LevelData {
public:
    LevelData() = default;
    LevelData(std::vector<CardsRawPreset> cardsPrefabs, std::string backgroundSprite,
              std::optional<std::string> finishCardSprite)
        : _cardsPrefabs(std::move(cardsPrefabs)),
          _backgroundSprite(std::move(backgroundSprite)),
          _finishCardSprite(std::move(finishCardSprite)) {}

    const std::vector<CardsRawPreset>& CardsPrefabs() const { return _cardsPrefabs; }
    const std::string& BackgroundSprite() const { return _backgroundSprite; }
    // Absent when the preset leaves the progress bar's own picture.
    const std::optional<std::string>& FinishCardSprite() const { return _finishCardSprite; }

    std::vector<CardsRawPreset> _cardsPrefabs;
    std::string _backgroundSprite;
    std::optional<std::string> _finishCardSprite;
};

}  // namespace battle
