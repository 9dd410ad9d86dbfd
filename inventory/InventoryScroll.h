#pragma once
// Paging through the inventory grid three slots at a time. Showing a page squeezes every slot
// away (0.2 s) and grows the page's three to 0.8 after 0.2 s; the cards of the inventory are
// children of their slots and go with them, the deck's cards stay. Each paging button can be
// pressed exactly when there is a page in its direction: previous off on page 0, next off on the
// last page, both on in between (from the first frame on, and after every turn). The scene gives
// the first page.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Weak.h"

namespace platform {
class Button;
class Members;
class Node;
}  // namespace platform

namespace inventory {

class InventoryScroll : public platform::Behaviour {
    DECK_BEHAVIOUR(InventoryScroll, platform::Behaviour)
public:
    static constexpr int SlotsPerPage = 3;
    static constexpr float ShownScale = 0.8f;

    InventoryScroll() = default;

    void ShowNextPage();
    void ShowPreviousPage();
    void ShowCurrentPage();

    int PageCount() const { return static_cast<int>(_slots.size()) / SlotsPerPage; }

    void OnFirstFrame() override;
    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    std::vector<platform::Weak<platform::Node>> _slots;
    platform::Weak<platform::Button> _prevButton;
    platform::Weak<platform::Button> _nextButton;
    int _currentPageNumber = 0;

private:
    void UpdateButtons();
};

}  // namespace inventory
