// The manual shipped in data/manual: every page is well-formed XHTML (so
// any browser and any XML tool reads it the same way), and every local link,
// anchor and image it names exists, so no page of the installed manual
// leads nowhere. The checker is tried on planted faults first, so a silent
// checker cannot make the real manual pass.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// `ids` is filled after a successful parse, so it stays empty for a page that could not be read.
struct Page {
    pugi::xml_document document;
    std::set<std::string> ids;
};

// Binary mode keeps the bytes as they are on disk, so the offset in a parse error points into the
// real file.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// XML knows five named entities; an HTML one such as &nbsp; is not
// well-formed XHTML, and pugixml leaves it in the text without complaint.
void CheckEntities(const std::string& name, const std::string& bytes,
                   std::vector<std::string>& problems) {
    // Matches an ampersand that does not start one of the five names or a numeric reference:
    // "&nbsp;" and a bare "&" are hits, "&amp;" and "&#160;" are not. One hit is enough, so a page
    // gets at most one such problem.
    static const std::regex entity("&(?!(amp|lt|gt|quot|apos|#[0-9]+|#x[0-9a-fA-F]+);)");
    if (std::regex_search(bytes, entity))
        problems.push_back(name + ": an entity XML does not know (write the character itself)");
}

// Looks at the children and below, not at the node passed in; called with the document, it
// therefore includes the root element.
void CollectIds(const pugi::xml_node& node, std::set<std::string>& ids) {
    for (const pugi::xml_node& child : node.children()) {
        if (const pugi::xml_attribute id = child.attribute("id"))
            ids.insert(id.value());
        CollectIds(child, ids);
    }
}

bool HasScheme(const std::string& target) {
    // "http:" and "mailto:" match and mark a target as not local, while "b.html#x" has no colon
    // and is checked as a file.
    static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    return std::regex_search(target, scheme);
}

// Every href and src of a page, with the element that carries it.
void CollectTargets(const pugi::xml_node& node, std::vector<std::string>& targets) {
    for (const pugi::xml_node& child : node.children()) {
        for (const char* attribute : {"href", "src"}) {
            if (const pugi::xml_attribute a = child.attribute(attribute))
                targets.push_back(a.value());
        }
        CollectTargets(child, targets);
    }
}

// Checks the manual in `folder`; returns one line per problem found.
std::vector<std::string> CheckManual(const fs::path& folder) {
    std::vector<std::string> problems;
    std::map<std::string, Page> pages;
    bool allParsed = true;
    // Does not descend into subfolders, so the pages are those lying directly in the folder, keyed
    // by file name.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".html")
            continue;
        const std::string name = entry.path().filename().string();
        const std::string bytes = ReadAll(entry.path());
        CheckEntities(name, bytes, problems);
        // The entry is made before parsing, so a broken page still counts as present and links to
        // it are not reported as missing files. References into a std::map stay valid while more
        // pages are added.
        Page& page = pages[name];
        const pugi::xml_parse_result parsed =
            page.document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default);
        if (!parsed) {
            problems.push_back(name + ": not well-formed at byte " + std::to_string(parsed.offset) +
                               ": " + parsed.description());
            // The remaining pages are still checked, but a broken page may have lost links, so the
            // search for unreachable pages is given up.
            allParsed = false;
            continue;
        }
        if (std::string(page.document.document_element().name()) != "html")
            problems.push_back(name + ": the root element is not <html>");
        CollectIds(page.document, page.ids);
    }
    if (!pages.count("index.html"))
        problems.push_back("index.html is missing");

    const fs::path root = fs::weakly_canonical(folder);
    std::set<std::string> reached;
    std::vector<std::string> queue{"index.html"};
    std::map<std::string, std::vector<std::string>> linksOf;
    for (auto& [name, page] : pages) {
        std::vector<std::string> targets;
        CollectTargets(page.document, targets);
        for (const std::string& target : targets) {
            if (target.empty() || HasScheme(target))
                continue;
            // "b.html#x" splits into the file "b.html" and the fragment "x". "#top" has an empty
            // file and means the page itself. Without a hash, find() gives npos and the whole
            // target is the file.
            const size_t hash = target.find('#');
            const std::string file = target.substr(0, hash);
            const std::string fragment = hash == std::string::npos ? "" : target.substr(hash + 1);
            const std::string targetPage = file.empty() ? name : file;
            if (!file.empty()) {
                // weakly_canonical also accepts paths that do not exist, so a missing file can
                // still be tested for lying outside the folder.
                const fs::path resolved = fs::weakly_canonical(folder / file);
                const std::string relative = fs::relative(resolved, root).generic_string();
                // Comes before the test for existence, because a link out of the folder is wrong
                // even if its file is there. The rfind from position 0 asks whether the path
                // starts with "..".
                if (file.front() == '/' || relative.rfind("..", 0) == 0) {
                    problems.push_back(name + ": " + target + " leads out of the manual");
                    continue;
                }
                if (!fs::is_regular_file(resolved)) {
                    problems.push_back(name + ": " + target + " does not exist");
                    continue;
                }
            }
            const auto linked = pages.find(targetPage);
            // Images and other files are not in `pages`: they need to exist, but have no anchors
            // and lead to no further page.
            if (linked != pages.end()) {
                linksOf[name].push_back(targetPage);
                if (!fragment.empty() && !linked->second.ids.count(fragment))
                    problems.push_back(name + ": " + target + " names an anchor that is missing");
            }
        }
    }
    // Every page can be reached from the contents page (unknown while a
    // page could not be read).
    if (!allParsed)
        return problems;
    while (!queue.empty()) {
        const std::string name = queue.back();
        queue.pop_back();
        // A page already seen is not expanded again, so pages that link to each other do not keep
        // the loop running.
        if (!reached.insert(name).second)
            continue;
        for (const std::string& next : linksOf[name])
            queue.push_back(next);
    }
    for (const auto& [name, page] : pages) {
        if (!reached.count(name))
            problems.push_back(name + ": no link leads to it from index.html");
    }
    return problems;
}

// The folders are made first, as ofstream does not create them. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before the checker reads it.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The body goes in unchanged and the frame around it is well-formed, so a fault can come just from
// the body.
std::string PageWith(const std::string& body) {
    return "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
           "<meta charset=\"utf-8\" /><title>t</title></head><body>" +
           body + "</body></html>\n";
}

} // namespace

TEST(Manual, CheckerFindsPlantedFaults) {
    struct Case {
        const char* what;
        std::string indexBody;
        const char* expected; // part of the one problem reported
    };
    // Each faulty page has exactly one fault. That is why the other bodies also link to b.html:
    // without that link the orphan problem would be reported on top.
    const Case cases[] = {
        {"sound pages", "<p><a href=\"b.html#x\">b</a> <img src=\"i.png\" alt=\"\" /></p>", ""},
        {"unclosed element", "<p><a href=\"b.html\">b</a>", "not well-formed"},
        {"HTML entity", "<p>a&nbsp;b <a href=\"b.html\">b</a></p>", "entity"},
        {"missing page", "<p><a href=\"b.html\">b</a> <a href=\"c.html\">c</a></p>",
         "c.html does not exist"},
        {"missing image", "<p><a href=\"b.html\">b</a><img src=\"none.png\" alt=\"\" /></p>",
         "none.png does not exist"},
        {"missing anchor", "<p><a href=\"b.html#nowhere\">b</a></p>", "anchor that is missing"},
        {"missing own anchor", "<p><a href=\"#top\">t</a> <a href=\"b.html\">b</a></p>",
         "anchor that is missing"},
        {"link out of the folder", "<p><a href=\"b.html\">b</a><a href=\"../x.css\">x</a></p>",
         "leads out of the manual"},
        {"orphan page", "<p>nothing</p>", "b.html: no link leads to it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The process id keeps test runs at the same time apart. The manual lies one level down,
        // so that "../x.css" leaves it but stays inside the test's own folder.
        const fs::path folder = fs::temp_directory_path() /
                                ("verbosa-manual-test-" + std::to_string(getpid())) / "manual";
        fs::remove_all(folder.parent_path());
        WriteFile(folder.parent_path() / "x.css", "");
        WriteFile(folder / "i.png", "png");
        WriteFile(folder / "index.html", PageWith(c.indexBody));
        // Supplies the anchor "x" for the sound case and an outside link, which the checker has to
        // pass over.
        WriteFile(folder / "b.html",
                  PageWith("<h2 id=\"x\">x</h2><a href=\"http://example.com/\">w</a>"));
        const std::vector<std::string> problems = CheckManual(folder);
        // Removed before the checks, since a failing ASSERT leaves the test at once and would skip
        // a later cleanup.
        fs::remove_all(folder.parent_path());
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // Stops here unless there is exactly one problem, so front() below has an element to
            // return.
            ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
            EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
        }
    }
}

TEST(Manual, ShippedPagesAreWellFormedAndTheirLinksExist) {
    const fs::path folder = fs::path(VERBOSA_SOURCE_DATA_DIR) / "manual";
    // Checked first because listing a folder that does not exist would throw instead of giving a
    // readable failure.
    ASSERT_TRUE(fs::is_regular_file(folder / "index.html"));
    // Adds one failure per problem without stopping, so a single run shows them all.
    for (const std::string& problem : CheckManual(folder))
        ADD_FAILURE() << problem;
}
