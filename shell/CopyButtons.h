#pragma once
// The settings menu's copy buttons: "Save a copy" (the operation SaveCopy) keeps a copy of the
// whole progress in the player's file, "Load a copy" (LoadCopy) brings one back (shell/
// ProgressCopies.h; the file is the engine's platform::KeptFile). All play "Click".
//
// Loading asks first: a good copy, checked whole, waits while the question "Replace your
// progress?" grows over the scene; "Replace" (ReplaceProgress) replaces the progress with it and
// goes to the entry screen, "Cancel" (KeepProgress) puts the question away and drops the copy, so
// nothing changes. A bad file is refused at once and asks nothing. The pieces fold with the menu
// (shell/MenuFold.h).
#include <optional>

#include "platform/Behaviour.h"
#include "platform/Weak.h"
#include "shell/ProgressCopies.h"

namespace platform {
class Members;
class Node;
}  // namespace platform

namespace shell {

class SettingsMenu;

class CopyButtons : public platform::Behaviour {
    DECK_BEHAVIOUR(CopyButtons, platform::Behaviour)
public:
    void DescribeMembers(platform::Members& members) const override;

    void SaveCopy();
    void LoadCopy();
    void ReplaceProgress();
    void KeepProgress();
    bool QuestionShown() const { return _waiting.has_value(); }

    // Set in the scene: the question, waiting at zero scale.
    platform::Weak<platform::Node> _question;
    static constexpr double QuestionPopTime = 0.2;

private:
    void Ask(ProgressCopies::Picked picked);
    void PutQuestionAway();

    std::optional<ProgressCopies::Picked> _waiting;  // the copy the question is about
};

}  // namespace shell
