// Include ties between features, read from the #include lines of src/ (a feature is every folder
// of src/ but the core's and game/).
//
// A circle of headers that include one another through files of two feature folders or more is
// named: a header must never end up including itself through another feature's headers.
//
// A unit is a source and its header. Features call each other's doors directly, so a unit may
// include another feature's header; two units of two features that include each other are a pair,
// and each pair must be one that calls the other way by design, listed with its reason in
// include_pairs_allowed.txt beside this test. A new pair is named with the includes that make it.
// A tie is one unit's file including another feature's unit (units of one feature call each other
// freely). Ties that close a circle of three units or more, each of another feature than the one
// before it, are named too, with the circle's path: the two ties of a listed pair are accounted
// for by its reason, so only a circle that holds another tie is named, and each must be ended or
// listed with why in include_circles_allowed.txt.
//
// Those circles step from feature to feature; a circle that passes through two units of one
// feature is the knot's: the ties between features that lie on a circle of the whole unit graph
// (includes inside a feature kept) are listed, one a line, in include_knot.txt: a tie the list
// lacks fails with its circle, and a listed tie no longer on a circle fails until its line goes.
//
// And the core (platform, engine, frame, net, toolkit) stands below every feature: none of its
// files includes a feature's or the top layer's (game/).

#include "content/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kNotFeatures = {"platform", "engine", "frame", "net", "toolkit", "game"};

struct Circles {
    std::size_t files = 0;                       // headers and sources read
    std::vector<std::vector<std::string>> list;  // each from its least file, shortest first
};

// "ships/DockPanel.h" is of the feature "ships"; a file of the core, of game/ or of src/ itself of none.
std::string featureOf(const std::string& file) {
    const auto slash = file.find('/');
    if (slash == std::string::npos) return {};
    const std::string folder = file.substr(0, slash);
    return kNotFeatures.count(folder) ? std::string() : folder;
}

// The files under `src` (named relative to it) and the files each includes:
// a quoted name is looked up beside the including file, then under `src`, and a name in angle
// brackets under `src` (the project's include folder); one found nowhere (a system or generated
// header) is left out.
std::map<std::string, std::set<std::string>> includeGraph(const fs::path& src, std::size_t& read) {
    std::map<std::string, std::set<std::string>> graph;
    const std::regex include(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++read;
        const fs::path rel = fs::relative(entry.path(), src);
        const std::string from = rel.generic_string();
        auto& to = graph[from];
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const bool quoted = m[1].matched;
            const std::string name = quoted ? m[1].str() : m[2].str();
            std::vector<fs::path> candidates;
            if (quoted) candidates.push_back(entry.path().parent_path() / name);
            candidates.push_back(src / name);
            for (const fs::path& candidate : candidates) {
                if (!fs::is_regular_file(candidate)) continue;
                const fs::path target = fs::relative(fs::weakly_canonical(candidate), fs::weakly_canonical(src));
                to.insert(target.generic_string());
                break;
            }
        }
    }
    return graph;
}

// Each set of files that reach one another (Tarjan), as a component number per file.
std::map<std::string, int> components(const std::map<std::string, std::set<std::string>>& graph) {
    std::map<std::string, int> index, low, comp;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int next = 0, count = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : graph.at(v)) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        for (std::string w; w != v;) {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            comp[w] = count;
        }
        ++count;
    };
    for (const auto& [v, to] : graph)
        if (!index.count(v)) visit(v);
    return comp;
}

// The shortest circle through the include u -> v of two files of one component: u, v, ..., the
// file before u.
std::vector<std::string> shortestCircle(const std::map<std::string, std::set<std::string>>& graph,
                                        const std::map<std::string, int>& comp, const std::string& u,
                                        const std::string& v) {
    std::map<std::string, std::string> before{{v, v}};
    std::deque<std::string> queue{v};
    while (!queue.empty() && !before.count(u)) {
        const std::string x = queue.front();
        queue.pop_front();
        for (const std::string& y : graph.at(x))
            if (comp.at(y) == comp.at(u) && before.emplace(y, x).second) queue.push_back(y);
    }
    std::vector<std::string> circle;
    for (std::string x = u; x != v; x = before.at(x)) circle.push_back(x);
    circle.push_back(v);
    std::reverse(circle.begin() + 1, circle.end());
    return circle;
}

// The shortest circle through u -> v, named from its least file or unit, so that one circle
// found through several of its edges reads alike.
std::vector<std::string> circleFromItsLeast(const std::map<std::string, std::set<std::string>>& graph,
                                            const std::map<std::string, int>& comp, const std::string& u,
                                            const std::string& v) {
    std::vector<std::string> circle = shortestCircle(graph, comp, u, v);
    std::rotate(circle.begin(), std::min_element(circle.begin(), circle.end()), circle.end());
    return circle;
}

std::vector<std::vector<std::string>> shortestFirst(const std::set<std::vector<std::string>>& found) {
    std::vector<std::vector<std::string>> list(found.begin(), found.end());
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return list;
}

// Every circle of includes that spans two feature folders or more: for each include from one
// folder into another that lies on a circle, the shortest circle through it.
Circles includeCircles(const fs::path& src) {
    Circles out;
    auto graph = includeGraph(src, out.files);
    for (const auto& [from, to] : std::map(graph))
        for (const std::string& t : to) graph[t];  // an included file that includes nothing
    const auto comp = components(graph);
    std::set<std::vector<std::string>> found;
    for (const auto& [u, to] : graph)
        for (const std::string& v : to) {
            if (comp.at(u) != comp.at(v) || featureOf(u) == featureOf(v) || featureOf(u).empty() || featureOf(v).empty()) continue;
            std::vector<std::string> circle = circleFromItsLeast(graph, comp, u, v);
            std::set<std::string> features;
            for (const std::string& f : circle)
                if (!featureOf(f).empty()) features.insert(featureOf(f));
            if (features.size() >= 2) found.insert(circle);
        }
    out.list = shortestFirst(found);
    return out;
}

std::string named(const std::vector<std::string>& circle) {
    std::string text;
    for (const std::string& f : circle) text += f + " -> ";
    return text + circle.front();
}

std::string listed(const Circles& c) {
    std::string text;
    for (const auto& circle : c.list) text += named(circle) + "\n";
    return text;
}

TEST(IncludeCirclesTest, NoTwoFeaturesIncludeEachOtherInACircle) {
    const Circles c = includeCircles(fs::path(VELMORA_SOURCE_DIR) / "src");
    ASSERT_GT(c.files, 0u) << "no source read under " << VELMORA_SOURCE_DIR;
    EXPECT_EQ(listed(c), "") << "each line: headers that include one another, through another feature's";
}

// A unit is named by its files' path without the extension: "ships/ShipViews" for the .h and the .cpp.
std::string unitOf(const std::string& file) {
    const auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

using UnitPair = std::pair<std::string, std::string>;  // in name order

// Each pair of units of two features that include each other, with the includes that make it
// ("a.cpp -> b.h, b.cpp -> a.h": the first file of each unit that includes the other).
std::map<UnitPair, std::string> unitPairs(const fs::path& src, std::size_t& read) {
    std::map<UnitPair, std::string> includes;  // unit to unit: the first file include that ties them
    for (const auto& [from, to] : includeGraph(src, read))
        for (const std::string& t : to) {
            const std::string a = featureOf(from), b = featureOf(t);
            if (a.empty() || b.empty() || a == b) continue;
            includes.emplace(UnitPair{unitOf(from), unitOf(t)}, from + " -> " + t);
        }
    std::map<UnitPair, std::string> pairs;
    for (const auto& [ends, include] : includes) {
        const auto& [u, v] = ends;
        const auto back = includes.find({v, u});
        if (u < v && back != includes.end()) pairs.emplace(ends, include + ", " + back->second);
    }
    return pairs;
}

// What the pairs of a tree leave unaccounted against an allow-list, one per line: the pairs it
// lacks ("a <-> b (a.cpp -> b.h, b.cpp -> a.h)"), and its lines that name no pair of the tree or
// do not read as "a <-> b: why" with the units in name order.
struct PairCheck {
    std::size_t files = 0;
    std::string unlisted;
    std::string stale;
};

PairCheck checkPairs(const fs::path& src, const fs::path& allowList) {
    PairCheck out;
    const auto pairs = unitPairs(src, out.files);
    std::set<UnitPair> allowed;
    std::ifstream in(allowList);
    if (!in) out.stale += "cannot read " + allowList.string() + "\n";
    const std::regex line(R"re(^(\S+) <-> (\S+): \S.*$)re");
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::smatch m;
        if (!std::regex_match(text, m, line) || !(m[1].str() < m[2].str())) {
            out.stale += "does not read: " + text + "\n";
        } else if (!pairs.count({m[1], m[2]})) {
            out.stale += "no such pair: " + text + "\n";
        } else {
            allowed.emplace(m[1], m[2]);
        }
    }
    for (const auto& [ends, includes] : pairs)
        if (!allowed.count(ends)) out.unlisted += ends.first + " <-> " + ends.second + " (" + includes + ")\n";
    return out;
}

// The pairs an allow-list names, read as checkPairs reads them (lines that do not read are left out).
std::set<UnitPair> listedPairs(const fs::path& allowList) {
    std::set<UnitPair> pairs;
    std::ifstream in(allowList);
    const std::regex line(R"re(^(\S+) <-> (\S+): \S.*$)re");
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (!text.empty() && text[0] != '#' && std::regex_match(text, m, line)) pairs.emplace(m[1], m[2]);
    }
    return pairs;
}

// The ties between units of two features (a file of one includes a file of the other), but for
// the two ties of each listed pair, whose reason accounts for them.
std::map<std::string, std::set<std::string>> unitTies(const fs::path& src, const std::set<UnitPair>& listed,
                                                      std::size_t& read) {
    std::map<std::string, std::set<std::string>> graph;
    for (const auto& [from, to] : includeGraph(src, read)) {
        const std::string u = unitOf(from), a = featureOf(from);
        graph[u];
        for (const std::string& t : to) {
            const std::string v = unitOf(t), b = featureOf(t);
            if (a.empty() || b.empty() || a == b || listed.count(u < v ? UnitPair{u, v} : UnitPair{v, u})) continue;
            graph[u].insert(v);
            graph[v];
        }
    }
    return graph;
}

// Every circle of three units or more that the unaccounted ties close (each tie crosses two
// features, so every circle does): for each such tie, the shortest circle through it, one per line
// ("a -> b -> c -> a", from its least unit). A circle of two units is a pair, which checkPairs names.
Circles unitCircles(const fs::path& src, const fs::path& allowList) {
    Circles out;
    const auto graph = unitTies(src, listedPairs(allowList), out.files);
    const auto comp = components(graph);
    std::set<std::vector<std::string>> found;
    for (const auto& [u, to] : graph)
        for (const std::string& v : to) {
            if (comp.at(u) != comp.at(v)) continue;
            std::vector<std::string> circle = circleFromItsLeast(graph, comp, u, v);
            if (circle.size() >= 3) found.insert(circle);
        }
    out.list = shortestFirst(found);
    return out;
}

// The circles of units a tree holds that an allow-list of circles ("a -> b -> c -> a: why", as
// unitCircles names them) lacks, and that list's lines that name none of them or do not read.
struct CircleCheck {
    std::size_t files = 0;
    std::string unlisted;
    std::string stale;
};

CircleCheck checkCircles(const fs::path& src, const fs::path& pairList, const fs::path& circleList) {
    CircleCheck out;
    const Circles c = unitCircles(src, pairList);
    out.files = c.files;
    std::set<std::string> circles;
    for (const auto& circle : c.list) circles.insert(named(circle));
    std::set<std::string> allowed;
    std::ifstream in(circleList);
    if (!in) out.stale += "cannot read " + circleList.string() + "\n";
    const std::regex line(R"re(^(\S+(?: -> \S+)+): \S.*$)re");
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::smatch m;
        if (!std::regex_match(text, m, line)) out.stale += "does not read: " + text + "\n";
        else if (!circles.count(m[1])) out.stale += "no such circle: " + text + "\n";
        else allowed.insert(m[1]);
    }
    for (const std::string& circle : circles)
        if (!allowed.count(circle)) out.unlisted += circle + "\n";
    return out;
}

TEST(IncludeCirclesTest, EveryCircleOfUnitsThroughFeaturesIsMadeOfListedPairsOrListedWithItsReason) {
    const fs::path here = fs::path(VELMORA_SOURCE_DIR) / "tests/content";
    const CircleCheck c = checkCircles(fs::path(VELMORA_SOURCE_DIR) / "src", here / "include_pairs_allowed.txt",
                                       here / "include_circles_allowed.txt");
    ASSERT_GT(c.files, 0u) << "no source read under " << VELMORA_SOURCE_DIR;
    EXPECT_EQ(c.unlisted, "") << "each line: units that include one another round a circle through features; end "
                                 "a tie of it (pass the call in, or move what both use to the folder below them), "
                                 "or add the circle with why to "
                              << (here / "include_circles_allowed.txt").string();
    EXPECT_EQ(c.stale, "") << "remove or mend these lines of " << (here / "include_circles_allowed.txt").string();
}

TEST(IncludeCirclesTest, EveryPairOfFeaturesIncludingEachOtherIsListedWithItsReason) {
    const fs::path allowList = fs::path(VELMORA_SOURCE_DIR) / "tests/content/include_pairs_allowed.txt";
    const PairCheck c = checkPairs(fs::path(VELMORA_SOURCE_DIR) / "src", allowList);
    ASSERT_GT(c.files, 0u) << "no source read under " << VELMORA_SOURCE_DIR;
    EXPECT_EQ(c.unlisted, "") << "each line: two features' units that include each other; end the tie (pass the "
                                 "call in as a parameter, or move what both use to the folder below them), or "
                                 "add the pair with why to "
                              << allowList.string();
    EXPECT_EQ(c.stale, "") << "remove or mend these lines of " << allowList.string();
}

// The whole knot: the includes between features' units, those inside one feature kept, the two
// ties of each listed pair dropped. A tie between two features that lies on a circle of this graph
// is part of the knot even where the circle's other steps stay inside a feature, which the check
// of unit circles above leaves out.
std::map<std::string, std::set<std::string>> wholeUnitGraph(const fs::path& src, const std::set<UnitPair>& listed,
                                                            std::size_t& read) {
    std::map<std::string, std::set<std::string>> graph;
    for (const auto& [from, to] : includeGraph(src, read)) {
        if (featureOf(from).empty()) continue;
        const std::string u = unitOf(from);
        graph[u];
        for (const std::string& t : to) {
            const std::string v = unitOf(t);
            if (featureOf(t).empty() || u == v) continue;
            if (featureOf(from) != featureOf(t) && listed.count(u < v ? UnitPair{u, v} : UnitPair{v, u})) continue;
            graph[u].insert(v);
            graph[v];
        }
    }
    return graph;
}

struct Knot {
    std::size_t files = 0;
    // Each tie between two features that lies on a circle ("a -> b"), with its shortest circle
    // from a: a, b, ..., the unit before a.
    std::map<std::string, std::vector<std::string>> ties;
    // The units the most of those ties' shortest circles pass through, busiest first, each with
    // that count and the shortest of those circles.
    struct Hub {
        std::string unit;
        std::size_t circles = 0;
        std::vector<std::string> path;
    };
    std::vector<Hub> hubs;
};

Knot knotOf(const fs::path& src, const fs::path& pairList, std::size_t hubs = 5) {
    Knot out;
    const auto graph = wholeUnitGraph(src, listedPairs(pairList), out.files);
    const auto comp = components(graph);
    std::map<std::string, Knot::Hub> through;
    for (const auto& [u, to] : graph)
        for (const std::string& v : to) {
            if (featureOf(u) == featureOf(v) || comp.at(u) != comp.at(v)) continue;
            out.ties.emplace(u + " -> " + v, shortestCircle(graph, comp, u, v));
            const std::vector<std::string> circle = circleFromItsLeast(graph, comp, u, v);
            for (const std::string& w : circle) {
                Knot::Hub& h = through[w];
                h.unit = w;
                ++h.circles;
                if (h.path.empty() || circle.size() < h.path.size()) h.path = circle;
            }
        }
    for (auto& [unit, hub] : through) out.hubs.push_back(std::move(hub));
    std::stable_sort(out.hubs.begin(), out.hubs.end(), [](const auto& a, const auto& b) { return a.circles > b.circles; });
    if (out.hubs.size() > hubs) out.hubs.resize(hubs);
    return out;
}

std::string described(const Knot& k) {
    std::string text = std::to_string(k.ties.size()) + " ties between features lie on a circle of units; the busiest units:\n";
    for (const Knot::Hub& h : k.hubs)
        text += "  " + h.unit + " (" + std::to_string(h.circles) + " circles), e.g. " + named(h.path) + "\n";
    return text;
}

// The list of a tree's knot as include_knot.txt holds it: its head, then one tie a line, in name order.
std::string listing(const Knot& k) {
    std::string text =
        "# The knot: each tie between two features' units that lies on a circle of the whole unit graph\n"
        "# (every include between features' units, those inside one feature kept, the two ties of each\n"
        "# pair listed in include_pairs_allowed.txt dropped), one a line, \"unit -> unit\".\n"
        "# include_circles_test.cpp fails on a tie the tree has and this list lacks, with its circle, and on\n"
        "# a tie listed here that no longer lies on a circle: the change that ends a tie removes its line.\n"
        "# docs/map.md says what to do when it fails and how the test writes this list.\n";
    for (const auto& [tie, circle] : k.ties) text += tie + "\n";
    return text;
}

// What the knot of a tree says against a list of ties: empty when they agree. A tie the list
// lacks is named with its shortest circle, a listed tie the tree no longer has on a circle with
// the word to remove it.
std::string checkKnot(const Knot& k, const fs::path& listFile) {
    std::ifstream in(listFile);
    if (!in) return "cannot read " + listFile.string() + "\n";
    std::string unread, stale, unlisted;
    std::set<std::string> listed;
    const std::regex line(R"re(^\S+ -> \S+$)re");
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') continue;
        if (!std::regex_match(text, line)) unread += "does not read: " + text + "\n";
        else if (!listed.insert(text).second) unread += "listed twice: " + text + "\n";
        else if (!k.ties.count(text)) stale += text + ": no longer on a circle; remove it from the list\n";
    }
    for (const auto& [tie, circle] : k.ties)
        if (!listed.count(tie)) unlisted += "not in the list: " + tie + ", on the circle " + named(circle) + "\n";
    if (!unlisted.empty())
        unlisted += "end each new tie (pass the call in, or move what both use to the folder below them)\n";
    return unread + stale + unlisted;
}

// The knot of src/ against include_knot.txt. With VELMORA_KNOT_LIST naming a file, the test first
// writes the tree's own list there (the list to commit once each new tie is ended or accounted for).
TEST(IncludeCirclesTest, TheWholeKnotOfUnitsDoesNotGrow) {
    const fs::path here = fs::path(VELMORA_SOURCE_DIR) / "tests/content";
    const Knot k = knotOf(fs::path(VELMORA_SOURCE_DIR) / "src", here / "include_pairs_allowed.txt");
    ASSERT_GT(k.files, 0u) << "no source read under " << VELMORA_SOURCE_DIR;
    std::cout << described(k);
    if (const char* file = std::getenv("VELMORA_KNOT_LIST"); file && *file) {
        std::ofstream out(file);
        out << listing(k);
        ASSERT_TRUE(out.flush()) << "cannot write the list to " << file;
        std::cout << "the tree's list written to " << file << "\n";
    }
    const std::string check = checkKnot(k, here / "include_knot.txt");
    EXPECT_TRUE(check.empty()) << "the knot against " << (here / "include_knot.txt").string() << ":\n"
                               << check
                               << "(VELMORA_KNOT_LIST=<file> writes the tree's list to <file>; docs/map.md, The knot)";
}

const std::set<std::string> kCore = {"platform", "engine", "frame", "net", "toolkit"};

// Each include of a core file of a file above the core (a feature's or the top layer's), one a
// line: "frame/F.cpp -> alpha/A.h".
std::string coreIncludesAbove(const fs::path& src, std::size_t& read) {
    std::string text;
    for (const auto& [from, to] : includeGraph(src, read)) {
        const auto slash = from.find('/');
        if (slash == std::string::npos || !kCore.count(from.substr(0, slash))) continue;
        for (const std::string& t : to) {
            const auto s = t.find('/');
            if (s != std::string::npos && !kCore.count(t.substr(0, s))) text += from + " -> " + t + "\n";
        }
    }
    return text;
}

TEST(IncludeCirclesTest, NoCoreFileIncludesAFeature) {
    std::size_t read = 0;
    const std::string found = coreIncludesAbove(fs::path(VELMORA_SOURCE_DIR) / "src", read);
    ASSERT_GT(read, 0u) << "no source read under " << VELMORA_SOURCE_DIR;
    EXPECT_TRUE(found.empty()) << "each line: a file of the core (platform, engine, frame, net, toolkit) that "
                                  "includes one above it; pass what it calls in, or move what both use down into "
                                  "the core:\n"
                               << found;
}

class PlantedCirclesTest : public ScratchFolderTest {
protected:
    void write(const std::string& rel, const std::string& text) { ScratchFolderTest::write("src/" + rel, text); }
};

TEST_F(PlantedCirclesTest, NamesTheCirclesThatSpanTwoFeaturesAndNoOther) {
    // Two features' headers that include each other, one through a header beside it.
    write("alpha/A.h", "#pragma once\n#include \"beta/B.h\"\n");
    write("beta/B.h", "#pragma once\n#include \"B2.h\"\n#include <vector>\n#include \"common.pb.h\"\n");
    write("beta/B2.h", "  #  include \"../alpha/A.h\"\n");
    // A circle of two features through a core header.
    write("gamma/G.h", "#pragma once\n#include \"frame/F.h\"\n");
    write("frame/F.h", "#pragma once\n#include \"delta/D.h\"\n");
    write("delta/D.h", "#pragma once\n#include \"gamma/G.h\"\n");
    // Two features' sources that include each other's header; circles inside one feature, inside
    // the core, through the core back into one feature; an include between features that closes none.
    write("alpha/S.h", "#pragma once\n");
    write("alpha/S.cpp", "#include \"alpha/S.h\"\n#include \"epsilon/T.h\"\n");
    write("epsilon/T.h", "#pragma once\n");
    write("epsilon/T.cpp", "#include \"T.h\"\n#include \"alpha/S.h\"\n");
    write("alpha/C.h", "#pragma once\n#include \"alpha/E.h\"\n");
    write("alpha/E.h", "#pragma once\n#include \"alpha/C.h\"\n#include \"epsilon/Z.h\"\n");
    write("net/X.h", "#pragma once\n#include \"net/Y.h\"\n");
    write("net/Y.h", "#pragma once\n#include \"net/X.h\"\n");
    write("alpha/H.h", "#pragma once\n#include \"frame/K.h\"\n");
    write("frame/K.h", "#pragma once\n#include \"alpha/H.h\"\n");
    write("epsilon/Z.h", "#pragma once\n#include \"frame/F.h\"\n");

    const Circles c = includeCircles(root + "/src");
    EXPECT_EQ(c.files, 17u);
    EXPECT_EQ(listed(c), "alpha/A.h -> beta/B.h -> beta/B2.h -> alpha/A.h\n"
                         "delta/D.h -> gamma/G.h -> frame/F.h -> delta/D.h\n");
}

TEST_F(PlantedCirclesTest, NamesThePairsOfUnitsOfTwoFeaturesThatTheListLacks) {
    // Two features' sources that include each other's header: a circle no header shows.
    write("alpha/S.h", "#pragma once\n");
    write("alpha/S.cpp", "#include \"alpha/S.h\"\n#include \"epsilon/T.h\"\n");
    write("epsilon/T.h", "#pragma once\n");
    write("epsilon/T.cpp", "#include \"T.h\"\n#include \"alpha/S.h\"\n");
    // A header that includes another feature's, whose source includes it back, found beside it.
    write("alpha/A.h", "#pragma once\n#include \"beta/B.h\"\n");
    write("beta/B.h", "#pragma once\n");
    write("beta/B.cpp", "#include \"B.h\"\n#include \"../alpha/A.h\"\n");
    // A listed pair; a pair inside one feature; a core unit and a feature's; the top layer and a
    // feature's; an include one way only.
    write("gamma/G.h", "#pragma once\n");
    write("gamma/G.cpp", "#include \"delta/D.h\"\n");
    write("delta/D.h", "#pragma once\n");
    write("delta/D.cpp", "#include \"gamma/G.h\"\n");
    write("alpha/C.h", "#pragma once\n");
    write("alpha/C.cpp", "#include \"alpha/E.h\"\n");
    write("alpha/E.h", "#pragma once\n");
    write("alpha/E.cpp", "#include \"alpha/C.h\"\n");
    write("frame/F.h", "#pragma once\n");
    write("frame/F.cpp", "#include \"alpha/C.h\"\n");
    write("alpha/H.cpp", "#include \"frame/F.h\"\n#include \"game/Top.h\"\n#include \"beta/B.h\"\n");
    write("alpha/H.h", "#pragma once\n");
    write("game/Top.h", "#pragma once\n");
    write("game/Top.cpp", "#include \"alpha/H.h\"\n");
    ScratchFolderTest::write("allowed.txt", "# why each pair calls back\n\n"
                                            "gamma/G <-> delta/D: listed the wrong way round\n"
                                            "delta/D <-> gamma/G: the card opens the list, which closes the card\n"
                                            "alpha/C <-> alpha/E: one feature\n"
                                            "alpha/H <-> beta/B: one way only\n"
                                            "alpha/S <-> epsilon/T:\n");

    const PairCheck c = checkPairs(root + "/src", root + "/allowed.txt");
    EXPECT_EQ(c.files, 21u);
    EXPECT_EQ(c.unlisted, "alpha/A <-> beta/B (alpha/A.h -> beta/B.h, beta/B.cpp -> alpha/A.h)\n"
                          "alpha/S <-> epsilon/T (alpha/S.cpp -> epsilon/T.h, epsilon/T.cpp -> alpha/S.h)\n");
    EXPECT_EQ(c.stale, "does not read: gamma/G <-> delta/D: listed the wrong way round\n"
                       "no such pair: alpha/C <-> alpha/E: one feature\n"
                       "no such pair: alpha/H <-> beta/B: one way only\n"
                       "does not read: alpha/S <-> epsilon/T:\n");
}

TEST_F(PlantedCirclesTest, NamesACircleOfUnitsThroughThreeFeaturesWithItsPath) {
    // Arena, guard and shop round a circle, each source including the next feature's header: no
    // two of them include each other, so no pair shows it.
    write("arena/A.cpp", "#include \"arena/A.h\"\n#include \"guard/G.h\"\n");
    write("guard/G.cpp", "#include \"guard/G.h\"\n#include \"shop/S.h\"\n");
    write("shop/S.cpp", "#include \"shop/S.h\"\n#include \"arena/A.h\"\n");
    // Four units of two features round a circle.
    write("delta/W.cpp", "#include \"epsilon/V.h\"\n");
    write("epsilon/V.cpp", "#include \"delta/X.h\"\n");
    write("delta/X.cpp", "#include \"epsilon/Y.h\"\n");
    write("epsilon/Y.cpp", "#include \"delta/W.h\"\n");
    // Not named: a circle inside one feature; a circle of listed pairs alone; a circle that only a
    // listed pair's tie closes; an unlisted pair (the pairs' check names it).
    write("arena/B.cpp", "#include \"arena/C.h\"\n");
    write("arena/C.cpp", "#include \"arena/D.h\"\n");
    write("arena/D.cpp", "#include \"arena/B.h\"\n");
    write("alpha/P.cpp", "#include \"beta/Q.h\"\n#include \"gamma/R.h\"\n");
    write("beta/Q.cpp", "#include \"alpha/P.h\"\n#include \"gamma/R.h\"\n");
    write("gamma/R.cpp", "#include \"alpha/P.h\"\n#include \"beta/Q.h\"\n");
    write("zeta/K.cpp", "#include \"eta/L.h\"\n");
    write("eta/L.cpp", "#include \"zeta/K.h\"\n#include \"theta/M.h\"\n");
    write("theta/M.cpp", "#include \"zeta/K.h\"\n");
    write("alpha/S.cpp", "#include \"epsilon/T.h\"\n");
    write("epsilon/T.cpp", "#include \"alpha/S.h\"\n");
    for (const char* h : {"arena/A", "guard/G", "shop/S", "delta/W", "delta/X", "epsilon/V", "epsilon/Y", "arena/B",
                          "arena/C", "arena/D", "alpha/P", "beta/Q", "gamma/R", "zeta/K", "eta/L", "theta/M",
                          "alpha/S", "epsilon/T"})
        write(std::string(h) + ".h", "#pragma once\n");
    ScratchFolderTest::write("pairs.txt", "alpha/P <-> beta/Q: a\nalpha/P <-> gamma/R: b\nbeta/Q <-> gamma/R: c\n"
                                          "eta/L <-> zeta/K: d\n");

    const Circles c = unitCircles(root + "/src", root + "/pairs.txt");
    EXPECT_EQ(listed(c), "arena/A -> guard/G -> shop/S -> arena/A\n"
                         "delta/W -> epsilon/V -> delta/X -> epsilon/Y -> delta/W\n");

    // Listed with a reason, a circle passes; a line naming a circle the tree lacks is named.
    ScratchFolderTest::write("circles.txt", "# why\narena/A -> guard/G -> shop/S -> arena/A: the arena opens the guard\n"
                                            "arena/A -> shop/S -> guard/G -> arena/A: gone\nnot a circle\n");
    const CircleCheck check = checkCircles(root + "/src", root + "/pairs.txt", root + "/circles.txt");
    EXPECT_EQ(check.files, 36u);
    EXPECT_EQ(check.unlisted, "delta/W -> epsilon/V -> delta/X -> epsilon/Y -> delta/W\n");
    EXPECT_EQ(check.stale,
              "no such circle: arena/A -> shop/S -> guard/G -> arena/A: gone\ndoes not read: not a circle\n");
}

TEST_F(PlantedCirclesTest, CountsTheTiesOfACircleThatGoesThroughTwoUnitsOfOneFeature) {
    // Alpha's A includes beta's B, B includes alpha's C, and C, inside alpha, includes A: no circle
    // of the check above, two ties of the knot.
    write("alpha/A.cpp", "#include \"alpha/A.h\"\n#include \"beta/B.h\"\n");
    write("beta/B.cpp", "#include \"beta/B.h\"\n#include \"alpha/C.h\"\n");
    write("alpha/C.cpp", "#include \"alpha/C.h\"\n#include \"alpha/A.h\"\n");
    // Not counted: a circle inside one feature; a circle that only a listed pair's ties close; a
    // tie that closes nothing; the core, which includes a feature and is included back.
    write("gamma/D.cpp", "#include \"gamma/E.h\"\n");
    write("gamma/E.cpp", "#include \"gamma/D.h\"\n#include \"alpha/A.h\"\n");
    write("zeta/K.cpp", "#include \"eta/L.h\"\n");
    write("eta/L.cpp", "#include \"zeta/K.h\"\n");
    write("frame/F.cpp", "#include \"frame/F.h\"\n#include \"gamma/D.h\"\n");
    write("gamma/G.cpp", "#include \"frame/F.h\"\n");
    for (const char* h : {"alpha/A", "beta/B", "alpha/C", "gamma/D", "gamma/E", "zeta/K", "eta/L", "frame/F", "gamma/G"})
        write(std::string(h) + ".h", "#pragma once\n");
    ScratchFolderTest::write("pairs.txt", "eta/L <-> zeta/K: the card opens the list, which closes the card\n");

    const Knot k = knotOf(root + "/src", root + "/pairs.txt", 2);
    EXPECT_EQ(unitCircles(root + "/src", root + "/pairs.txt").list.size(), 0u);
    EXPECT_EQ(k.ties.size(), 2u);
    EXPECT_EQ(described(k), "2 ties between features lie on a circle of units; the busiest units:\n"
                            "  alpha/A (2 circles), e.g. alpha/A -> beta/B -> alpha/C -> alpha/A\n"
                            "  alpha/C (2 circles), e.g. alpha/A -> beta/B -> alpha/C -> alpha/A\n");

    // Its own listing is the list it agrees with; an empty list names each tie by its circle.
    ScratchFolderTest::write("knot.txt", listing(k));
    EXPECT_EQ(checkKnot(k, root + "/knot.txt"), "");
    ScratchFolderTest::write("none.txt", "# no ties\n");
    EXPECT_EQ(checkKnot(k, root + "/none.txt"),
              "not in the list: alpha/A -> beta/B, on the circle alpha/A -> beta/B -> alpha/C -> alpha/A\n"
              "not in the list: beta/B -> alpha/C, on the circle beta/B -> alpha/C -> alpha/A -> beta/B\n"
              "end each new tie (pass the call in, or move what both use to the folder below them)\n");
    ScratchFolderTest::write("garbled.txt", "2\nalpha/A -> beta/B\nalpha/A -> beta/B\nbeta/B -> alpha/C\n");
    EXPECT_EQ(checkKnot(k, root + "/garbled.txt"), "does not read: 2\nlisted twice: alpha/A -> beta/B\n");
}

TEST_F(PlantedCirclesTest, TheKnotAgainstItsListNamesEachNewTieByItsCircleAndEachEndedOne) {
    // The listed tree: two circles, each through two units of one feature and one of another.
    const std::map<std::string, std::string> listedTree = {
        {"alpha/A.cpp", "#include \"beta/B.h\"\n"},  {"beta/B.cpp", "#include \"alpha/C.h\"\n"},
        {"alpha/C.cpp", "#include \"alpha/A.h\"\n"}, {"gamma/D.cpp", "#include \"delta/E.h\"\n"},
        {"delta/E.cpp", "#include \"gamma/F.h\"\n"}, {"gamma/F.cpp", "#include \"gamma/D.h\"\n"},
    };
    const std::string list = "# the knot\nalpha/A -> beta/B\nbeta/B -> alpha/C\ngamma/D -> delta/E\ndelta/E -> gamma/F\n";
    const std::string endEach = "end each new tie (pass the call in, or move what both use to the folder below them)\n";
    struct Case {
        const char* what;
        std::map<std::string, std::string> changed;  // files written over the listed tree's
        std::string said;
    };
    const std::vector<Case> cases = {
        {"the tree as listed", {}, ""},
        {"a tie moved inside its circle: one tie ended, one new, as many as listed",
         {{"delta/E.cpp", "#include \"gamma/G.h\"\n"}, {"gamma/G.cpp", "#include \"gamma/D.h\"\n"}},
         "delta/E -> gamma/F: no longer on a circle; remove it from the list\n"
         "not in the list: delta/E -> gamma/G, on the circle delta/E -> gamma/G -> gamma/D -> delta/E\n" +
             endEach},
        {"a circle ended", {{"gamma/F.cpp", "\n"}},
         "gamma/D -> delta/E: no longer on a circle; remove it from the list\n"
         "delta/E -> gamma/F: no longer on a circle; remove it from the list\n"},
        {"a circle closed by an include in angle brackets of a project header",
         {{"epsilon/X.cpp", "#include \"zeta/Y.h\"\n"},
          {"zeta/Y.cpp", "#include <vector>\n#  include <epsilon/W.h>\n"},
          {"epsilon/W.cpp", "#include \"epsilon/X.h\"\n"}},
         "not in the list: epsilon/X -> zeta/Y, on the circle epsilon/X -> zeta/Y -> epsilon/W -> epsilon/X\n"
         "not in the list: zeta/Y -> epsilon/W, on the circle zeta/Y -> epsilon/W -> epsilon/X -> zeta/Y\n" +
             endEach},
    };
    ScratchFolderTest::write("knot.txt", list);
    ScratchFolderTest::write("pairs.txt", "");
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(cases[n].what);
        const std::string tree = "tree" + std::to_string(n);
        std::map<std::string, std::string> files = listedTree;
        for (const auto& [file, text] : cases[n].changed) files[file] = text;
        for (const auto& [file, text] : files) {
            ScratchFolderTest::write(tree + "/" + file, text);
            ScratchFolderTest::write(tree + "/" + unitOf(file) + ".h", "#pragma once\n");
        }
        EXPECT_EQ(checkKnot(knotOf(root + "/" + tree, root + "/pairs.txt"), root + "/knot.txt"), cases[n].said);
    }
}

TEST_F(PlantedCirclesTest, NamesEachCoreFileThatIncludesAFeatureOrTheTopLayer) {
    write("frame/F.cpp", "#include \"frame/F.h\"\n#include <alpha/A.h>\n#include \"net/N.h\"\n");
    write("net/N.h", "#pragma once\n#include \"../beta/B.h\"\n#include \"engine/E.h\"\n");
    write("toolkit/T.cpp", "#include \"game/Top.h\"\n");
    // Not named: a feature or the top layer including the core, the core including itself.
    write("alpha/A.cpp", "#include \"frame/F.h\"\n");
    write("game/Top.cpp", "#include \"alpha/A.h\"\n#include \"toolkit/T.h\"\n");
    for (const char* h : {"frame/F", "alpha/A", "beta/B", "engine/E", "game/Top", "toolkit/T"})
        write(std::string(h) + ".h", "#pragma once\n");

    std::size_t read = 0;
    EXPECT_EQ(coreIncludesAbove(root + "/src", read), "frame/F.cpp -> alpha/A.h\nnet/N.h -> beta/B.h\n"
                                                      "toolkit/T.cpp -> game/Top.h\n");
    EXPECT_EQ(read, 11u);
}

}  // namespace
