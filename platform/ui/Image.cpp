/*
 * Holds the parts of an image that need more than a plain getter or setter: reading the emoji out
 * of the picture name, limiting the fill, passing the tap flag on to the node, and reporting
 * values as JSON.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/Members.h"
#include "platform/Node.h"

namespace platform {
namespace {

MemberJson PictureValue(const std::string& picture) {
    return picture.empty() ? MemberJson(nullptr) : MemberJson(picture);
}

}  // namespace

std::string_view Image::Emoji() const {
    std::string_view picture = _picture;
    // A bare "emoji:" has nothing after the prefix and counts as no emoji. The view points into
    // _picture, so it must not outlive a SetPicture.
    if (picture.size() > EmojiPrefix.size() && picture.starts_with(EmojiPrefix)) return picture.substr(EmojiPrefix.size());
    return {};
}

void Image::SetFillAmount(float amount) {
    // NaN is tested first because clamp would let it through.
    _fillAmount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

bool Image::RaycastTarget() const { return GetNode().CatchesTaps(); }
void Image::SetRaycastTarget(bool catches) { GetNode().SetCatchesTaps(catches); }

// Under the short names of the automation interface.
DECK_MEMBERS(Image,
    DECK_SHOWN(fillAmount, self._fillAmount),
    DECK_SHOWN(color, self._color),
    DECK_SHOWN(picture, PictureValue(self._picture)))

nlohmann::ordered_json Image::ReferenceValue() const {
    MemberJson value = MemberJson::object();
    value["picture"] = PictureValue(_picture);
    value["color"] = MemberValue(_color);
    value["fillAmount"] = FloatJson(_fillAmount);
    return value;
}

}  // namespace platform
