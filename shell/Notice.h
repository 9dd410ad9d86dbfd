#pragma once
// A short message to the player on the overlay, under the top bar: what became of a copy of their
// progress (saved where, loaded, or refused and why). One notice lives for the whole run, across
// scene changes (the first one made; it marks its object to survive), so a message given just
// before a scene change is read in the next scene. It shows for `_showSeconds` of real time, or
// until tapped (the operation "CloseNotice"); a new message replaces the one showing.
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Weak.h"

namespace platform {
class Image;
class Members;
class Text;
}  // namespace platform

namespace shell {

class Notice : public platform::Behaviour {
    DECK_BEHAVIOUR(Notice, platform::Behaviour)
public:
    static Notice* Instance();

    void OnCreated() override;
    void DescribeMembers(platform::Members& members) const override;

    // Shows `text`; a problem is edged in red, news in gold.
    void Show(std::string text, bool problem);
    void CloseNotice();
    bool IsShowing() const { return _isShowing; }

    // Set in the scene.
    platform::Weak<platform::Text> _text;
    platform::Weak<platform::Image> _edge;
    platform::Color _newsColor{1, 1, 1, 1};
    platform::Color _problemColor{1, 0, 0, 1};
    double _showSeconds = 5;

private:
    bool _isShowing = false;
    int _shown = 0;  // messages shown so far: a timer ends only the message it was started for
};

}  // namespace shell
