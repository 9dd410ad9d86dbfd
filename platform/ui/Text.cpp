#include "platform/ui/Text.h"

#include "platform/Members.h"

namespace platform {

void Text::DescribeMembers(Members& members) const {
    members.Field("text", _text);
    members.Field("color", _color);
    members.Field("fontSize", _fontSize);
}

}  // namespace platform
