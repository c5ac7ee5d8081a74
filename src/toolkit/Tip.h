#pragma once
// A speech-bubble tooltip with an optional title and an arrow pointing at an anchor point, sized
// to its text. Shown at once by the constructor, removed by hide() (or when the Tip goes).

#include "engine/Node.h"

#include <memory>
#include <optional>
#include <string>

namespace LayoutLoader {
class Group;
}

namespace components {

class Tip {
public:
    static constexpr int DIR_LEFT = 1;   // arrow on the left, bubble to the right of the anchor
    static constexpr int DIR_DOWN = 2;   // arrow under the bubble, bubble above the anchor
    static constexpr int DIR_RIGHT = 3;
    static constexpr int DIR_UP = 4;
    static constexpr float margin = 50;  // added around the text size
    static constexpr float gap = 30;     // between title and content

    struct Options {
        std::optional<float> maxWidth, maxHeight;  // no limit by default
        std::string title;
        std::optional<float> width, height;
    };

    // parent defaults to the running scene.
    Tip(const std::string& text, int dir = DIR_LEFT, float x = 0, float y = 0, engine::Node* parent = nullptr,
        const Options& opts = {});
    ~Tip();
    Tip(const Tip&) = delete;
    Tip& operator=(const Tip&) = delete;

    void hide();
    // The tip's layout while shown, else null.
    LayoutLoader::Group* panel() const { return panel_.get(); }

private:
    std::shared_ptr<LayoutLoader::Group> panel_;
};

}  // namespace components
