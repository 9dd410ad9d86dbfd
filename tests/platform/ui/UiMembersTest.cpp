// How interface elements print for the automation runner: their members, their reference value
// and the class name selectors use.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Members.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

using namespace platform;
using testing_support::TestEngine;

namespace {

// One row of the table: how to build an element, and what it must then print. Both JSON texts are
// parsed before they are compared, so their spacing does not matter.
struct MemberCase {
    const char* title;
    // Adds the element to the given node and returns it as a Behaviour, the base through which the
    // test asks for its name, members and reference value.
    std::function<Behaviour*(Node&)> make;
    const char* typeName;
    const char* member;
    const char* memberJson;     // the member, compared as JSON
    const char* referenceJson;  // the reference value, compared as JSON in key order
};

// An element with a natural value of its own, such as a text, slider, image or button, has that
// value as its reference; the animator, particle effect and layout group rows expect the path of
// scene and node instead.
const MemberCase kCases[] = {
    {"label text with emoji",
     [](Node& n) { return n.AddBehaviour<Text>("Level 3 🐉"); },
     "Text", "text", "\"Level 3 🐉\"", "\"Level 3 🐉\""},
    {"image colour as four floats in their shortest form",
     [](Node& n) {
         // 0.9f widened to a double is about 0.89999998, which would not equal the parsed 0.9. The
         // row passes only if floats are printed in their shortest form.
         auto* image = n.AddBehaviour<Image>("card_enemy", Color{1, 0.5f, 0.9f, 0.8f});
         image->SetFillAmount(0.3f);
         return image;
     },
     "Image", "color", "[1,0.5,0.9,0.8]", R"({"picture":"card_enemy","color":[1,0.5,0.9,0.8],"fillAmount":0.3})"},
    {"image fill amount",
     [](Node& n) {
         auto* image = n.AddBehaviour<Image>("emoji:🐉");
         image->SetFillAmount(0.3f);
         return image;
     },
     "Image", "fillAmount", "0.3", R"({"picture":"emoji:🐉","color":[1,1,1,1],"fillAmount":0.3})"},
    {"image without picture prints null and holds its fill at full",
     [](Node& n) {
         auto* image = n.AddBehaviour<Image>();
         // 1.7 is above a full fill, so both the member and the reference value hold 1.
         image->SetFillAmount(1.7f);
         return image;
     },
     "Image", "picture", "null", R"({"picture":null,"color":[1,1,1,1],"fillAmount":1})"},
    {"button interactable",
     [](Node& n) {
         auto* button = n.AddBehaviour<Button>();
         button->SetInteractable(false);
         return button;
     },
     "Button", "interactable", "false", R"({"interactable":false})"},
    {"button operation",
     [](Node& n) {
         auto* button = n.AddBehaviour<Button>();
         // The operation is the name given along with the handler. It is a member only: the
         // reference value in this row still shows just interactable.
         button->SetOnClick("LoadNextLevel", [] {});
         return button;
     },
     "Button", "operation", "\"LoadNextLevel\"", R"({"interactable":true})"},
    {"slider value",
     [](Node& n) { return n.AddBehaviour<Slider>(0.0f, 1.0f, 0.25f); },
     "Slider", "value", "0.25", "0.25"},
    {"slider value held to its range",
     [](Node& n) { return n.AddBehaviour<Slider>(0.0f, 2.0f, 3.0f); },
     "Slider", "value", "2", "2"},
    {"panel group alpha",
     [](Node& n) { return n.AddBehaviour<PanelGroup>(0.4f); },
     "PanelGroup", "alpha", "0.4", "0.4"},
    {"animator state",
     [](Node& n) {
         auto* animator = n.AddBehaviour<Animator>();
         // Play needs a state of that name, so it is added first; the state member then prints the
         // name.
         animator->AddState("Close", {.duration = 0.5f, .scaleTo = Vec3::Uniform(0)});
         animator->Play("Close");
         return animator;
     },
     "Animator", "state", "\"Close\"", "\"UiScene/Element\""},
    {"particle effect play count",
     [](Node& n) {
         auto* effect = n.AddBehaviour<ParticleEffect>();
         // Two plays with no frame between them still count as two.
         effect->Play();
         effect->Play();
         return effect;
     },
     "ParticleEffect", "playCount", "2", "\"UiScene/Element\""},
    {"particle effect playing",
     [](Node& n) {
         auto* effect = n.AddBehaviour<ParticleEffect>();
         // No frame runs after Play, so the effect has to report itself as playing at once.
         effect->Play();
         return effect;
     },
     "ParticleEffect", "isPlaying", "true", "\"UiScene/Element\""},
    {"layout group spacing",
     [](Node& n) { return n.AddBehaviour<HorizontalLayoutGroup>(12.5f); },
     "HorizontalLayoutGroup", "spacing", "12.5", "\"UiScene/Element\""},
};

class UiMembers : public ::testing::TestWithParam<MemberCase> {};

TEST_P(UiMembers, PrintAsTheAutomationContractSays) {
    const MemberCase& c = GetParam();
    TestEngine game;
    // These two names make up the path "UiScene/Element" that rows of the table expect, so they
    // have to change together.
    game.StartScene("UiScene", [](Scene& s) { s.CreateRoot("Element"); });
    Node& node = *game->ActiveScene()->FindRoot("Element");
    Behaviour* element = c.make(node);

    EXPECT_EQ(element->TypeName(), c.typeName);
    // Kind also matches the base class, whereas TypeName gives the element's own class.
    EXPECT_TRUE(element->IsKind("Behaviour"));
    Members members;
    element->DescribeMembers(members);
    const MemberJson* value = members.Find(c.member);
    // Stops the test here when the member is missing, since the next line dereferences the
    // pointer.
    ASSERT_NE(value, nullptr) << c.member;
    EXPECT_EQ(*value, MemberJson::parse(c.memberJson)) << value->dump();
    // Compared in key order: an image prints picture, colour, fill amount, as docs/automation.md shows.
    EXPECT_EQ(element->ReferenceValue(), MemberJson::parse(c.referenceJson)) << element->ReferenceValue().dump();
    // A member that holds the element prints its reference value.
    EXPECT_EQ(MemberValue(element), element->ReferenceValue());
}

// Cases are named by index because gtest allows only letters, digits and underscores in these
// names, and the titles hold spaces. A row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Elements, UiMembers, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

}  // namespace
