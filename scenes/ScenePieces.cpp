#include "scenes/ScenePieces.h"

#include <cmath>
#include <optional>
#include <functional>
#include <string>

#include "battle/StartWindow.h"
#include "content/TutorialContent.h"
#include "feedback/CoinsCounter.h"
#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenEdgeAnchor.h"
#include "platform/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/SpanBetween.h"
#include "platform/ui/Text.h"
#include "scenes/CopyButtonsBuilder.h"
#include "scenes/SceneContent.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsLayout.h"
#include "scenes/TutorialLayout.h"
#include "scenes/battle/BattleLayout.h"
#include "shell/CameraOrtoFix.h"
#include "shell/LoopScaler.h"
#include "shell/SettingsInfo.h"
#include "shell/SettingsMenu.h"
#include "shell/SwitchLook.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialFrame.h"
#include "tutorial/TutorialHint.h"

namespace scenes {

using content::TutorialContent;
using content::TutorialHintContent;
using content::TutorialPlacement;
using content::TutorialTargets;
namespace tutorial_targets = content::tutorial_targets;

namespace {

namespace layout = battle_layout;
using platform::Node;
using platform::Vec3;

std::string Emoji(std::string_view emoji) { return std::string(platform::Image::EmojiPrefix) + std::string(emoji); }

namespace hints = tutorial_layout;
using tutorial::Tutorial;

// Reports step `number` to the scene's tutorial, when it has one.
void CompleteStep(int number) {
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->CompleteStep(number);
}

// The hand's face: it points from where it sits towards the target.
std::string HandFacing(platform::Vec2 offset) {
    if (std::abs(offset.y) >= std::abs(offset.x)) return Emoji(offset.y > 0 ? "👇" : "👆");
    return Emoji(offset.x > 0 ? "👈" : "👉");
}

// A panel group that starts hidden and off: the tutorial fades it in when its step comes.
platform::PanelGroup& HiddenPanel(Node& parent, std::string name) {
    Node& node = SceneKit::Child(parent, std::move(name), {}, {100, 100});
    auto* panel = node.AddBehaviour<platform::PanelGroup>(0.0f);
    node.SetActive(false);
    return *panel;
}

platform::Node* FindTarget(const TutorialTargets& targets, const std::string& name) {
    auto found = targets.find(name);
    return found != targets.end() && found->second ? found->second() : nullptr;
}

// What a target raises when it is tapped: a button's click, or the start window's.
platform::Event<>* TappedEventOf(Node& target) {
    if (auto* button = target.GetBehaviour<platform::Button>()) return &button->Clicked();
    if (auto* window = target.GetBehaviour<battle::StartWindow>()) return &window->Clicked;
    return nullptr;
}

// The hint of one step (or extra step) as this scene shows it: the sentence in its box, the
// confirm button, the hand. `step` is the main step the confirm button completes, if any.
void BuildHint(platform::PanelGroup& panel, const TutorialHintContent& hint, const TutorialPlacement& place,
               const TutorialTargets& targets, std::optional<int> step) {
    Node& node = panel.GetNode();
    const bool confirm = !hint.confirm.empty() && step;
    // The box keeps to the screen edge it is placed from, as the deck and the bars do.
    Node& boxNode = SceneKit::Child(node, "Place", {place.box.x, place.box.y, 0});
    if (place.edge) boxNode.AddBehaviour<platform::ScreenEdgeAnchor>(*place.edge);
    const Vec3 box{};
    const platform::Vec2 size = confirm ? hints::BoxWithConfirmSize : hints::BoxSize;
    const platform::Vec2 edge{size.x + 2 * hints::BoxEdge, size.y + 2 * hints::BoxEdge};
    SceneKit::Panel(boxNode, "BoxEdge", box, edge, hints::BoxEdgeColor, hints::BoxRadius + hints::BoxEdge);
    SceneKit::Panel(boxNode, "Box", box, size, hints::BoxColor, hints::BoxRadius);
    auto& text = SceneKit::Label(boxNode, "Text", hint.text, box + (confirm ? hints::TextWithConfirmOffset : Vec3{}),
                                 hints::TextSize, hints::TextFontSize, layout::TextColor);
    text.SetWrap(true);

    auto* pointing = node.AddBehaviour<tutorial::TutorialHint>();
    platform::Weak<Node> confirmButton;
    if (confirm) {
        const int number = *step;
        auto& button = SceneKit::Button(boxNode, "ConfirmButton", hint.confirm, box + hints::ConfirmOffset,
                                        hints::ConfirmSize, layout::ButtonColor, "CompleteStep",
                                        [number] { CompleteStep(number); });
        confirmButton = &button.GetNode();
    }
    if (place.target == tutorial_targets::Confirm)
        pointing->_target = [confirmButton] { return confirmButton.Get(); };
    else if (auto found = targets.find(place.target); found != targets.end())
        pointing->_target = found->second;
    pointing->_pointerOffset = {place.pointer.x, place.pointer.y, 0};

    Node& hand = SceneKit::Child(node, "Pointer", {place.box.x, place.box.y, 0}, hints::HandSize);
    auto* handGroup = hand.AddBehaviour<platform::PanelGroup>(0.0f);
    Node& face = SceneKit::Picture(hand, "Hand", HandFacing(place.pointer), {}, hints::HandSize).GetNode();
    face.AddBehaviour<shell::LoopScaler>(hints::HandPulseDelay, hints::HandPulseDuration, hints::HandPulseCoeff);
    pointing->_pointer = handGroup;
}

// The dimming frame: four bands that TutorialFrame lays around the current step's target.
platform::PanelGroup& BuildFrame(Node& root) {
    platform::PanelGroup& frame = HiddenPanel(root, "Frame");
    auto* bands = frame.GetNode().AddBehaviour<tutorial::TutorialFrame>();
    for (const char* name : {"Above", "Below", "Left", "Right"}) {
        auto& band = SceneKit::Panel(frame.GetNode(), name, {}, {0, 0}, hints::BandColor, 0);
        bands->_bands.emplace_back(&band.GetNode());
    }
    return frame;
}

// A rounded square with a gold edge and an icon; the icon is the picture that shows the state. With
// a caption, a smaller icon sits above the word that says what the button does.
platform::Button& RoundButton(Node& parent, std::string name, const char* picture, const char* caption,
                              std::string operation, std::function<void()> action) {
    namespace s = settings_layout;
    const platform::Vec2 outer{s::ButtonSize.x + 2 * s::Edge, s::ButtonSize.y + 2 * s::Edge};
    platform::Image& edge =
        SceneKit::Panel(parent, std::move(name), {}, outer, s::EdgeColor, s::ButtonRadius + s::Edge);
    edge.SetRaycastTarget(true);
    Node& node = edge.GetNode();
    SceneKit::Panel(node, "Face", {}, s::ButtonSize, s::FaceColor, s::ButtonRadius);
    const float iconSize = caption ? s::IconSize : s::MenuIconSize;
    platform::Image& icon =
        SceneKit::Picture(node, "Icon", picture, caption ? s::IconOffset : Vec3{}, {iconSize, iconSize});
    if (caption) {
        auto& label = SceneKit::Label(node, "Caption", caption, s::CaptionOffset, s::CaptionSize, s::CaptionFontSize,
                                      layout::TextColor);
        label.SetShrinkToFit(true);
    }
    auto* button = node.AddBehaviour<platform::Button>();
    button->SetOnClick(std::move(operation), std::move(action));
    button->SetTargetGraphic(&icon);
    return *button;
}

// A settings switch: a round button whose face and word show its state (shell::SwitchLook),
// built in its "on" look.
platform::Button& SwitchButton(Node& parent, std::string name, const char* picture, const char* onCaption,
                               const char* offCaption, std::string operation, std::function<void()> action) {
    namespace s = settings_layout;
    platform::Button& button = RoundButton(parent, std::move(name), picture, onCaption, std::move(operation),
                                           std::move(action));
    Node& node = button.GetNode();
    auto* look = node.AddBehaviour<shell::SwitchLook>();
    if (Node* face = node.FindChild("Face")) look->_face = face->GetBehaviour<platform::Image>();
    look->_icon = button.TargetGraphic();
    if (Node* caption = node.FindChild("Caption")) look->_caption = caption->GetBehaviour<platform::Text>();
    look->_onFaceColor = s::SwitchOnFaceColor;
    look->_offFaceColor = s::SwitchOffFaceColor;
    look->_onWordColor = s::SwitchOnWordColor;
    look->_offWordColor = s::SwitchOffWordColor;
    look->_onWord = onCaption;
    look->_offWord = offCaption;
    look->Show(true);
    return button;
}

}  // namespace

void ScenePieces::AddCameraFit(platform::Scene& scene) {
    scene.CreateRoot("Camera")->AddBehaviour<shell::CameraOrtoFix>();
}

void ScenePieces::AddSettingsMenu(platform::Scene& scene, const SceneContent& content) {
    namespace s = settings_layout;
    using shell::SettingsMenu;
    Node& root = *scene.CreateRoot("Settings");
    root.SetLayer(platform::DrawLayer::Overlay);
    root.SetSortingOrder(s::SortingOrder);
    root.SetLocalPosition(s::MenuPosition);
    root.SetSize(s::ButtonSize);
    root.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Top);
    auto* menu = root.AddBehaviour<SettingsMenu>();
    root.AddBehaviour<shell::SettingsInfo>();
    menu->_policyAddress = content.privacy.settingsMenuPolicyAddress;
    menu->_enabledSoundSprite = s::SoundOn;
    menu->_disabledSoundSprite = s::SoundOff;
    menu->_enabledMusicSprite = s::MusicOn;
    menu->_disabledMusicSprite = s::MusicOff;
    menu->_enabledVibroSprite = s::VibroOn;
    menu->_disabledVibroSprite = s::VibroOff;

    Node& points = SceneKit::Child(root, "Points");
    for (const platform::Vec3& place : s::Points) menu->_pointsForButtons.emplace_back(&SceneKit::Child(points, "Point", place));

    platform::Weak<SettingsMenu> weak(menu);
    auto run = [weak](void (SettingsMenu::*operation)()) {
        return [weak, operation] {
            if (SettingsMenu* m = weak.Get()) (m->*operation)();
        };
    };
    menu->_soundButton = &SwitchButton(root, "SoundButton", s::SoundOn, s::SoundOnCaption, s::SoundOffCaption,
                                       "SwitchSound", run(&SettingsMenu::SwitchSound));
    menu->_musicButton = &SwitchButton(root, "MusicButton", s::MusicOn, s::MusicOnCaption, s::MusicOffCaption,
                                       "SwitchMusic", run(&SettingsMenu::SwitchMusic));
    menu->_vibroButton = &SwitchButton(root, "VibroButton", s::VibroOn, s::VibroOnCaption, s::VibroOffCaption,
                                       "SwitchVibro", run(&SettingsMenu::SwitchVibro));
    menu->_ppButton = &RoundButton(root, "PolicyButton", s::PolicyPicture, s::PolicyCaption, "ShowPolicy",
                                   run(&SettingsMenu::ShowPolicy));
    // The consent form again, beside the policy: the player may change the answer given at start.
    menu->_consentTestDeviceId = content.privacy.testDeviceHashedId;
    menu->_consentPoint = &SceneKit::Child(points, "ConsentPoint", s::ConsentPoint);
    menu->_consentButton = &RoundButton(root, "ConsentButton", s::ConsentPicture, s::ConsentCaption, "AskConsent",
                                        run(&SettingsMenu::AskConsent));
    menu->_restartButton = &RoundButton(root, "RestartButton", s::RestartPicture, s::RestartCaption, "RestartLevel",
                                        run(&SettingsMenu::RestartLevel));
    // The strip behind the open row reaches from the restart button, the farthest out, to the
    // menu's own place, under every button; folded, it shrinks under the menu button.
    Node& strip =
        SceneKit::Panel(root, "Strip", {}, {2 * s::StripMargin, s::StripHeight}, s::StripColor, s::StripHeight / 2)
            .GetNode();
    strip.SetSortingOrder(s::StripSortingOrder);
    strip.AddBehaviour<platform::SpanBetween>(&menu->_restartButton->GetNode(), &points, s::StripMargin);
    CopyButtonsBuilder::AddCopyButtons(root, *menu);
    CopyButtonsBuilder::AddNotice(scene);
    // Last, so that it is drawn over the folded row and takes its taps.
    RoundButton(root, "MenuButton", s::MenuPicture, nullptr, "SwitchSettingsMenu",
                run(&SettingsMenu::SwitchSettingsMenu));
}

void ScenePieces::HideCoinsCounter() {
    if (feedback::CoinsCounter* counter = feedback::CoinsCounter::Instance()) counter->GetNode().SetLocalScale(0);
}

void ScenePieces::AddCoinsCounter(platform::Scene& scene) {
    if (feedback::CoinsCounter* counter = feedback::CoinsCounter::Instance()) {
        counter->GetNode().SetLocalScale(1);
        return;
    }
    Node& root = *scene.CreateRoot("Coins");
    root.SetLocalPosition(layout::CoinsCounterPosition);
    root.SetSize({100, 100});
    root.SetLayer(platform::DrawLayer::Overlay);
    root.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Top);
    auto* counter = root.AddBehaviour<feedback::CoinsCounter>();
    SceneKit::Picture(root, "Icon", Emoji("🪙"), layout::CounterIconOffset, layout::CounterIconSize);
    auto& count = SceneKit::Label(root, "CountText", "", layout::CounterTextOffset, layout::CounterTextSize,
                                  layout::CounterFontSize, layout::TitleColor);
    count.SetAlignment(platform::TextAlignment::Left);
    counter->_countText = &count;
    for (int i = 0; i < layout::CoinImagesCount; ++i) {
        auto& coin =
            SceneKit::Picture(root, "FlyingCoin", Emoji("🪙"), layout::CounterIconOffset, layout::FlyingImageSize);
        coin.GetNode().SetLocalScale(0);
        counter->_coinsImages.emplace_back(&coin.GetNode());
    }
}

}  // namespace scenes

namespace scenes {

void ScenePieces::AddTutorial(platform::Scene& scene, const TutorialContent& content, const TutorialTargets& targets) {
    if (content.steps.empty()) return;  // a content set without hints: the scene has no tutorial
    const std::string sceneName = scene.Name();
    Node& root = SceneKit::Root(scene, "Tutorial");
    // First in scene order, so that the tutorial is registered before the scene's other objects
    // start (the inventory restores its deck, and reports step 4, as it is enabled); its sorting
    // order draws it above them all the same.
    scene.MoveRootToFront(&root);
    root.SetSortingOrder(hints::SortingOrder);
    auto* tutorial = root.AddBehaviour<Tutorial>();
    tutorial->_currentStepNumber = content.startStep;
    tutorial->_frames.emplace_back(&BuildFrame(root));

    for (std::size_t i = 0; i < content.steps.size(); ++i) {
        const int number = static_cast<int>(i);
        platform::PanelGroup& panel = HiddenPanel(root, "Step" + std::to_string(i));
        tutorial->_steps.emplace_back(&panel);
        // The buttons that complete the step when tapped, besides doing what they do; a scene
        // may complete a step it does not show.
        for (const std::string& name : content.steps[i].CompletedBy(sceneName))
            if (Node* target = FindTarget(targets, name))
                if (platform::Event<>* tapped = TappedEventOf(*target))
                    tapped->Subscribe(tutorial, [number] { CompleteStep(number); });
        const TutorialPlacement* place = content.steps[i].In(sceneName);
        if (!place) continue;  // an empty panel: the step is shown elsewhere, or nowhere
        tutorial->_stepsInScene.push_back(number);
        if (place->delay > 0) {
            tutorial->_stepDelays.resize(content.steps.size(), 0);
            tutorial->_stepDelays[i] = place->delay;
        }
        BuildHint(panel, content.steps[i], *place, targets, number);
    }
    for (std::size_t i = 0; i < content.dopSteps.size(); ++i) {
        platform::PanelGroup& panel = HiddenPanel(root, "DopStep" + std::to_string(i));
        tutorial->_dopSteps.emplace_back(&panel);
        if (const TutorialPlacement* place = content.dopSteps[i].In(sceneName))
            BuildHint(panel, content.dopSteps[i], *place, targets, std::nullopt);
    }
}

}  // namespace scenes
