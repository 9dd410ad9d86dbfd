/*
 * Turns the pages of the slot grid by changing _currentPageNumber and tweening the slots' scales.
 * Both turn methods keep the page in range, then refresh the buttons, then animate. The first
 * frame only refreshes the buttons and leaves the slots as the scene has them.
 */
#include "inventory/InventoryScroll.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/TweenManager.h"
#include "platform/ui/Button.h"
#include "shell/PlayEffect.h"

namespace inventory {

namespace {

void SetInteractable(const platform::Weak<platform::Button>& button, bool interactable) {
    if (platform::Button* b = button.Get()) b->SetInteractable(interactable);
}

void PlayClick() {
    shell::PlayEffect("Click");
}

}  // namespace

void InventoryScroll::OnFirstFrame() { UpdateButtons(); }

void InventoryScroll::UpdateButtons() {
    // Nine slots make three pages: page 0 turns previous off, page 2 turns next off. With no slots
    // the last page is -1, so next is off on page 0 too.
    SetInteractable(_prevButton, _currentPageNumber > 0);
    SetInteractable(_nextButton, _currentPageNumber < PageCount() - 1);
}

void InventoryScroll::ShowNextPage() {
    const int lastPage = PageCount() - 1;
    if (_currentPageNumber < lastPage) ++_currentPageNumber;
    UpdateButtons();
    ShowCurrentPage();
    PlayClick();
}

void InventoryScroll::ShowPreviousPage() {
    if (_currentPageNumber > 0) --_currentPageNumber;
    UpdateButtons();
    ShowCurrentPage();
    PlayClick();
}

void InventoryScroll::ShowCurrentPage() {
    auto& tweens = GetEngine().Tweens();
    const int first = _currentPageNumber * SlotsPerPage;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        platform::Node* slot = _slots[i].Get();
        if (!slot) continue;
        // A page turned again before the last turn ended starts from where the slots are.
        tweens.Kill(*slot);
        tweens.Scale(*slot, 0.0f, 0.2);
        const int index = static_cast<int>(i);
        // The delay lets the shrink finish first. On page 1 first is 3, so slots 3 to 5 grow back,
        // from 0.2 s to 0.5 s.
        if (index >= first && index < first + SlotsPerPage) tweens.Scale(*slot, ShownScale, 0.3).SetDelay(0.2);
    }
}

DECK_MEMBERS(InventoryScroll,
    DECK_SCENE_FIELD(_slots),
    DECK_SCENE_FIELD(_prevButton),
    DECK_SCENE_FIELD(_nextButton),
    DECK_FIELD(_currentPageNumber))

}  // namespace inventory
