// Every picture the program names in its sources is in its resources: a
// button, menu entry or ribbon action never shows an empty place.

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The picture names written as literals in the program's and the node
// library's sources, without their ":/res/" prefix.
std::set<std::string> namedPictures()
{
    const fs::path root = fs::path(VELTRANE_TEST_DATA_DIR).parent_path().parent_path();
    const std::regex literal(R"re("(?::/res/|res/)?([A-Za-z0-9_ -]+\.(?:png|ico))")re");
    std::set<std::string> names;
    for (const char* folder : {"app", "nodes"})
        for (const auto& file : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& p = file.path();
            if (!file.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h"))
                continue;
            std::ifstream in(p);
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (auto it = std::sregex_iterator(s.begin(), s.end(), literal); it != std::sregex_iterator(); ++it)
                names.insert((*it)[1]);
        }
    return names;
}

} // namespace

TEST(Pictures, EveryPictureTheSourcesNameIsInTheResources)
{
    const std::set<std::string> names = namedPictures();
    // The two pictures the program reads from its folder, not its resources.
    const std::set<std::string> besideTheProgram = {"splash.png", "background.png"};
    ASSERT_GT(names.size(), 200u);
    for (const std::string& name : names) {
        if (besideTheProgram.count(name) != 0)
            continue;
        const QString path = QStringLiteral(":/res/") + QString::fromStdString(name);
        EXPECT_TRUE(QFile::exists(path)) << name;
        EXPECT_FALSE(QImage(path).isNull()) << name;
    }
}
