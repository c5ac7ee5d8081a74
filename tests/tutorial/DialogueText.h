#pragma once
// Reading the tutorial's dialogue as the player does: the page now shown and a locale text with
// its colour marks taken out.

#include "frame/ColorLabel.h"
#include "frame/Config_LocaleText.h"
#include "tutorial/TutorialManager.h"

#include <map>
#include <string>
#include <string_view>

namespace tutorialtest {

// A locale text as the player reads it: the "#RRGGBB" and closing "#" of its coloured runs out.
inline std::string shownText(std::string_view key) {
    const std::string text = Config_LocaleText::lang(key);
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '#') {
            out += text[i++];
            continue;
        }
        const size_t close = text.find('#', i + 7);
        out += text.substr(i + 7, close == std::string::npos ? std::string::npos : close - i - 7);
        i = close == std::string::npos ? text.size() : close + 1;
    }
    return out;
}

// The dialogue page now shown: its lines (broken between words) joined by a space, top line first.
inline std::string pageText() {
    std::map<float, std::string> lines;
    if (const auto& label = TutorialManager::state().currentTextLabel)
        for (const auto& l : label->labelList()) lines[l->position().y] += l->string();
    std::string s;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) s += (s.empty() ? "" : " ") + it->second;
    return s;
}

}  // namespace tutorialtest
