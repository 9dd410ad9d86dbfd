/*
 * Drives one shared label by tweens: a show call moves it under the target node at zero scale, and
 * the end of a delayed pop starts both the rise and the shrink. The label's parent doubles as the
 * record of where the caption is, which the put-away call checks before touching it.
 */
#include "feedback/SkillsShower.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/SingleInstance.h"
#include "platform/TweenManager.h"
#include "platform/ui/Text.h"

namespace feedback {

using platform::Node;

namespace {

constexpr float RiseHeight = 200;
constexpr double RiseTime = 1.5;

}  // namespace

SkillsShower* SkillsShower::Instance() { return platform::SingleInstance<SkillsShower>::Get(); }

void SkillsShower::OnCreated() { platform::SingleInstance<SkillsShower>::RegisterFirstWins(this); }

void SkillsShower::ShowDamageHP(const std::string& name, Node& skillTransform, float delay) {
    auto* text = _nameText.Get();
    if (!text) return;
    text->SetText(name);
    Node& label = text->GetNode();
    label.SetParent(&skillTransform);
    label.SetLocalScale(0);
    label.SetLocalPosition({0, 0, 0});

    platform::Engine* engine = &GetEngine();
    platform::Weak<Node> weakLabel(&label);
    engine->Tweens().Scale(label, 1, 0.1).SetDelay(delay).OnComplete([engine, weakLabel] {
        Node* shown = weakLabel.Get();
        if (!shown) return;
        engine->Tweens().LocalMoveY(*shown, RiseHeight, RiseTime).From(0.0f);
        // Waits 1 s and shrinks for 0.5 s, so it ends together with the 1.5 s rise.
        engine->Tweens().Scale(*shown, 0, 0.5).SetDelay(1);
    });
}

void SkillsShower::PutAwayFrom(const Node& node) {
    auto* text = _nameText.Get();
    if (!text || text->GetNode().Parent() != &node) return;
    // Killed first, or a running scale tween would write over the zero set below.
    GetEngine().Tweens().Kill(text->GetNode());
    text->GetNode().SetLocalScale(0);
}

DECK_MEMBERS(SkillsShower, DECK_SCENE_FIELD(_nameText))

}  // namespace feedback
