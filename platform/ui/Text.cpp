#include "platform/ui/Text.h"

#include "platform/Members.h"

namespace platform {

// Under the short names of the automation interface.
DECK_MEMBERS(Text,
    DECK_SHOWN(text, self._text),
    DECK_SHOWN(color, self._color),
    DECK_SHOWN(fontSize, self._fontSize))

}  // namespace platform
