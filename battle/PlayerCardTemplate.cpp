/*
 * Names the template after its character and builds copies through a function looked up at build
 * time, so one set later still takes effect.
 */
#include "battle/PlayerCardTemplate.h"

#include "battle/CharacterDataSO.h"

namespace battle {

PlayerCardTemplate::PlayerCardTemplate(CharacterDataSO& characterData, CardBuildFunction build)
    : platform::Template(characterData.Name(),
                         [this](platform::Node& root) {
                             // Without a build function the root is left as it came.
                             if (_cardBuild) _cardBuild(root, *_characterData);
                         }),
      _characterData(&characterData),
      _cardBuild(std::move(build)) {}

const std::string& PlayerCardTemplate::MemberReference() const { return _characterData->Name(); }

}  // namespace battle
