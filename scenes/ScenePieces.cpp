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
#include "platform/ui/Text.h"
#include "scenes/CopyButtonsBuilder.h"
#include "scenes/SceneContent.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsButton.h"
#include "scenes/SettingsLayout.h"
#include "scenes/TutorialLayout.h"
#include "scenes/battle/BattleLayout.h"
#include "shell/CameraOrtoFix.h"
#include "shell/LoopScaler.h"
#include "shell/MenuFold.h"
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

// The menu button: a rounded square with a gold edge and the gear alone on it.
platform::Button& MenuButton(Node& parent, std::function<void()> action) {
    namespace s = settings_layout;
    const platform::Vec2 outer{s::MenuButtonSize.x + 2 * s::Edge, s::MenuButtonSize.y + 2 * s::Edge};
    platform::Image& edge =
        SceneKit::Panel(parent, "MenuButton", {}, outer, s::EdgeColor, s::ButtonRadius + s::Edge);
    edge.SetRaycastTarget(true);
    Node& node = edge.GetNode();
    SceneKit::Panel(node, "Face", {}, s::MenuButtonSize, s::FaceColor, s::ButtonRadius);
    platform::Image& icon = SceneKit::Picture(node, "Icon", s::MenuPicture, {}, {s::MenuIconSize, s::MenuIconSize});
    auto* button = node.AddBehaviour<platform::Button>();
    button->SetOnClick("SwitchSettingsMenu", std::move(action));
    button->SetTargetGraphic(&icon);
    return *button;
}

// A button of the settings panel, squeezed at the menu button until the menu opens.
platform::Button& MenuPanelButton(Node& parent, shell::SettingsMenu& menu, std::string name, const char* picture,
                                  const char* caption, std::string operation, std::function<void()> action) {
    platform::Button& button = SettingsButton(parent, std::move(name), {}, picture, caption, std::move(operation),
                                              std::move(action));
    button.GetNode().AddBehaviour<shell::MenuFold>(&menu);
    return button;
}

// A settings switch: a panel button whose picture, face and word show its state
// (shell::SwitchLook), built in its "on" look.
platform::Button& SwitchButton(Node& parent, shell::SettingsMenu& menu, std::string name, const char* picture,
                               const char* onCaption, const char* offCaption, std::string operation,
                               std::function<void()> action) {
    namespace s = settings_layout;
    platform::Button& button =
        MenuPanelButton(parent, menu, std::move(name), picture, onCaption, std::move(operation), std::move(action));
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
    root.SetSize(s::MenuButtonSize);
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

    // The dim around the open panel fades in with it (platform::FadingBackdrop undoes the fold's
    // scale); a tap on it folds the menu away, as a phone's menus close when the player taps beside
    // them. Folded, it is squeezed to nothing and takes no tap.
    Node& dim = SceneKit::Child(root, "Dim");
    dim.AddBehaviour<shell::MenuFold>(menu);
    platform::Image& shade = SceneKit::Backdrop(dim, s::DimAlpha, s::DimSize);
    shade.GetNode().SetSortingOrder(s::DimSortingOrder);
    platform::Weak<SettingsMenu> dimMenu(menu);
    shade.GetNode().AddBehaviour<platform::Button>()->SetOnClick("CloseSettingsMenu", [dimMenu] {
        if (SettingsMenu* m = dimMenu.Get()) m->CloseSettingsMenu();
    });

    // The panel behind the buttons grows out of the menu button with them; open, it takes the
    // taps of what it lies on. First, so that it is drawn under them.
    Node& panel = SceneKit::Child(root, "Panel");
    panel.AddBehaviour<shell::MenuFold>(menu);
    const platform::Vec2 outer{s::PanelSize.x + 2 * s::Edge, s::PanelSize.y + 2 * s::Edge};
    platform::Image& panelEdge =
        SceneKit::Panel(panel, "Edge", s::PanelPosition, outer, s::PanelEdgeColor, s::PanelRadius + s::Edge);
    panelEdge.SetRaycastTarget(true);
    panelEdge.GetNode().SetSortingOrder(s::PanelSortingOrder);
    SceneKit::Panel(panelEdge.GetNode(), "Face", {}, s::PanelSize, s::PanelColor, s::PanelRadius);

    Node& points = SceneKit::Child(root, "Points");
    for (const platform::Vec3& place : s::Points) menu->_pointsForButtons.emplace_back(&SceneKit::Child(points, "Point", place));

    platform::Weak<SettingsMenu> weak(menu);
    auto run = [weak](void (SettingsMenu::*operation)()) {
        return [weak, operation] {
            if (SettingsMenu* m = weak.Get()) (m->*operation)();
        };
    };
    menu->_soundButton = &SwitchButton(root, *menu, "SoundButton", s::SoundOn, s::SoundOnCaption, s::SoundOffCaption,
                                       "SwitchSound", run(&SettingsMenu::SwitchSound));
    menu->_musicButton = &SwitchButton(root, *menu, "MusicButton", s::MusicOn, s::MusicOnCaption, s::MusicOffCaption,
                                       "SwitchMusic", run(&SettingsMenu::SwitchMusic));
    menu->_vibroButton = &SwitchButton(root, *menu, "VibroButton", s::VibroOn, s::VibroOnCaption, s::VibroOffCaption,
                                       "SwitchVibro", run(&SettingsMenu::SwitchVibro));
    menu->_ppButton = &MenuPanelButton(root, *menu, "PolicyButton", s::PolicyPicture, s::PolicyCaption, "ShowPolicy",
                                       run(&SettingsMenu::ShowPolicy));
    // The consent form again, beside the policy: the player may change the answer given at start.
    menu->_consentTestDeviceId = content.privacy.testDeviceHashedId;
    menu->_consentPoint = &SceneKit::Child(points, "ConsentPoint", s::ConsentPoint);
    menu->_consentButton = &MenuPanelButton(root, *menu, "ConsentButton", s::ConsentPicture, s::ConsentCaption,
                                            "AskConsent", run(&SettingsMenu::AskConsent));
    menu->_restartButton = &MenuPanelButton(root, *menu, "RestartButton", s::RestartPicture, s::RestartCaption,
                                            "RestartLevel", run(&SettingsMenu::RestartLevel));
    CopyButtonsBuilder::AddCopyButtons(scene, root, *menu);
    CopyButtonsBuilder::AddNotice(scene);
    // Last, so that it is drawn over the folded buttons and takes the taps at its place.
    MenuButton(root, run(&SettingsMenu::SwitchSettingsMenu));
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
