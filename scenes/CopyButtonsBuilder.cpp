/*
 * Assembles the copy row, the question and the notice out of SceneKit pieces and wires their taps.
 * The row's component is made first; its buttons and the question's answers call it through weak
 * handles, and it gets the question's node in return. The notice is a root of its own, independent
 * of the menu, and receives its text, edge and colours by direct assignment.
 */
#include "scenes/CopyButtonsBuilder.h"

#include "scenes/battle/BattleLayout.h"
#include "scenes/CopyButtonsLayout.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsButton.h"
#include "scenes/SettingsLayout.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenEdgeAnchor.h"
#include "platform/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CopyButtons.h"
#include "shell/MenuFold.h"
#include "shell/Notice.h"
#include "shell/SettingsMenu.h"

namespace scenes {
namespace {

using platform::Node;
namespace c = copy_layout;
namespace s = settings_layout;
namespace layout = battle_layout;

// "Replace your progress?" over a dim that takes every tap, waiting at zero scale.
Node& AddQuestion(platform::Scene& scene, shell::CopyButtons& buttons) {
    Node& root = SceneKit::Hidden(*scene.CreateRoot("ReplaceQuestion"));
    root.SetLayer(platform::DrawLayer::Overlay);
    root.SetSortingOrder(c::QuestionSortingOrder);
    root.SetLocalPosition(c::QuestionPosition);
    root.SetSize(c::QuestionPanelSize);
    root.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Top);
    // The dim and the panel come before the icon, texts and buttons, since what is added later
    // lies on top.
    SceneKit::Backdrop(root, SceneKit::BackdropAlpha, c::QuestionDimSize);
    SceneKit::Window(root, "Panel", c::QuestionPanelSize);
    SceneKit::Picture(root, "Icon", c::QuestionPicture, c::QuestionIconOffset, c::QuestionIconSize);
    SceneKit::Label(root, "Question", c::QuestionText, c::QuestionTextOffset, c::QuestionTextSize,
                    c::QuestionFontSize, layout::TitleColor)
        .SetShrinkToFit(true);
    SceneKit::Label(root, "Warning", c::QuestionWarning, c::QuestionWarningOffset, c::QuestionWarningSize,
                    c::QuestionWarningFontSize, layout::TextColor)
        .SetWrap(true);
    // The question is a scene root of its own, outside the menu's tree, so its buttons can outlive
    // the component they call. A weak handle turns a tap after that into nothing.
    platform::Weak<shell::CopyButtons> weak(&buttons);
    SceneKit::Button(root, "ReplaceButton", c::ReplaceCaption, c::ReplacePosition, c::AnswerButtonSize,
                     c::ReplaceColor, "ReplaceProgress", [weak] {
                         if (auto* b = weak.Get()) b->ReplaceProgress();
                     });
    // With buttons 360 wide centred at -200 and 200, the two answers leave a gap of 40 between
    // them and end 70 short of the panel's sides.
    SceneKit::Button(root, "CancelButton", c::CancelCaption, c::CancelPosition, c::AnswerButtonSize,
                     layout::ButtonColor, "KeepProgress", [weak] {
                         if (auto* b = weak.Get()) b->KeepProgress();
                     });
    return root;
}

}  // namespace

void CopyButtonsBuilder::AddCopyButtons(platform::Scene& scene, Node& menuRoot, shell::SettingsMenu& menu) {
    using shell::CopyButtons;
    // The copy row folds with the panel: the heading and the two buttons grow out of the menu
    // button at their places relative to it.
    Node& copies = SceneKit::Child(menuRoot, "Copies");
    copies.AddBehaviour<shell::MenuFold>(&menu);
    auto* buttons = copies.AddBehaviour<CopyButtons>();
    SceneKit::Label(copies, "Heading", s::CopyHeading, s::CopyHeadingPosition, s::CopyHeadingSize,
                    s::CopyHeadingFontSize, s::CopyHeadingColor);
    platform::Weak<CopyButtons> weak(buttons);
    // Makes a tap handler from a member function of CopyButtons. Each handler carries its own copy
    // of the weak handle and of the function pointer, so it does not depend on this function's
    // locals.
    auto run = [weak](void (CopyButtons::*operation)()) {
        return [weak, operation] {
            if (CopyButtons* b = weak.Get()) (b->*operation)();
        };
    };
    SettingsButton(copies, "SaveCopyButton", s::SavePoint, c::SavePicture, c::SaveCaption, "SaveCopy",
                   run(&CopyButtons::SaveCopy));
    SettingsButton(copies, "LoadCopyButton", s::LoadPoint, c::LoadPicture, c::LoadCaption, "LoadCopy",
                   run(&CopyButtons::LoadCopy));
    buttons->_question = &AddQuestion(scene, *buttons);
}

void CopyButtonsBuilder::AddNotice(platform::Scene& scene) {
    if (shell::Notice::Instance()) return;
    Node& root = *scene.CreateRoot("Notice");
    root.SetLayer(platform::DrawLayer::Overlay);
    root.SetSortingOrder(c::NoticeSortingOrder);
    root.SetLocalPosition(c::NoticePosition);
    root.SetSize(c::NoticeSize);
    root.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Top);
    auto* notice = root.AddBehaviour<shell::Notice>();
    // The edge is a larger panel behind the face: 1010 x 180 around 1000 x 170, with radius 33
    // around 28, so a rim 5 units wide shows evenly along the sides and round the corners.
    const platform::Vec2 outer{c::NoticeSize.x + 2 * c::NoticeEdge, c::NoticeSize.y + 2 * c::NoticeEdge};
    platform::Image& edge =
        SceneKit::Panel(root, "Edge", {}, outer, c::NoticeNewsColor, c::NoticeRadius + c::NoticeEdge);
    edge.SetRaycastTarget(true);
    SceneKit::Panel(edge.GetNode(), "Face", {}, c::NoticeSize, c::NoticeFaceColor, c::NoticeRadius);
    auto& text = SceneKit::Label(edge.GetNode(), "Text", "", {}, c::NoticeTextSize, c::NoticeFontSize,
                                 layout::TextColor);
    text.SetWrap(true);
    notice->_text = &text;
    notice->_edge = &edge;
    notice->_newsColor = c::NoticeNewsColor;
    notice->_problemColor = c::NoticeProblemColor;
    platform::Weak<shell::Notice> weak(notice);
    // The button sits on the edge, the notice's outermost picture, so the rim belongs to the tap
    // area as well.
    edge.GetNode().AddBehaviour<platform::Button>()->SetOnClick("CloseNotice", [weak] {
        if (shell::Notice* n = weak.Get()) n->CloseNotice();
    });
}

}  // namespace scenes
