#pragma once
// The rows of an open camp battle report list as the player reads them: top row first, each with
// its kind title and the lines of its text that its row lets through, and what is wrong with the
// row (text beyond the list's region, the title not standing left of the text).

#include "drawn_text.h"

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "toolkit/BasePanel.h"
#include "toolkit/TextBox.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace camptest {

// A player's name of sixty lines, as a server may send one: "Tobin Crane", "line 2", ... "line 60".
inline std::string sixtyLineName() {
    std::string name = "Tobin Crane";
    for (int i = 2; i <= 60; ++i) name += "\nline " + std::to_string(i);
    return name;
}

struct DrawnRow {
    std::string title;
    std::vector<std::string> lines;
    std::string faults;
};

namespace detail {

inline void runLabels(engine::Node& n, std::vector<engine::Label*>& out) {
    if (!n.isVisible()) return;
    if (auto* l = dynamic_cast<engine::Label*>(&n)) {
        out.push_back(l);  // a shadow is a child of its label
        return;
    }
    for (const auto& c : n.children()) runLabels(*c, out);
}

inline engine::Node* textClip(engine::Node& n) {
    if (n.name() == TextBox::kClipName) return &n;
    for (const auto& c : n.children())
        if (engine::Node* found = textClip(*c)) return found;
    return nullptr;
}

inline engine::Rect clipOf(engine::Node* n) {
    auto* c = static_cast<engine::ClippingNode*>(n);
    return c->nodeToWorldTransform().applyToRect(c->clippingRegion());
}

inline bool within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - 1 && inner.maxX() <= outer.maxX() + 1 && inner.minY() >= outer.minY() - 1 &&
           inner.maxY() <= outer.maxY() + 1;
}

}  // namespace detail

inline std::vector<DrawnRow> drawnReportRows(BasePanel* panel) {
    std::vector<DrawnRow> out;
    engine::Node* content = panel ? panel->getChild("huadong") : nullptr;
    if (!content || !content->parent()) return out;
    const engine::Rect list = detail::clipOf(content->parent());
    std::vector<engine::Node*> cells;
    for (const auto& c : content->children())
        if (c->isVisible() && areaOf(overlapOf(c->cascadeBoundingBox(), list)) > 0) cells.push_back(c.get());
    std::sort(cells.begin(), cells.end(), [](engine::Node* a, engine::Node* b) {
        return a->convertToWorldSpace({0, 0}).y > b->convertToWorldSpace({0, 0}).y;
    });
    for (engine::Node* cell : cells) {
        DrawnRow row;
        std::optional<engine::Rect> titleBox;
        if (auto* title = toolkit::findWidget<engine::Label>(cell, "txt_title"))
            if ((titleBox = drawnText(*title))) {
                if (detail::within(*titleBox, list))
                    row.title = title->string();
                else
                    row.faults += "the title \"" + title->string() + "\" " + describeBox(*titleBox) +
                                  " lies beyond the list " + describeBox(list) + "\n";
            }
        engine::Node* clip = detail::textClip(*cell);
        if (!clip) {
            row.faults += "no text\n";
            out.push_back(row);
            continue;
        }
        const engine::Rect kept = detail::clipOf(clip);
        std::vector<engine::Label*> runs;
        detail::runLabels(*clip, runs);
        // What shows of each run, by line (its top, in whole points) and then from the left.
        std::map<int, std::vector<std::pair<float, std::string>>, std::greater<>> lines;
        for (engine::Label* l : runs) {
            const auto box = drawnText(*l);
            if (!box || areaOf(overlapOf(*box, kept)) <= 0) continue;  // below the row's last line
            if (!detail::within(overlapOf(*box, kept), list))
                row.faults += "\"" + l->string() + "\" " + describeBox(*box) + " lies beyond the list " + describeBox(list) + "\n";
            if (titleBox && box->minX() < titleBox->maxX() && box->maxY() > titleBox->minY() && box->minY() < titleBox->maxY())
                row.faults += "\"" + l->string() + "\" does not stand right of the title\n";
            lines[static_cast<int>(std::lround(box->maxY()))].emplace_back(box->minX(), l->string());
        }
        for (auto& [top, pieces] : lines) {
            std::sort(pieces.begin(), pieces.end());
            std::string text;
            for (const auto& [x, piece] : pieces) text += piece;
            row.lines.push_back(text.substr(0, text.find_last_not_of(' ') + 1));  // a space ends no line
        }
        out.push_back(row);
    }
    return out;
}

}  // namespace camptest
