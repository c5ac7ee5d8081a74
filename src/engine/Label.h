#pragma once
// Text nodes. Label: TTF text measured with the real font (also headless), in a free or fixed
// box; BitmapLabel: text from the glyph images of a bitmap font (".fnt", text format), used for
// digits, or in the installed fonts while that font is missing.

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
    // A caption: the text keeps to one line per explicit break and is drawn smaller where it
    // would be wider than `width` (or taller than the box), so that it stays within its button.
    // It shrinks no further than a readable size: below that it wraps between words, and runs
    // over the box where even wrapped it does not fit. 0 (the default) turns it off.
    void setShrinkToWidth(float width);
    float shrinkWidth() const { return m_shrinkWidth; }
    // The size the text is drawn and measured at: the font size, or less for a caption that
    // shrinks to fit.
    float drawnFontSize() const { return m_drawnSize; }
    float lineHeight() const { return m_lineHeight; }

    // Size of the text itself: the widest line by the lines' total height.
    float textWidth() const { return m_textSize.width; }
    float textHeight() const { return m_textSize.height; }
    const std::vector<Line>& lines() const { return m_lines; }

private:
    void layout();

    std::string m_text, m_font;
    float m_size = 24;
    float m_drawnSize = 24;
    float m_shrinkWidth = 0;
    float m_lineHeight = 0;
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
    // The label that draws the text while the font file is missing (its child), or null.
    Label* textLabel() const { return m_textLabel.get(); }
    // Its font size: about the line height of the digit fonts.
    static constexpr float kTextSize = 27;

private:
    void layout();

    std::string m_text, m_file;
    std::vector<Glyph> m_glyphs;
    std::shared_ptr<Label> m_textLabel;
};

}  // namespace engine
