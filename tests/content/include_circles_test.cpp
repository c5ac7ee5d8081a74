// Include circles between features, read from the #include lines of src/: a circle of headers
// that include one another, through files of two feature folders or more (every folder of src/
// but the core's and game/), is named. A source includes another feature's header freely (features
// call each other's doors directly); what must not happen is a header that, through another
// feature's headers, ends up including itself.

#include "content/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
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
// a quoted name is looked up beside the including file, then under `src`; one found nowhere (a
// system or generated header) is left out.
std::map<std::string, std::set<std::string>> includeGraph(const fs::path& src, std::size_t& read) {
    std::map<std::string, std::set<std::string>> graph;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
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
            for (const fs::path& candidate : {entry.path().parent_path() / m[1].str(), src / m[1].str()}) {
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
            // The shortest way back from v to u.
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
            std::reverse(circle.begin() + 1, circle.end());  // u, v, ..., back to u
            std::set<std::string> features;
            for (const std::string& f : circle)
                if (!featureOf(f).empty()) features.insert(featureOf(f));
            if (features.size() < 2) continue;
            std::rotate(circle.begin(), std::min_element(circle.begin(), circle.end()), circle.end());
            found.insert(circle);
        }
    out.list.assign(found.begin(), found.end());
    std::stable_sort(out.list.begin(), out.list.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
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

}  // namespace
