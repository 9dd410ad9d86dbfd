/*
 * Assembles a small node tree from simple behaviours, so that commands have known names, values
 * and log lines to work on. BuildAutomationTestScene creates the nodes and stores weak references
 * to the parts in the board's public fields; after that the behaviours act from engine callbacks:
 * creation, first frame, each frame and taps. A click on the play button reaches the board through
 * a weak reference and changes score, label and slider together. Results show in the log and in
 * the DECK_MEMBERS lists, so renaming a node, reordering children or rewording a message changes
 * what a script sees.
 */
#include "app/TestScene.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Input.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SingleInstance.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

using namespace platform;

// The clip carries only a name; no sound data is filled in here.
std::shared_ptr<const AudioClip> Clip(std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    return clip;
}

// Keeps the first instance, survives scene loads and starts the music once.
class TestServices : public Behaviour {
    DECK_BEHAVIOUR(TestServices, Behaviour)
public:
    void OnCreated() override {
        // Building the scene again creates another Services node while the first one lives on. The
        // newcomer destroys its own node and has to return here, or it would go on to be marked
        // persistent too.
        if (!SingleInstance<TestServices>::RegisterFirstWins(this)) {
            GetEngine().Destroy(&GetNode());
            return;
        }
        GetEngine().MarkPersistent(GetNode());
    }
    void OnFirstFrame() override {
        _source = GetEngine().Audio().CreateSource();
        GetEngine().Audio().Play(_source, Clip("Theme"), 0.5f, 1, 0, true);
        Log::Info("Music started");
    }
    void DescribeMembers(Members& members) const override;

private:
    // Stays 0 until the first frame, when the audio output hands out the source.
    int _source = 0;
};

DECK_MEMBERS(TestServices, DECK_FIELD(_source))

// A card of the field: a tap on it (or its label) logs which card was hit by what.
class TestCard : public Behaviour {
    DECK_BEHAVIOUR(TestCard, Behaviour)
public:
    explicit TestCard(int health) : _health(health) {}

    bool HandlesTaps() const override { return true; }
    // The node hit can be the card itself or its Label child, since both catch taps, so the log
    // line gives both paths. It is written before Hit() and therefore precedes anything the
    // subclass does.
    void OnTap(Node& hit) override {
        Log::Info(fmt::format("{} tapped {} (hit {})", TypeName(), GetNode().Path(), hit.Path()));
        Hit();
    }
    void DescribeMembers(Members& members) const override;

protected:
    virtual void Hit() {}
    int _health;
};

// _isAlive has no field behind it: it is computed from _health when the members are described, so
// an enemy at 12 shows true and one tapped down to 0 shows false.
DECK_MEMBERS(TestCard,
    DECK_FIELD(_health),
    DECK_SHOWN(_isAlive, self._health > 0))

class TestPlayerCard : public TestCard {
    DECK_BEHAVIOUR(TestPlayerCard, TestCard)
public:
    TestPlayerCard(int health, int damage) : TestCard(health), _damage(damage) {}
    void DescribeMembers(Members& members) const override;

private:
    int _damage;
};

DECK_MEMBERS(TestPlayerCard, DECK_FIELD(_damage))

// An enemy loses one health per tap and the phone shakes.
class TestEnemyCard : public TestCard {
    DECK_BEHAVIOUR(TestEnemyCard, TestCard)
public:
    using TestCard::TestCard;

protected:
    void Hit() override {
        // Health stops at 0. The first enemy starts at 12, so the thirteenth tap leaves it at 0
        // but is still logged and still vibrates.
        if (_health > 0) --_health;
        GetEngine().GetHaptics().Vibrate(0.5f, 0.25f, 0.1f);
    }
};

// The board: one member of every kind the runner prints, a delayed log line and the button's sound.
class TestBoard : public Behaviour {
    DECK_BEHAVIOUR(TestBoard, Behaviour)
public:
    // These references are filled in by BuildAutomationTestScene after the behaviour has been
    // added, so they are still empty in OnCreated. They do not keep their targets alive; test the
    // result of Get() before use.
    Weak<Text> _scoreText;
    Weak<Image> _portrait;
    Weak<Slider> _progress;
    Weak<PanelGroup> _panel;
    Weak<Button> _playButton;
    Weak<Node> _field;
    Weak<TestEnemyCard> _firstEnemy;

    void OnCreated() override {
        // The callback captures nothing, so it does not depend on the board's state.
        Invoke(1.3, [] { Log::Info("Board: 1.3 s have passed"); });
    }
    // The score is raised before the label is written, so both the label and the log show the new
    // total. The first click takes the score from 0 to 10, the label to "Score 10" and the slider
    // from 2.5 to 3.5.
    void PlayChime() {
        float pitch = Random::Range(0.9f, 1.1f);
        GetEngine().Audio().PlayOneShot(GetEngine().Audio().CreateSource(), Clip("Chime"), 0.8f, pitch);
        _score += 10;
        if (Text* text = _scoreText.Get()) text->SetText(fmt::format("Score {0}", _score));
        if (Slider* slider = _progress.Get()) slider->SetValue(slider->Value() + 1);
        Log::Info(fmt::format("Chime played, score {0}", _score));
    }
    void OpenWebsite() { GetEngine().Links().Open("https://example.com/deck-heroes"); }

    void DescribeMembers(Members& members) const override;

private:
    int _score = 0;
    // 0.9 has no exact float form (the nearest is about 0.89999998), so the printed value depends
    // on rounding.
    float _speed = 0.9f;
    bool _isRunning = true;
    // The inner quotes have to be escaped when the title is printed as JSON.
    std::string _title = "Board \"A\"";
    std::vector<int> _rows{3, 1, 2};
    std::vector<std::string> _names{"Knight", "Mage"};
};

// The cast in the last entry gives the empty reference the type of a node pointer; a bare nullptr
// has a type of its own and would not select the same overload.
DECK_MEMBERS(TestBoard,
    DECK_FIELD(_score),
    DECK_FIELD(_speed),
    DECK_FIELD(_isRunning),
    DECK_FIELD(_title),
    DECK_SCENE_FIELD(_scoreText),
    DECK_SCENE_FIELD(_portrait),
    DECK_SCENE_FIELD(_progress),
    DECK_SCENE_FIELD(_panel),
    DECK_SCENE_FIELD(_playButton),
    DECK_SCENE_FIELD(_field),
    DECK_SCENE_FIELD(_firstEnemy),
    DECK_FIELD(_rows),
    DECK_FIELD(_names),
    // A reference that is never set, to show how an empty one prints.
    DECK_SHOWN(_missing, static_cast<const Node*>(nullptr)))

// Logs the pointer and the keys that went down in each frame, with the frame's number. Key V
// vibrates, key O opens a web address.
class TestInputProbe : public Behaviour {
    DECK_BEHAVIOUR(TestInputProbe, Behaviour)
public:
    void OnFrame() override {
        Input& input = GetEngine().GetInput();
        long frame = GetEngine().GetTime().FrameCount();
        if (input.PointerPressedThisFrame()) Log::Info(fmt::format("Pointer went down in frame {0}", frame));
        // Keys that go down in the same frame are logged in list order, not in the order they were
        // pressed. V and O are in the list too, so their log line comes before their effect.
        for (const Key& key : AllKeys())
            if (input.KeyPressedThisFrame(key)) Log::Info(fmt::format("Key {0} went down in frame {1}", key, frame));
        if (input.KeyPressedThisFrame("V")) GetEngine().GetHaptics().Vibrate(1, 0.5f, 0.25f);
        if (input.KeyPressedThisFrame("O")) GetEngine().Links().Open("https://example.com/help");
    }

private:
    // Built on the first call and shared afterwards: 26 letters, 10 digits, Space and Escape, 38
    // keys in all. Other keys are not logged.
    static const std::vector<Key>& AllKeys() {
        static const std::vector<Key> keys = [] {
            std::vector<Key> all;
            // The arguments (1, c) make a name of one character, such as "A".
            for (char c = 'A'; c <= 'Z'; ++c) all.emplace_back(1, c);
            for (char c = '0'; c <= '9'; ++c) all.emplace_back(1, c);
            all.emplace_back("Space");
            all.emplace_back("Escape");
            return all;
        }();
        return keys;
    }
};

// A tutorial hint that has not been shown: found only with all:.
class TestHint : public Behaviour {
    DECK_BEHAVIOUR(TestHint, Behaviour)
public:
    void DescribeMembers(Members& members) const override;

private:
    int _currentStepNumber = 2;
};

DECK_MEMBERS(TestHint, DECK_FIELD(_currentStepNumber))

Node* Place(Node* node, Vec3 position, Vec2 size, bool catchesTaps = false) {
    node->SetLocalPosition(position);
    node->SetSize(size);
    node->SetCatchesTaps(catchesTaps);
    return node;
}

// Every card node is named "Card", so creation order is what tells them apart: the second call
// makes Card[1]. The extra arguments go to T's constructor, and the label shows T's type name.
template <typename T, typename... A>
T* AddCard(Node* field, float x, A... args) {
    Node* card = Place(field->CreateChild("Card"), {x, 0}, {250, 350}, true);
    T* behaviour = card->AddBehaviour<T>(args...);
    card->AddBehaviour<Image>("emoji:🃏", Color{0.9f, 0.85f, 0.7f, 1});
    Node* label = Place(card->CreateChild("Label"), {0, -140}, {230, 60}, true);
    label->AddBehaviour<Text>(std::string(T::StaticTypeName), 36.0f);
    return behaviour;
}

}  // namespace

void BuildAutomationTestScene(Scene& scene) {
    Node* services = scene.CreateRoot("Services");
    services->AddBehaviour<TestServices>();

    Node* board = scene.CreateRoot("Board");
    TestBoard* boardLogic = board->AddBehaviour<TestBoard>();
    // The click handlers hold this weak reference instead of the raw pointer, so a click after the
    // board is gone does nothing.
    Weak<TestBoard> weakBoard(boardLogic);

    Node* scoreText = Place(board->CreateChild("ScoreText"), {0, 800}, {600, 100});
    boardLogic->_scoreText = scoreText->AddBehaviour<Text>("Score 0", 64.0f);
    Node* portrait = Place(board->CreateChild("Portrait"), {-400, 800}, {150, 150});
    Image* portraitImage = portrait->AddBehaviour<Image>("emoji:🦊", Color{1, 0.5f, 0.25f, 1});
    portraitImage->SetFillAmount(0.5f);
    boardLogic->_portrait = portraitImage;
    Node* progress = Place(board->CreateChild("Progress"), {0, 650}, {800, 40});
    boardLogic->_progress = progress->AddBehaviour<Slider>(0.0f, 10.0f, 2.5f);

    Node* panel = Place(board->CreateChild("Panel"), {0, 400}, {900, 500});
    boardLogic->_panel = panel->AddBehaviour<PanelGroup>(0.75f);
    Node* play = Place(panel->CreateChild("PlayButton"), {0, 50}, {400, 150}, true);
    play->AddBehaviour<Image>("", Color{0.2f, 0.6f, 0.3f, 1});
    Button* playButton = play->AddBehaviour<Button>();
    playButton->SetOnClick("PlayChime", [weakBoard] {
        if (TestBoard* b = weakBoard.Get()) b->PlayChime();
    });
    boardLogic->_playButton = playButton;
    // Shares its operation name and position with LinkButton and comes before it among the
    // siblings. A button:OpenWebsite selector must skip it because it is inactive, while
    // all:button:OpenWebsite meets it first; if it is clicked after all, the error line shows it.
    Node* oldLink = Place(panel->CreateChild("OldLinkButton"), {0, -150}, {400, 100}, true);
    oldLink->AddBehaviour<Button>()->SetOnClick("OpenWebsite", [] { Log::Error("The old link button was clicked"); });
    oldLink->SetActive(false);
    Node* link = Place(panel->CreateChild("LinkButton"), {0, -150}, {400, 100}, true);
    link->AddBehaviour<Button>()->SetOnClick("OpenWebsite", [weakBoard] {
        if (TestBoard* b = weakBoard.Get()) b->OpenWebsite();
    });

    Node* field = Place(scene.CreateRoot("Field"), {0, -400}, {1000, 400});
    boardLogic->_field = field;
    AddCard<TestPlayerCard>(field, -300, 30, 5);
    // This is Card[1], the first active enemy in scene order, so Type[k] selectors for
    // TestEnemyCard start counting here.
    boardLogic->_firstEnemy = AddCard<TestEnemyCard>(field, 0, 12);
    AddCard<TestEnemyCard>(field, 300, 8);
    // Lies at the same place as the first enemy but is inactive, so it adds to a count of enemies
    // only with all: (3 instead of 2).
    AddCard<TestEnemyCard>(field, 0, 99)->GetNode().SetActive(false);

    scene.CreateRoot("InputProbe")->AddBehaviour<TestInputProbe>();

    Node* tutorial = scene.CreateRoot("Tutorial");
    tutorial->AddBehaviour<TestHint>();
    Place(tutorial->CreateChild("Hint"), {0, 0}, {800, 200})->AddBehaviour<Text>("Tap a card");
    // Switching off the root hides the Hint child as well, so both need all: or a path to be
    // found.
    tutorial->SetActive(false);
}

}  // namespace app
