#include "scenes/battle/GameSceneBuilder.h"

#include "battle/CardsSequenceMover.h"
#include "battle/FinishAction.h"
#include "battle/GameDeck.h"
#include "battle/LevelLoader.h"
#include "battle/MoneyCard.h"
#include "battle/PlayerCard.h"
#include "battle/StartAction.h"
#include "battle/StartWindow.h"
#include "content/TutorialTargets.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Weak.h"
#include "platform/ui/Text.h"
#include "results/ExpCounter.h"
#include "results/LoseWindow.h"
#include "results/UpgradeStatsPopup.h"
#include "results/WinWindow.h"
#include "scenes/SceneContent.h"
#include "scenes/SceneKit.h"
#include "scenes/ScenePieces.h"
#include "scenes/battle/BattleFeedbackBuilder.h"
#include "scenes/battle/BattleFieldBuilder.h"
#include "scenes/battle/BattleLayout.h"
#include "scenes/battle/BattleParts.h"
#include "scenes/battle/BattleWindowsBuilder.h"

using battle::FinishAction;
using battle::LevelLoader;
using battle::StartAction;

namespace scenes {

using content::GameContent;
using content::TutorialTargets;

namespace {

namespace layout = battle_layout;
using platform::Node;
using platform::Weak;

// "Game": the level's loader, the end of the level and its start, tied to the field they run.
void AddGame(platform::Scene& scene, BattleParts& parts) {
    Node& root = SceneKit::Root(scene, "Game");
    parts.loader = root.AddBehaviour<LevelLoader>();
    parts.finish = root.AddBehaviour<FinishAction>();
    parts.start = root.AddBehaviour<StartAction>();
    parts.loader->_cardsSequenceMover = parts.field;
    parts.loader->_levelNumberText = parts.levelText;
    parts.field->_finishAction = parts.finish;
    parts.deck->_finishAction = parts.finish;
}

// What the battle's hints point at: the deck's first living card, and the money card of the front
// row (both come and go during the level); and the start window, whose tap completes a step.
TutorialTargets BattleTutorialTargets(const BattleParts& parts) {
    Weak<Node> deck(&parts.deck->GetNode());
    Weak<Node> field(&parts.field->GetNode());
    Weak<Node> startWindow(&parts.start->_startWindow->GetNode());
    return {
        {"StartWindow", [startWindow]() -> Node* { return startWindow.Get(); }},
        {"DeckCard",
         [deck]() -> Node* {
             if (!deck) return nullptr;
             for (const auto& child : deck->Children())
                 if (auto* card = child->GetBehaviour<battle::PlayerCard>(); card && card->CurrentLivesCount() > 0)
                     return child.get();
             return nullptr;
         }},
        {"CoinsCard",
         [field]() -> Node* {
             Node* found = nullptr;
             if (field)
                 field->ForEachInSubtree([&found](Node& node) {
                     if (auto* money = node.GetBehaviour<battle::MoneyCard>(); !found && money && money->IsActive)
                         found = &node;
                 });
             return found;
         }},
    };
}

}  // namespace

// The roots are made in scene order, which is also the drawing order; a part reads what the parts
// before it left in `parts` (the field needs the background and the progress bar, the windows the
// loader and the deck).
void BuildGameScene(platform::Scene& scene, const SceneContent& sceneContent) {
    const GameContent& content = sceneContent.Game();
    const BattleAssets& assets = sceneContent.Assets();
    BattleParts parts;
    ScenePieces::AddCameraFit(scene);
    BattleFieldBuilder::AddBackground(scene, parts);
    BattleFieldBuilder::AddTopBar(scene, parts);
    BattleFieldBuilder::AddField(scene, content, parts);
    BattleFeedbackBuilder::AddDamageShower(scene);
    BattleFeedbackBuilder::AddCaptions(scene);
    AddGame(scene, parts);
    BattleWindowsBuilder::AddUpgradePopup(scene, parts);
    BattleWindowsBuilder::AddLoseWindow(scene, content, parts);
    BattleWindowsBuilder::AddWinWindow(scene, content, assets, parts);
    BattleWindowsBuilder::AddCollectCardPopup(scene, assets, parts);
    BattleWindowsBuilder::AddStartWindow(scene, parts);
    BattleWindowsBuilder::AddStalemateEnd(scene, parts);
    ScenePieces::AddCoinsCounter(scene);
    BattleFeedbackBuilder::AddExpCounter(scene, parts);
    ScenePieces::AddTutorial(scene, sceneContent.Tutorial(), BattleTutorialTargets(parts));
    ScenePieces::AddSettingsMenu(scene, sceneContent);
    BattleWindowsBuilder::AddLeaveQuestion(scene, parts);

    // Drawn below the win window, but it holds the window back while a choice is open.
    parts.upgradePopup->_winWindow = parts.winWindow;
    parts.finish->_finishableObjects = {Weak<Node>(&parts.winWindow->GetNode()),
                                        Weak<Node>(&parts.expCounter->GetNode()),
                                        Weak<Node>(&parts.loseWindow->GetNode())};

    // Windows stay above everything on the field (damage numbers included).
    for (const char* name : {"StalemateNotice", "UpgradePopup", "UpgradeWindow", "LoseWindow", "WinWindow", "CollectCardPopup", "StartWindow"})
        if (Node* root = scene.FindRoot(name)) root->SetSortingOrder(layout::WindowSortingOrder);
}

}  // namespace scenes
