// The project life cycle: built-in defaults, the defaults file, the modified
// mark, the title, and the start of the program.

#include "platform/data_paths.h"
#include "project/project.h"
#include "project/project_paths.h"
#include "project_test_support.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using project_test::FixturePath;
using project_test::ReadBytes;
using project_test::WriteBytes;
namespace fs = std::filesystem;

// The user data folder lies inside the test's temporary folder here, so the tests can write,
// damage and remove the defaults file without touching the real one of the user.
class ProjectLifecycle : public project_test::TempFolderTest {};

// Checks a project against freshly built settings with two default link groups and no link lines.
// It looks at the path and the template text as well, but not at the modified mark, which callers
// check themselves.
void ExpectBuiltInDefaults(const CProject& project) {
    EXPECT_EQ(project.Path(), "Untitled");
    EXPECT_TRUE(project.IsUntitled());
    EXPECT_TRUE(project.State().TemplateText.empty());
    GenerationSettings expected;
    expected.LinkGroups.assign(2, LinkGroupOptions{});
    expected.LinkLines.clear();
    EXPECT_EQ(project.State().Settings, expected);
    // The comparison above would follow any change to the defaults of LinkGroupOptions. These
    // plain numbers do not, so such a change is noticed.
    for (const LinkGroupOptions& g : project.State().Settings.LinkGroups) {
        EXPECT_EQ(g.TotalLinks, 3);
        EXPECT_EQ(g.ChooseMethod, 1);
        EXPECT_EQ(g.MinSymbolsBetweenLinks, 0);
    }
}

// A newly constructed project and a reset one must be alike, so the same check runs on both.
TEST_F(ProjectLifecycle, ResetGivesTheBuiltInDefaults) {
    CProject project;
    ExpectBuiltInDefaults(project);
    EXPECT_FALSE(project.IsProjectModified());

    ASSERT_TRUE(project.LoadProject(FixturePath("shop.zor")));
    // Five groups show that a reset restores the number of groups and not just the values inside
    // them.
    project.State().Settings.LinkGroups.resize(5);
    project.ResetProject();
    ExpectBuiltInDefaults(project);
    EXPECT_FALSE(project.IsProjectModified());
}

// Writes the defaults from a project full of links, looks at the raw file, and then reads it into
// another project. The options must arrive, while links, template and path must not.
TEST_F(ProjectLifecycle, DefaultsFileCarriesOptionsButNoLinks) {
    CProject used;
    ASSERT_TRUE(used.LoadProject(FixturePath("shop.zor")));
    ASSERT_TRUE(used.WriteDefaultsFile());

    const std::string file = JoinPath(UserDataDir(), "default.xml");
    EXPECT_EQ(DefaultsFilePath(), file);
    EXPECT_EQ(file, Path("data-home/Orvane/Verbosa/default.xml"));
    const std::string xml = ReadBytes(file);
    EXPECT_TRUE(xml.starts_with("<ZORProject>"));
    // The defaults describe no template, so the document has no element for its name.
    EXPECT_EQ(xml.find("TextForGenerationFileName"), std::string::npos);
    EXPECT_EQ(xml.find("<Link>"), std::string::npos);
    // Both groups still get their list, just without lines.
    const size_t firstList = xml.find("<LinkList></LinkList>");
    ASSERT_NE(firstList, std::string::npos) << xml;
    EXPECT_NE(xml.find("<LinkList></LinkList>", firstList + 1), std::string::npos);

    CProject fresh;
    // Reading the defaults starts a new project, so text that was there before must go.
    fresh.State().TemplateText = u"old text";
    ASSERT_TRUE(fresh.ReadDefaultsFile());
    // Dropping the link lines is the one difference expected between the project that wrote the
    // defaults and the one that read them.
    GenerationSettings expected = used.State().Settings;
    expected.LinkLines.clear();
    EXPECT_EQ(fresh.State().Settings, expected);
    EXPECT_TRUE(fresh.State().TemplateText.empty());
    // The defaults file does not become the project's path, so a later save cannot take it for the
    // project.
    EXPECT_TRUE(fresh.IsUntitled());
    EXPECT_FALSE(fresh.IsProjectModified());
}

// The count is checked before anything is written: for 0, 1 or 3 groups the call fails and no file
// appears.
TEST_F(ProjectLifecycle, DefaultsFileNeedsExactlyTwoGroups) {
    for (size_t groups : {0u, 1u, 3u}) {
        CProject project;
        project.State().Settings.LinkGroups.assign(groups, LinkGroupOptions{});
        EXPECT_FALSE(project.WriteDefaultsFile()) << groups;
        EXPECT_FALSE(fs::exists(DefaultsFilePath())) << groups;
    }
}

TEST_F(ProjectLifecycle, MissingOrBrokenDefaultsLeaveTheBuiltInOnes) {
    // Four ways to have no usable defaults: no file, a document cut short, one that lacks a
    // required element, and a folder where the file should be.
    const std::function<void()> damage[] = {
        [] {},
        [] { WriteBytes(DefaultsFilePath(), "<ZORProject><TextPage>"); },
        [] { fs::copy_file(FixturePath("no_general_options.zor"), DefaultsFilePath()); },
        [] { fs::create_directory(DefaultsFilePath()); },
    };
    for (const auto& prepare : damage) {
        // Clears what the previous round left, be it a file or a folder. The copy in the third
        // case would fail on an existing target.
        fs::remove_all(DefaultsFilePath());
        prepare();
        CProject project;
        // Starting from a loaded project shows that a failed read resets it. This is unlike a
        // failed LoadProject(), which leaves the project as it was.
        ASSERT_TRUE(project.LoadProject(FixturePath("shop.zor")));
        EXPECT_FALSE(project.ReadDefaultsFile());
        ExpectBuiltInDefaults(project);
        project.State().TemplateText = u"x";
        // Starting a new project meets the same unusable file and must also end at the built-in
        // values, with the text cleared.
        project.StartNewProject();
        ExpectBuiltInDefaults(project);
    }
}

TEST_F(ProjectLifecycle, DefaultsAlwaysGiveTwoLinkGroups) {
    // A hand-made defaults file with one group or three: the links page
    // always works on two.
    fs::copy_file(FixturePath("loose.zor"), DefaultsFilePath());
    std::string xml = ReadBytes(DefaultsFilePath());
    // The second group is found by its opening tags and its unusual link count. The line ends and
    // indentation are part of the search text, so they must match the sample exactly.
    const std::string second =
        "<LinksGroup>\r\n      <GroupLinksOption>\r\n        <TotalLinks>99999999999";
    const size_t at = xml.find(second);
    ASSERT_NE(at, std::string::npos);
    // Joins what comes before the second group to what follows it. The closing tag is searched
    // from the start of that group, so the first group's tag is not taken, and 13 is the length of
    // "</LinksGroup>".
    const std::string withOne = xml.substr(0, at) + xml.substr(xml.find("</LinksGroup>", at) + 13);
    WriteBytes(DefaultsFilePath(), withOne);
    CProject project;
    ASSERT_TRUE(project.ReadDefaultsFile());
    const auto& groups = project.State().Settings.LinkGroups;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].TotalLinks, 7);
    // The added group has the built-in count of 3, not the oversized number of the group that was
    // cut out.
    EXPECT_EQ(groups[1].TotalLinks, 3);
    EXPECT_EQ(groups[1].PutLinksInLastParagraphOnly, 1); // the global options of group 1
    EXPECT_EQ(groups[1].DoNotAllowLinksWithIdenticalAnchors, 1);
}

// Each change is applied alone to a project just recorded as saved, so a field left out of the
// comparison shows up under its own name.
TEST_F(ProjectLifecycle, EveryChangeMarksTheProjectModified) {
    using Change = std::function<void(ProjectState&)>;
    // A value set here has to differ from the one a fresh project holds, or nothing changes and
    // the case fails. When a built-in default changes, check this table for a value that now
    // equals it.
    const std::pair<const char*, Change> changes[] = {
        {"template text", [](ProjectState& s) { s.TemplateText += u" "; }},
        {"template case", [](ProjectState& s) { s.TemplateText[0] = u'П'; }},
        {"AllowedLength",
         [](ProjectState& s) { s.Settings.AllowedLength = !s.Settings.AllowedLength; }},
        {"AllowedLengthFrom", [](ProjectState& s) { s.Settings.AllowedLengthFrom = u"1"; }},
        {"AllowedLengthTo", [](ProjectState& s) { s.Settings.AllowedLengthTo = u"2"; }},
        {"EnableAutoCorrection", [](ProjectState& s) { s.Settings.EnableAutoCorrection = false; }},
        {"a switch",
         [](ProjectState& s) { s.Settings.AutoCorrection.RemoveExtraParagraph = false; }},
        {"VersionCount", [](ProjectState& s) { s.Settings.VersionCount = u"Max"; }},
        {"SkipSimilarVersion", [](ProjectState& s) { s.Settings.SkipSimilarVersion = true; }},
        {"GenerationType", [](ProjectState& s) { s.Settings.GenerationType = 0; }},
        {"InsertLinks", [](ProjectState& s) { s.Settings.InsertLinks = true; }},
        {"RemoveOption",
         [](ProjectState& s) {
             s.Settings.DeletingSimilarVersionsOptions.RemoveOption = RemoveMethod::Shingles;
         }},
        {"ShingleLength",
         [](ProjectState& s) { s.Settings.DeletingSimilarVersionsOptions.ShingleLength = 8; }},
        {"AllowedPercentOfSimilarity",
         [](ProjectState& s) {
             s.Settings.DeletingSimilarVersionsOptions.AllowedPercentOfSimilarity = 21;
         }},
        {"group count", [](ProjectState& s) { s.Settings.LinkGroups.pop_back(); }},
        {"group field", [](ProjectState& s) { s.Settings.LinkGroups[1].FrequencyOptions = 1; }},
        {"a link line",
         [](ProjectState& s) {
             // The saved state has two empty lists at this point, so this adds a line to the first
             // one.
             s.Settings.LinkLines = {{u"/a [a]"}, {}};
         }},
        {"line case",
         [](ProjectState& s) {
             // Here the line goes into the second list, which shows that the comparison looks past
             // the first.
             s.Settings.LinkLines = {{}, {u"/A [a]"}};
         }},
        {"a third list",
         [](ProjectState& s) {
             // The third list lies beyond the two link groups and must be noticed all the same.
             s.Settings.LinkLines = {{}, {}, {u"/a [a]"}};
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        CProject project;
        project.State().TemplateText = u"пример";
        project.State().Settings.LinkLines = {{u"/a [a]"}, {}};
        project.RememberSavedState();
        project.State().Settings.LinkLines = {{}, {}};
        // The second call replaces the state remembered by the first, so the changes are measured
        // against two empty lists.
        project.RememberSavedState();
        // Has to be asked before the change, to show that the mark is raised by the change itself.
        EXPECT_FALSE(project.IsProjectModified());
        change(project.State());
        EXPECT_TRUE(project.IsProjectModified());
        EXPECT_TRUE(project.NeedsSaveQuestionOnClose());
    }
}

TEST_F(ProjectLifecycle, TheModifiedMarkStaysUntilTheNextSave) {
    // Works on copies because the test saves over the project it opened.
    CopyFixtures({"shop.zor", "shop.txt"});
    CProject project;
    ASSERT_TRUE(project.LoadProject(Path("shop.zor")));
    EXPECT_FALSE(project.NeedsSaveQuestionOnClose());
    project.State().Settings.VersionCount = u"1";
    // State() is edited directly, so a difference is noticed when the project is asked. This check
    // between the two edits is therefore part of the case: it sees 1 against the saved 500, and
    // the mark then stays.
    EXPECT_TRUE(project.IsProjectModified());
    project.State().Settings.VersionCount = u"500"; // changed back
    EXPECT_TRUE(project.IsProjectModified());
    // Saving records the current state as the saved one and clears the mark.
    ASSERT_TRUE(project.SaveProject(project.Path()));
    EXPECT_FALSE(project.IsProjectModified());
}

TEST_F(ProjectLifecycle, MissingLinkListsCountAsEmpty) {
    // A fresh project has no line lists; the links page hands back two empty
    // ones. Nothing a save would keep has changed.
    CProject project;
    project.State().Settings.LinkLines = {{}, {}};
    EXPECT_FALSE(project.IsProjectModified());
    EXPECT_TRUE(project.NeedsSaveQuestionOnClose()); // untitled: always asked
}

// Covers the rule for the name in the title: drop the folder, then the last extension, unless that
// would leave nothing.
TEST(ProjectTitle, NamesTheProjectByItsFile) {
    struct Case {
        const char* path;
        const char16_t* name;
    };
    const Case cases[] = {
        {"Untitled", u"Без имени"},
        {"/home/u/proj.zor", u"proj"},
        {"/home/u/proj.old.zor", u"proj.old"},
        {"/home/my.dir/proj", u"proj"},
        {"/x/.zor", u".zor"},
        {"/x/..zor", u"."},
        {"proj.zor", u"proj"},
        {"/x/", u""},
        {"/x/Проект.zor", u"Проект"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectTitleName(c.path), c.name) << c.path;
        EXPECT_EQ(ProjectWindowTitle(c.path, u"Verbosa 2.7"), Text(c.name) + u" - Verbosa 2.7")
            << c.path;
    }
}

// Unlike the title, the question keeps the extension. The untitled project is again shown by its
// Russian name.
TEST(ProjectMessages, AskAboutTheFileByItsFullName) {
    EXPECT_EQ(SaveChangesQuestion("/home/u/Проект.zor"), u"Сохранить изменения для Проект.zor?");
    EXPECT_EQ(SaveChangesQuestion("Untitled"), u"Сохранить изменения для Без имени?");
    // A default result means success and has nothing to say.
    EXPECT_EQ(ProjectResult{}.Message(), u"");
    EXPECT_EQ(Text(kSaveProjectBeforeExitQuestion), u"Вы хотите сохранить проект перед выходом?");
    EXPECT_EQ(Text(kProjectSavedMessage), u"Проект сохранен успешно.");
}

// The command line comes first, then the last project. The default text exists in both cases but
// must not get in the way of a project that opens.
TEST_F(ProjectLifecycle, StartOpensTheCommandLineOrTheLastProject) {
    CopyFixtures({"shop.zor", "shop.txt", "loose.zor", "loose.txt"});
    WriteBytes(Path("DefaultText.txt"), "default {text|template}");
    {
        CProject project;
        // The path arrives in quotes, as a command line may pass it, and they must be removed
        // before the file is opened.
        EXPECT_TRUE(project.OpenAtStart("\"" + Path("shop.zor") + "\"", Path("loose.zor"),
                                        Path("DefaultText.txt")));
        EXPECT_EQ(project.Path(), Path("shop.zor"));
    }
    {
        CProject project;
        EXPECT_TRUE(project.OpenAtStart("", Path("loose.zor"), Path("DefaultText.txt")));
        EXPECT_EQ(project.Path(), Path("loose.zor"));
        // The opened project has a path and no changes, so closing it needs no question.
        EXPECT_FALSE(project.NeedsSaveQuestionOnClose());
    }
}

// With no project to open, the start takes its options from the defaults file and its text from
// the default text file, and returns false.
TEST_F(ProjectLifecycle, StartFallsBackToDefaultsAndTheDefaultText) {
    WriteBytes(Path("DefaultText.txt"), "default {text|template}");
    CProject seed;
    // The 77 marks the defaults file as the source, so finding it later shows that the file was
    // read.
    seed.State().Settings.VersionCount = u"77";
    ASSERT_TRUE(seed.WriteDefaultsFile());

    CProject project;
    ProjectResult fault;
    EXPECT_FALSE(project.OpenAtStart("", "Untitled", Path("DefaultText.txt"), &fault));
    EXPECT_TRUE(fault.ok()) << "a last project that is gone is not a fault to tell";
    EXPECT_TRUE(project.IsUntitled());
    EXPECT_EQ(project.State().Settings.VersionCount, u"77");
    EXPECT_EQ(project.State().TemplateText, u"default {text|template}");
    // The saved state must be recorded after the default text is filled in, or the text would
    // count as a change.
    EXPECT_FALSE(project.IsProjectModified()); // opening another asks nothing

    fs::remove(DefaultsFilePath());
    // Now nothing is left to fall back on: no defaults file and no default text. The project must
    // end at the built-in values with an empty template.
    CProject bare;
    EXPECT_FALSE(
        bare.OpenAtStart(Path("gone.zor"), "Untitled", Path("no-default-text.txt"), &fault));
    ExpectBuiltInDefaults(bare);
    // The project asked for by name says why it could not be opened.
    EXPECT_FALSE(fault.ok());
    EXPECT_EQ(fault.Message(), u"Невозможно загрузить проект.");
}

} // namespace
