/*
 * Reads XML property-list frame lists into frames that can be looked up by name, whichever list
 * they came from. Loading resolves the list's path, finds its texture through TextureCache, then
 * turns each entry into a SpriteFrame, with a copy for each alias. Two maps are kept in step:
 * m_frames finds a frame by name, and m_atlases remembers what each list added so that it can be
 * taken out again. Both hold shared pointers, so a frame removed here lives on while a sprite
 * still uses it.
 */
#include "engine/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <string_view>
#include <unordered_set>

#include "engine/TextureCache.h"
#include "platform/Log.h"

namespace engine {

namespace {

// A property-list dictionary: each <key> is followed by its value element.
pugi::xml_node dictValue(pugi::xml_node dict, std::string_view key) {
    // The value can be taken as the next sibling because pugixml's default parsing drops comments
    // and whitespace between elements.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (key == k.text().get()) return k.next_sibling();
    // An empty node is harmless to query: its children and text are empty too, so lookups can be
    // chained without a test at each step.
    return {};
}

// Every number of a text such as "{{1,2},{3,4}}" or "{5,6}", in order.
std::vector<float> numbers(const char* text) {
    std::vector<float> out;
    const char* p = text;
    while (*p) {
        // strtof leaves end at p when no number starts there; that character is then skipped.
        // "{{1,2},{3,4}}" gives 1, 2, 3, 4, and a text without digits such as "{}" gives an empty
        // list.
        char* end = nullptr;
        float v = std::strtof(p, &end);
        if (end != p) {
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

float number(pugi::xml_node v) { return v ? v.text().as_float() : 0.0f; }

bool boolean(pugi::xml_node v) {
    if (!v) return false;
    // Property lists write a boolean as an empty <true/> or <false/> element, so the element's
    // name is the value; other elements are judged by their text.
    std::string_view n = v.name();
    if (n == "true") return true;
    if (n == "false") return false;
    return v.text().as_bool();
}

std::vector<float> numbersOf(pugi::xml_node v) { return v ? numbers(v.text().get()) : std::vector<float>{}; }

// Reads one frame entry; false when it names no rectangle.
bool readFrame(pugi::xml_node d, SpriteFrame& f) {
    // The test is for the key, not its value: an x of 0 still selects this format.
    if (auto x = dictValue(d, "x")) {  // format 0: separate numbers
        f.rect = {number(x), number(dictValue(d, "y")), number(dictValue(d, "width")), number(dictValue(d, "height"))};
        f.offset = {number(dictValue(d, "offsetX")), number(dictValue(d, "offsetY"))};
        // The sizes can carry a minus sign, and only their magnitude is used: -32 becomes 32.
        f.originalSize = {std::abs(number(dictValue(d, "originalWidth"))),
                          std::abs(number(dictValue(d, "originalHeight")))};
    } else {  // formats 1 to 3: brace texts
        auto r = numbersOf(dictValue(d, "frame"));
        // The second key is tried whenever the first gives too few numbers, be it absent or
        // malformed. The offset and source size below work the same way, but are optional.
        if (r.size() < 4) r = numbersOf(dictValue(d, "textureRect"));
        if (r.size() < 4) return false;
        f.rect = {r[0], r[1], r[2], r[3]};
        auto o = numbersOf(dictValue(d, "offset"));
        if (o.size() < 2) o = numbersOf(dictValue(d, "spriteOffset"));
        if (o.size() >= 2) f.offset = {o[0], o[1]};
        auto s = numbersOf(dictValue(d, "sourceSize"));
        if (s.size() < 2) s = numbersOf(dictValue(d, "spriteSourceSize"));
        if (s.size() >= 2) f.originalSize = {s[0], s[1]};
        auto rot = dictValue(d, "rotated");
        // The presence of "rotated" decides, so a <false/> there is final and "textureRotated" is
        // not consulted.
        f.rotated = boolean(rot ? rot : dictValue(d, "textureRotated"));
    }
    // Without a usable original size the frame counts as untrimmed, so a sprite still gets the
    // size of its rectangle.
    if (f.originalSize.width <= 0 || f.originalSize.height <= 0) f.originalSize = f.rect.size;
    return true;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "art.v2/hud" becomes "art.v2/hud.png",
    // while "ui/hud.plist" becomes "ui/hud.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath) {
    const std::string full = TextureCache::instance().fullPath(plist);
    // A list already loaded is not read again and texturePath is then ignored; to load it with
    // another texture, remove it first.
    if (m_atlases.count(full)) return true;

    pugi::xml_document doc;
    if (full.empty() || !doc.load_file(full.c_str())) {
        platform::Log::writef("SpriteFrameCache: cannot read frame list '{}'", full);
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    if (!frames || std::string_view(frames.name()) != "dict") {
        platform::Log::writef("SpriteFrameCache: no frames in '{}'", full);
        return false;
    }
    pugi::xml_node meta = dictValue(root, "metadata");
    // Only a warning: the entries are still read by the keys they contain. A list without a format
    // number reads as 0.
    if (int format = dictValue(meta, "format").text().as_int(); format < 0 || format > 3)
        platform::Log::writef("SpriteFrameCache: frame list format {} of '{}' read as formats 0-3", format, full);

    std::string texPath = texturePath;
    if (texPath.empty()) {
        std::string name = dictValue(meta, "textureFileName").text().get();
        if (name.empty()) name = dictValue(meta, "realTextureFileName").text().get();
        // Only the file name counts: the texture lies next to its list, never elsewhere.
        if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
        // For "ui/hud.plist", a metadata name of "art\hud2.png" gives "ui/hud2.png", and no name
        // gives "ui/hud.png". The path is built from the list's unresolved name, so addImage sends
        // it through the path resolver.
        texPath = (name.empty() || name == "." || name == "..") ? withPngExtension(plist) : folderOf(plist) + name;
    }
    TexturePtr texture = TextureCache::instance().addImage(texPath);

    // Entered only once the list has proved readable, so a failed call leaves no trace and can be
    // repeated.
    std::vector<SpriteFramePtr>& added = m_atlases[full];
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling();
        auto f = std::make_shared<SpriteFrame>();
        f->name = k.text().get();
        // One bad entry is skipped and logged; the rest of the list still loads. A key without a
        // value gives an empty node, whose name is not "dict".
        if (f->name.empty() || std::string_view(d.name()) != "dict" || !readFrame(d, *f)) {
            platform::Log::writef("SpriteFrameCache: skipped frame '{}' of '{}'", f->name, full);
            continue;
        }
        f->texture = texture;
        f->placeholder = texture->placeholder;
        std::vector<std::string> aliases;
        for (pugi::xml_node a : dictValue(d, "aliases").children("string")) aliases.emplace_back(a.text().get());
        m_frames[f->name] = f;
        added.push_back(f);
        for (auto& alias : aliases) {
            if (alias.empty()) continue;
            // An alias is a frame of its own sharing the texture, because removal and frameNames
            // go by the name stored in the frame.
            auto af = std::make_shared<SpriteFrame>(*f);
            af->name = alias;
            m_frames[alias] = af;
            added.push_back(af);
        }
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = m_atlases.find(TextureCache::instance().fullPath(plist));
    if (it == m_atlases.end()) return;
    // If the list named a frame twice, the later one holds the name and is erased at its own turn.
    for (auto& f : it->second) {
        // A later atlas or addSpriteFrame may have taken the name over; leave its frame alone.
        auto cur = m_frames.find(f->name);
        if (cur != m_frames.end() && cur->second == f) m_frames.erase(cur);
    }
    m_atlases.erase(it);
}

bool SpriteFrameCache::isAtlasLoaded(const std::string& plist) const {
    return m_atlases.count(TextureCache::instance().fullPath(plist)) > 0;
}

std::vector<std::string> SpriteFrameCache::frameNames(const std::string& plist) const {
    std::vector<std::string> out;
    auto it = m_atlases.find(TextureCache::instance().fullPath(plist));
    if (it != m_atlases.end())
        for (const auto& f : it->second) out.push_back(f->name);
    return out;
}

SpriteFramePtr SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

SpriteFramePtr SpriteFrameCache::getOrPlaceholder(const std::string& name, Size size) {
    if (auto f = getSpriteFrame(name)) return f;
    auto f = std::make_shared<SpriteFrame>();
    f->name = name;
    f->texture = TextureCache::placeholder(name, size);
    f->rect = {0, 0, size.width, size.height};
    f->originalSize = size;
    f->placeholder = true;
    return f;
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr f) {
    if (!f || f->name.empty()) return;
    // The frame is not tied to a list. std::move is only a cast here: the pointer is emptied
    // inside the assignment, after the key has been read.
    m_frames[f->name] = std::move(f);
}

namespace {
std::unordered_set<std::string>& toldMissing() {
    static std::unordered_set<std::string> told;
    return told;
}
}  // namespace

// insert tells whether the name was new, so asking also marks it as reported.
bool SpriteFrameCache::firstReportOfMissing(const std::string& name) { return toldMissing().insert(name).second; }

void SpriteFrameCache::forgetMissingReports() { toldMissing().clear(); }

// The record of reported missing names is separate and stays as it is.
void SpriteFrameCache::removeAll() {
    m_frames.clear();
    m_atlases.clear();
}

}  // namespace engine
