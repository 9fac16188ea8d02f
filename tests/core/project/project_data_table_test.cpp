// The data table a project names: where its path, key column and secret are
// stored, how the path follows the project file, and that projects without
// a table are written and read exactly as before.

#include "project/project.h"
#include "project/project_data_table.h"
#include "project_test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using project_test::FixturePath;
using project_test::ReadBytes;
using project_test::WriteBytes;
namespace fs = std::filesystem;

class ProjectDataTableTest : public project_test::TempFolderTest {};

const std::string kSecret(64, 'a');

TEST_F(ProjectDataTableTest, RoundTripsTheTableKeyAndSecret) {
    fs::create_directories(m_dir / "data");
    CProject project;
    project.State().TemplateText = u"%city%";
    project.State().DataTable = {Path("data/cities.csv"), u"Город", 3, kSecret};
    ASSERT_TRUE(project.IsProjectModified());
    ASSERT_TRUE(project.SaveProject(Path("proj.zor")));
    EXPECT_FALSE(project.IsProjectModified());

    const std::string xml = ReadBytes(Path("proj.zor"));
    EXPECT_NE(xml.find("<FileName>data/cities.csv</FileName>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Secret>" + kSecret + "</Secret>"), std::string::npos) << xml;
    // After everything an older reader looks for.
    EXPECT_LT(xml.find("</LinksPage>"), xml.find("<DataTable>")) << xml;

    CProject loaded;
    ASSERT_TRUE(loaded.LoadProject(Path("proj.zor")));
    EXPECT_EQ(loaded.State().DataTable, project.State().DataTable);
    EXPECT_FALSE(loaded.IsProjectModified());

    // A project that holds a secret is readable by its owner only.
    struct stat status {};
    ASSERT_EQ(::stat(Path("proj.zor").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Each part of the table counts as a change.
    loaded.State().DataTable.KeyColumn.clear();
    EXPECT_TRUE(loaded.IsProjectModified());
}

TEST_F(ProjectDataTableTest, ReadsHandEditedCountsOfTextsPerRow) {
    struct Case {
        const char* stored;
        int read;
    };
    const Case cases[] = {{"2", 2},  {" 1000", 1000}, {"0", 1}, {"1001", 1},
                          {"-3", 1}, {"много", 1},    {"", 1}};
    CProject project;
    project.State().DataTable = {Path("cities.csv"), u"city", 7, {}};
    ASSERT_TRUE(project.SaveProject(Path("proj.zor")));
    const std::string xml = ReadBytes(Path("proj.zor"));
    const std::string written = "<TextsPerRow>7</TextsPerRow>";
    const size_t at = xml.find(written);
    ASSERT_NE(at, std::string::npos) << xml;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string edited = xml;
        edited.replace(at, written.size(),
                       std::string("<TextsPerRow>") + c.stored + "</TextsPerRow>");
        WriteBytes(Path("proj.zor"), edited);
        CProject loaded;
        ASSERT_TRUE(loaded.LoadProject(Path("proj.zor")));
        EXPECT_EQ(loaded.State().DataTable.TextsPerRow, c.read);
    }
}

TEST_F(ProjectDataTableTest, StoresThePathRelativeToTheProjectFile) {
    struct Case {
        const char* table;   // below the temporary folder
        const char* project; // below the temporary folder
        const char* stored;
    };
    const Case cases[] = {
        {"cities.csv", "proj.zor", "cities.csv"},
        {"tables/cities.csv", "proj.zor", "tables/cities.csv"},
        {"cities.csv", "sub/proj.zor", "../cities.csv"},
        {"a/b/cities.csv", "c/proj.zor", "../a/b/cities.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table + std::string(" from ") + c.project);
        EXPECT_EQ(StoredDataTablePath(Path(c.table), Path(c.project)), c.stored);
        EXPECT_EQ(ResolvedDataTablePath(c.stored, Path(c.project)), Path(c.table));
    }
    // An absolute name written by hand stays absolute.
    EXPECT_EQ(ResolvedDataTablePath("/srv/t.csv", Path("proj.zor")), "/srv/t.csv");
}

TEST_F(ProjectDataTableTest, MovingTheFolderKeepsTheTable) {
    fs::create_directories(m_dir / "job");
    WriteBytes(Path("job/cities.csv"), "city\nМосква\n");
    CProject project;
    project.State().DataTable = {Path("job/cities.csv"), u"city", 1, {}};
    ASSERT_TRUE(project.SaveProject(Path("job/proj.zor")));
    fs::rename(m_dir / "job", m_dir / "moved");

    CProject loaded;
    ASSERT_TRUE(loaded.LoadProject(Path("moved/proj.zor")));
    EXPECT_EQ(loaded.State().DataTable.Path, Path("moved/cities.csv"));

    // Saved elsewhere, the stored path is made again from the new place.
    fs::create_directories(m_dir / "other");
    ASSERT_TRUE(loaded.SaveProject(Path("other/proj.zor")));
    EXPECT_NE(ReadBytes(Path("other/proj.zor")).find("<FileName>../moved/cities.csv</FileName>"),
              std::string::npos);
}

TEST_F(ProjectDataTableTest, AProjectWithoutATableIsWrittenAsBefore) {
    CopyFixtures({"shop.zor", "shop.txt"});
    CProject project;
    ASSERT_TRUE(project.LoadProject(Path("shop.zor")));
    EXPECT_EQ(project.State().DataTable, ProjectDataTable{});
    const mode_t umask = ::umask(022);
    const bool saved = project.SaveProject(Path("again.zor")).ok();
    ::umask(umask);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadBytes(Path("again.zor")).find("DataTable"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(::stat(Path("again.zor").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);

    // A detached table keeps its secret, and the secret alone is stored.
    project.State().DataTable.Secret = kSecret;
    ASSERT_TRUE(project.SaveProject(Path("secret.zor")));
    CProject loaded;
    ASSERT_TRUE(loaded.LoadProject(Path("secret.zor")));
    EXPECT_EQ(loaded.State().DataTable, (ProjectDataTable{{}, {}, 1, kSecret}));

    // A file others could read, saved again with the secret, is for its
    // owner only from then on; a new one is created so.
    ASSERT_EQ(::stat(Path("secret.zor").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_TRUE(project.SaveProject(Path("again.zor")));
    ASSERT_EQ(::stat(Path("again.zor").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(ProjectDataTableTest, OpeningAnotherProjectOrANewOneDropsTheTable) {
    CopyFixtures({"shop.zor", "shop.txt"});
    CProject project;
    project.State().DataTable = {Path("cities.csv"), u"city", 2, kSecret};
    ASSERT_TRUE(project.LoadProject(Path("shop.zor")));
    EXPECT_EQ(project.State().DataTable, ProjectDataTable{});

    project.State().DataTable = {Path("cities.csv"), u"city", 2, kSecret};
    project.StartNewProject();
    EXPECT_EQ(project.State().DataTable, ProjectDataTable{});
}

} // namespace
