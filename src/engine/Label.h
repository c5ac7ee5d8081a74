#pragma once
// Text nodes. Label: TTF text measured with the real font (also headless), in a free or fixed
// box; BitmapLabel: text from the glyph images of a bitmap font (".fnt", text format), used for
// digits.

#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

class Label : public Node {
public:
    struct Line {
        std::string text;
        Vec2 offset;  // bottom-left corner of the line in the label's space
        float width = 0;
    };

    Label();  // anchor at the centre
    // An empty font file means the default font. A box of width 0 does not wrap; a box with a
    // width wraps at it; a box with a height too is fixed and centres the text vertically.
    static std::shared_ptr<Label> create(const std::string& text, const std::string& fontFile, float fontSize,
                                         Size box = {}, TextAlign align = TextAlign::Left,
                                         VerticalAlign valign = VerticalAlign::Center);
    NodeKind kind() const override { return NodeKind::Label; }

    void setString(const std::string& text);
    const std::string& string() const { return m_text; }
    void setFontFile(const std::string& file);
    const std::string& fontFile() const { return m_font; }
    void setFontSize(float size);
    float fontSize() const { return m_size; }
    void setAlignment(TextAlign a);
    TextAlign alignment() const { return m_align; }
    void setVerticalAlignment(VerticalAlign a);
    VerticalAlign verticalAlignment() const { return m_valign; }
    void setDimensions(Size box);
    Size dimensions() const { return m_box; }
    // Text colour (same as the node colour).
    void setTextColor(Color3B c) { setColor(c); }

    // Size of the text itself: the widest line by the lines' total height.
    float textWidth() const { return m_textSize.width; }
    float textHeight() const { return m_textSize.height; }
    const std::vector<Line>& lines() const { return m_lines; }

private:
    void layout();

    std::string m_text, m_font;
    float m_size = 24;
    TextAlign m_align = TextAlign::Left;
    VerticalAlign m_valign = VerticalAlign::Center;
    Size m_box;
    Size m_textSize;
    std::vector<Line> m_lines;
};

class BitmapLabel : public Node {
public:
    struct Glyph {
        SpriteFramePtr frame;  // texture and rectangle of the glyph
        Vec2 offset;           // bottom-left corner of the glyph in the label's space
    };

    BitmapLabel();  // anchor at the centre
    static std::shared_ptr<BitmapLabel> create(const std::string& text, const std::string& fntFile);
    NodeKind kind() const override { return NodeKind::BitmapLabel; }
    void setString(const std::string& text);
    const std::string& string() const { return m_text; }
    const std::string& fntFile() const { return m_file; }
    const std::vector<Glyph>& glyphs() const { return m_glyphs; }

private:
    void layout();

    std::string m_text, m_file;
    std::vector<Glyph> m_glyphs;
};

}  // namespace engine
