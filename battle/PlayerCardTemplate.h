#pragma once
// The template of a player card, bound to one character. The catalogue finds templates by their
// character's name without building anything; a copy is the character's card, whose object the
// player card's own build step makes (given with SetCardBuild, once for all characters).
// A reference to the template prints its character's name.
#include <functional>
#include <string>

#include "platform/Template.h"

namespace platform {
class Node;
}  // namespace platform

namespace battle {

class CharacterDataSO;

class PlayerCardTemplate : public platform::Template {
public:
    // Fills a fresh card object under `root` for `character`.
    using CardBuildFunction = std::function<void(platform::Node& root, CharacterDataSO& character)>;

    // The template is named after its character.
    explicit PlayerCardTemplate(CharacterDataSO& characterData, CardBuildFunction build = {});
    // The build function refers to this object: a template stays where it was made.
    PlayerCardTemplate(const PlayerCardTemplate&) = delete;
    PlayerCardTemplate& operator=(const PlayerCardTemplate&) = delete;

    CharacterDataSO* CharacterData() const { return _characterData; }
    void SetCardBuild(CardBuildFunction build) { _cardBuild = std::move(build); }

    const std::string& MemberReference() const;

private:
    CharacterDataSO* _characterData;
    CardBuildFunction _cardBuild;
};

}  // namespace battle
