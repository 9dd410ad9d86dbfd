#pragma once
// Paging through the inventory grid three slots at a time. Showing a page squeezes every slot
// away (0.2 s) and grows the page's three to 0.8 after 0.2 s; the cards of the inventory are
// children of their slots and go with them, the deck's cards stay. The paging buttons change only
// at the two ends: next turns off on the last page, previous on page 0. Nothing runs before the
// first tap: the scene gives the first page and the buttons' starting states.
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

    void DescribeMembers(platform::Members& members) const override;

    // Set in the scene.
    std::vector<platform::Weak<platform::Node>> _slots;
    platform::Weak<platform::Button> _prevButton;
    platform::Weak<platform::Button> _nextButton;
    int _currentPageNumber = 0;
};

}  // namespace inventory
