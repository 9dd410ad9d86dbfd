#include "platform/Members.h"

#include <fmt/format.h>

namespace platform {

MemberJson FloatJson(double value) {
    if (!std::isfinite(value)) return nullptr;
    // The shortest text that reads back as the same float: 0.9f prints as 0.9, not 0.899999976.
    float narrowed = static_cast<float>(value);
    if (static_cast<double>(narrowed) == value || std::fabs(value - narrowed) < 1e-12) {
        // A whole number below 2^24 prints as its digits, which read back as itself: no text needed
        // for the scales, counts and positions that most members are.
        if (std::fabs(narrowed) < 16777216.0f && std::trunc(narrowed) == narrowed) return static_cast<double>(narrowed);
        return std::stod(fmt::format("{}", narrowed));
    }
    return value;
}

MemberJson NodeMember(const Node& node, std::string_view member, bool& found) {
    // Tells an unknown name, which also returns null, from a member that exists.
    found = true;
    if (member == "name") return node.Name();
    if (member == "path") return node.Path();
    if (member == "active") return node.ActiveSelf();
    if (member == "activeInHierarchy") return node.ActiveInHierarchy();
    if (member == "localPosition") return MemberValue(node.LocalPosition());
    if (member == "worldPosition") return MemberValue(node.WorldPosition());
    if (member == "anchoredPosition") return MemberValue(node.AnchoredPosition());
    if (member == "localScale") return MemberValue(node.LocalScale());
    if (member == "localRotation") return MemberValue(node.LocalRotation());
    if (member == "size") return MemberValue(node.Size());
    if (member == "childCount") return static_cast<int>(node.Children().size());
    found = false;
    return nullptr;
}

MemberJson NodeDump(const Node& node) {
    MemberJson object = MemberJson::object();
    for (const char* name : {"name", "path", "active", "localPosition", "worldPosition", "localScale", "localRotation"}) {
        // Not checked, because the names listed above are ones NodeMember knows.
        bool found;
        object[name] = NodeMember(node, name, found);
    }
    return object;
}

}  // namespace platform
