#pragma once
// A block of text runs in different colours with small pictures between them, wrapped to a fixed
// width. A block is built by appending at the pen, which moves right, and down a line when the
// width is used up. The block's height does not limit the text.
//
// Geometry: callers add layer() to a parent; the point where layer() stands is the block's
// top-left corner. Runs and pictures lie in rt(), whose origin is the block's bottom-left corner.

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ColorLabel {
public:
    static std::shared_ptr<ColorLabel> create(float width, float height, float fontSize);
    // A block of 24-point runs in the UI font, centred on its holder and replacing what the holder
    // showed; with no holder the block is only built.
    static std::shared_ptr<ColorLabel> centredIn(engine::Node* holder, float width, float height,
                                                 const std::vector<std::pair<std::string, engine::Color3B>>& pieces);

    // Lays the text out from the pen, wrapping at the block's width. True when it placed text on
    // a line below the first. A line break in the text starts a new line. With eol the pen goes to
    // a new line afterwards (unless it already stands at the start of one). Without `plain` the runs
    // get a black shadow 3 points lower.
    bool addString(const std::string& text, const std::string& font, engine::Color3B color, bool eol = false,
                   float lineGap = 5, std::optional<bool> plain = std::nullopt);

    // One picture at the pen (a frame: the path's file name); pictures never wrap the line.
    void addImg(const std::string& path);
    void addImgforJianZhang(const std::string& path);
    void addRenameImg(const std::string& path);
    void addStarImg(const std::string& path, float scale = 1);
    void addExitImg(const std::string& path, float scale = 1);
    void addExitImg_JZ(const std::string& path, float scale = 1);

    engine::Size mSize() const { return m_size; }
    float fontSize() const { return m_fontSize; }
    const std::shared_ptr<engine::Sprite>& layer() const { return m_layer; }
    const std::shared_ptr<engine::Node>& rt() const { return m_rt; }
    engine::Vec2 mPoint() const { return m_pen; }
    // The sum of the widths of everything added; callers centre a block by half of it.
    float width() const { return m_width; }
    // The name of a run's label that carries on the text of the label before it on the next line
    // (the block wrapped inside that text), so that a reader of the tree can tell the break from
    // a line break asked for.
    static constexpr const char* kContinuedName = "continued";
    // The labels of the text runs, in order; callers may change their texts in place.
    const std::vector<std::shared_ptr<engine::Label>>& labelList() const { return m_labels; }
    // Set once the block has wrapped a line.
    bool isNewLine() const { return m_newLine; }

    ColorLabel(float width, float height, float fontSize);

private:
    // Lays out text that holds no line break from the pen; true when it placed text below the
    // first line.
    bool addLine(const std::string& text, const std::string& font, engine::Color3B color, float lineGap,
                 std::optional<bool> plain);
    void newLine(float lineGap);

    engine::Size m_size;
    float m_fontSize;
    std::shared_ptr<engine::Sprite> m_layer;
    std::shared_ptr<engine::Node> m_rt;
    engine::Vec2 m_pen;
    float m_width = 0;
    std::vector<std::shared_ptr<engine::Label>> m_labels;
    bool m_newLine = false;
};

namespace GlobalSystem {

// A block from a text with inline runs "#RRGGBB" + text + "#": the text outside runs in white, the
// k-th run in the k-th colour of the list, all in the UI font with shadows; a line break after the
// last piece. The block's layer stands at (0, 0).
std::shared_ptr<ColorLabel> getColorText(float width, float height, float fontSize, const std::string& text,
                                         const std::vector<std::array<int, 3>>& colors);

// The colour of six hexadecimal digits "RRGGBB" (either case); nothing for any other text.
std::optional<engine::Color3B> hexColour(std::string_view rrggbb);

}  // namespace GlobalSystem
