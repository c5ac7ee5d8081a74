#pragma once
// Reader of layout files. A file holds one record in braces whose field `children` lists the
// node records; a record is comma-separated pairs `field = value`, the value a text in double
// quotes, a number (17.5, -302.95, 0xFFA736ff) or a list of records in braces. "--" starts a
// comment that runs to the end of the line.
//
//   -- the rename dialog
//   {
//     children = {
//       { type = "sprite", name = "background", img = "ui_common/bg.png", scale9 = 1, x = -200, width = 400, height = 300 },
//       { type = "btn", name = "btn_red", img_normal = "ui_common/Red-button_03.png", img_down = "ui_common/Red-button_04.png" },
//     },
//   }
//
// The reader gives the records ready to build: defaults filled in, image paths already turned
// into frame references, records of unknown type left out.

#include "engine/Geometry.h"
#include "engine/Label.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LayoutParser {

enum class Kind { Node, Sprite, Label, Button, List, CheckBox };

struct Record {
    Kind kind = Kind::Node;
    int line = 0;  // where the record begins
    std::string name;
    bool hasName = false;
    float x = 0, y = 0;
    uint8_t alpha = 255;
    float width = 0, height = 0;
    bool hasWidth = false, hasHeight = false;
    // sprite
    std::string img;  // frame reference
    bool scale9 = false;
    float maxw = 0, maxh = 0;
    // label
    std::string text;
    float size = 0;
    engine::TextAlign align = engine::TextAlign::Left;
    engine::Color3B color;
    bool shadow = false;
    // button: frame references; closeKind when the normal frame is a close button's; pressSound
    // unless the button is the full-screen background
    std::string imgNormal, imgDown;
    bool closeKind = false, pressSound = true;
    // check box: frame references (imgDisable may be empty)
    std::string imgOn, imgOff, imgDisable;
    // node: its children; button: what it holds (its caption), placed from its centre
    std::vector<Record> children;
};

struct Layout {
    std::string path;
    std::vector<Record> children;
    size_t nodeCount = 0;  // records, nested ones included
};

struct Error {
    int line = 0;
    std::string message;
};

// Parses a layout file's text. Malformed text gives nothing and fills `error`. Problems of single
// records (a missing required field, an unknown type) are logged with the path and line, and the
// rest of the layout is kept.
std::optional<Layout> parse(std::string_view text, const std::string& path, Error* error = nullptr);

}  // namespace LayoutParser
