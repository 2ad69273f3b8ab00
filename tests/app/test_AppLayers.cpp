// The program's folders stand in layers: a folder includes only folders of a
// lower layer (the README's layout table gives the same rule). A new folder
// joins the table here and in the README.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// A folder may include only folders with a smaller number, so folders that share a number may not
// include each other: tables (2) may use plots (1) but not ribbon (2).
const std::map<std::string, int>& layers()
{
    static const std::map<std::string, int> table = {
        {"widgets", 0},
        {"xlsx", 1}, {"spectra", 1}, {"panels", 1}, {"plots", 1}, {"database", 1},
        {"tables", 2},  {"ribbon", 2}, {"batch", 2},
        {"windows", 3}, {"tree", 3}, {"dataedit", 3},
        {"results", 4}, {"hca", 4}, {"dialogs", 4}, {"import", 4}, {"pretreat", 4}, {"partition", 4},
        {"varsel", 5}, {"sampledb", 5}, {"report", 5},
        {"shell", 6},
    };
    return table;
}

// Climbs two levels from the test data folder. The path must not end in a slash, or the first
// parent_path would strip only that slash.
fs::path appDir()
{
    return fs::path(VELTRANE_TEST_DATA_DIR).parent_path().parent_path() / "app";
}

bool isSource(const fs::path& p)
{
    return p.extension() == ".h" || p.extension() == ".cpp";
}

// Folders of app/ that hold sources (resources and data folders do not count).
std::set<std::string> sourceFolders()
{
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(appDir())) {
        if (!entry.is_directory())
            continue;
        // One source file at any depth is enough, and it counts for the top-level folder, whose
        // name is what the table lists.
        for (const auto& file : fs::recursive_directory_iterator(entry.path()))
            if (file.is_regular_file() && isSource(file.path())) {
                folders.insert(entry.path().filename().string());
                break;
            }
    }
    return folders;
}

} // namespace

// The include test skips folders without a layer, so this test is what makes a new folder show up.
TEST(AppLayers, EveryFolderHasALayer)
{
    for (const std::string& folder : sourceFolders())
        EXPECT_TRUE(layers().count(folder)) << "app/" << folder
                                            << " has no layer: add it to tests/app/test_AppLayers.cpp and the README";
}

TEST(AppLayers, FoldersIncludeOnlyLowerLayers)
{
    // Group 1 is the whole path and group 2 its first folder: "tables/TableViews.h" gives
    // "tables". Includes in angle brackets or without a folder do not match.
    const std::regex include(R"re(^\s*#\s*include\s+"(([a-z0-9_]+)/[^"]+)")re");
    for (const std::string& folder : sourceFolders()) {
        const auto own = layers().find(folder);
        if (own == layers().end())
            continue;
        for (const auto& file : fs::recursive_directory_iterator(appDir() / folder)) {
            if (!file.is_regular_file() || !isSource(file.path()))
                continue;
            std::ifstream in(file.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, include))
                    continue;
                // The node and algorithm libraries have folders of the same names.
                if (!fs::exists(appDir() / m[1].str()))
                    continue;
                const auto target = layers().find(m[2].str());
                // Includes within the same folder are free, and a target without a layer has no
                // number to compare.
                if (target == layers().end() || target->first == folder)
                    continue;
                // Strictly less: an include between two folders of layer 3, such as tree and
                // windows, fails as well.
                EXPECT_LT(target->second, own->second)
                    << fs::relative(file.path(), appDir()).string() << ":" << number << " includes app/" << target->first
                    << " (layer " << target->second << ") from app/" << folder << " (layer " << own->second << ")";
            }
        }
    }
}
