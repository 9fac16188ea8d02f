// Saving and opening whole projects: files written by older versions, round
// trips, the path rules of a save, and failures that must lose nothing.

#include "platform/cp1251.h"
#include "project/project.h"
#include "project/project_document.h"
#include "project/project_pages.h"
#include "project_test_support.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using project_test::FixturePath;
using project_test::ReadBytes;
using project_test::WriteBytes;
namespace fs = std::filesystem;

// Fixture samples are read through FixturePath(), while saves go to names built with Path() in the
// test's own temporary folder, so no test writes over a sample. Tests check a save by reading the
// raw bytes or by loading the result into a second CProject.
class ProjectFile : public project_test::TempFolderTest {};

// The settings shop.zor is expected to hold. They are also the starting point of the round trip
// and the yardstick for old files after a failed save, so a change to the sample must be made here
// too.
GenerationSettings ShopSettings() {
    GenerationSettings s;
    s.AllowedLength = false;
    s.AllowedLengthFrom = u"100";
    s.AllowedLengthTo = u"Unlimited";
    s.EnableAutoCorrection = true;
    // The nine switches are given by position, not by name, so their order matters. Counting from
    // zero, position 7 is RemoveExtraParagraph.
    s.AutoCorrection = AutoCorrectionOptions::FromArray(
        {true, false, true, false, true, true, false, true, false});
    s.VersionCount = u"500";
    s.SkipSimilarVersion = true;
    s.GenerationType = 0;
    s.InsertLinks = true;
    s.DeletingSimilarVersionsOptions.RemoveOption = RemoveMethod::Shingles;
    s.DeletingSimilarVersionsOptions.ShingleLength = 5;
    s.DeletingSimilarVersionsOptions.AllowedPercentOfSimilarity = 35;
    LinkGroupOptions first;
    first.TotalLinks = 2;
    first.ChooseMethod = 0;
    first.FrequencyOptions = 1;
    first.MinSymbolsBetweenLinks = 150;
    first.SkipTextsNotMatchedAllTotalLinksNumbers = 1;
    first.DoNotAllowLinksWithIdenticalUrls = 1;
    // Copying the first group keeps the options that apply to the links as a whole, such as the
    // distance of 150, equal in both groups. Only the fields that belong to one group are then
    // changed.
    LinkGroupOptions second = first;
    second.TotalLinks = 1;
    second.ChooseMethod = 1;
    second.FrequencyOptions = 0;
    s.LinkGroups = {first, second};
    // One inner list per link group, in the same order as LinkGroups: two lines for the first
    // group and one for the second. The & in the first list's second line must survive being
    // stored in XML.
    s.LinkLines = {
        {u"http://shop.ru/tea.html [зелёный чай; чёрный чай]5", u"http://shop.ru/?a=1&b=2 [Кофе]"},
        {u"/about.html [о нас]"}};
    return s;
}

// Line ends are written out as \r\n because loading must hand them back unchanged.
const Text kShopTemplate = u"{Привет|Здравствуйте}! Мы продаём зелёный чай.\r\n[кофе|чай]\r\n";

// Loads the project and its template in one call, then checks that the loaded state counts as
// saved. A load that filled the state without also recording it as the saved one would report a
// modified project here.
TEST_F(ProjectFile, OpensAProjectWrittenByEarlierVersions) {
    CProject project;
    const std::string path = FixturePath("shop.zor");
    ASSERT_TRUE(project.LoadProject(path));
    EXPECT_EQ(project.Path(), path);
    EXPECT_EQ(project.State().Settings, ShopSettings());
    EXPECT_EQ(project.State().TemplateText, kShopTemplate);
    EXPECT_FALSE(project.IsProjectModified());
    // The title takes the file name without its folder and without the .zor ending.
    EXPECT_EQ(project.WindowTitle(u"Verbosa 2.7"), u"shop - Verbosa 2.7");
}

// Odd values do not fail the load. Switches, words and numbers each have their own way of falling
// back, and the expectations below pin these down one by one.
TEST_F(ProjectFile, OpensAHandEditedProjectWithLooseValues) {
    CProject project;
    ASSERT_TRUE(project.LoadProject(FixturePath("loose.zor")));
    const GenerationSettings& s = project.State().Settings;
    EXPECT_TRUE(s.AllowedLength); // empty text
    EXPECT_EQ(s.AllowedLengthFrom, u"");
    EXPECT_EQ(s.AllowedLengthTo, u"300");
    EXPECT_TRUE(s.EnableAutoCorrection); // "no" is not "0"
    EXPECT_EQ(s.AutoCorrection, AutoCorrectionOptions::FromArray(
                                    {false, true, true, true, false, false, false, false, false}));
    EXPECT_EQ(s.VersionCount, u"Max");
    EXPECT_TRUE(s.SkipSimilarVersion);
    EXPECT_EQ(s.GenerationType, 0); // "Random" is not "random"
    EXPECT_TRUE(s.InsertLinks);
    EXPECT_EQ(s.DeletingSimilarVersionsOptions.RemoveOption,
              RemoveMethod::Shingles);                             // "EXACT" is not "exact"
    // Reading stops at the first character that is not a digit, so the leading 12 counts and the
    // letters are dropped.
    EXPECT_EQ(s.DeletingSimilarVersionsOptions.ShingleLength, 12); // "12abc"
    // Negative numbers are taken as they are, not raised to zero.
    EXPECT_EQ(s.DeletingSimilarVersionsOptions.AllowedPercentOfSimilarity, -3);
    ASSERT_EQ(s.LinkGroups.size(), 2u);
    EXPECT_EQ(s.LinkGroups[0].TotalLinks, 7);
    EXPECT_EQ(s.LinkGroups[0].ChooseMethod, 0);
    // The sample holds 99999999999 for this group, far above the largest int of 2147483647, so the
    // value is held at that limit instead of wrapping round.
    EXPECT_EQ(s.LinkGroups[1].TotalLinks, INT_MAX);
    EXPECT_EQ(s.LinkGroups[1].ChooseMethod, 1);
    EXPECT_EQ(s.LinkGroups[1].FrequencyOptions, 1);
    // These options must come out the same in each group, whichever group is looked at.
    for (const LinkGroupOptions& g : s.LinkGroups) {
        EXPECT_EQ(g.MinSymbolsBetweenLinks, 0);
        EXPECT_EQ(g.PutLinksInLastParagraphOnly, 1);
        EXPECT_EQ(g.DoNotAllowLinksWithIdenticalAnchors, 1);
        EXPECT_EQ(g.DoNotAllowLinksWithIdenticalUrls, 0);
    }
    // The empty line in the middle keeps its place, so the first list has three entries. The
    // second list has no lines but is still present, which keeps the lists in step with the
    // groups.
    const std::vector<std::vector<Text>> lines = {
        {u"/a.html?x=1&y=<2> [тег]", u"", u"/b.html [b]3"}, {}};
    EXPECT_EQ(s.LinkLines, lines);
    // This template is UTF-8, while a save writes CP1251, so loading has to cope with both
    // encodings.
    EXPECT_EQ(project.State().TemplateText, u"Шаблон в UTF-8: {да|нет}\r\n");
}

TEST_F(ProjectFile, OpensAProjectThatLacksEarlySwitches) {
    CProject project;
    ASSERT_TRUE(project.LoadProject(FixturePath("partial_switches.zor")));
    // The two switches before the missing one come from the file, the next
    // five keep their defaults, RemoveExtraParagraph is turned off, and the
    // last switch comes from the file again.
    EXPECT_EQ(project.State().Settings.AutoCorrection,
              AutoCorrectionOptions::FromArray(
                  {false, false, true, true, true, true, true, false, false}));
    EXPECT_EQ(project.State().Settings.VersionCount, u"500");
}

// Zero groups is a valid count for a project file and is not padded. The defaults file differs:
// reading it gives two groups.
TEST_F(ProjectFile, OpensAProjectWithoutLinkGroups) {
    CProject project;
    ASSERT_TRUE(project.LoadProject(FixturePath("no_link_groups.zor")));
    EXPECT_TRUE(project.State().Settings.LinkGroups.empty());
    EXPECT_TRUE(project.State().Settings.LinkLines.empty());
    // It can be saved again, and reads back the same.
    ASSERT_TRUE(project.SaveProject(Path("again.zor")));
    // A second object makes sure the compared settings come from the disk and not from what the
    // first one still holds in memory.
    CProject again;
    ASSERT_TRUE(again.LoadProject(Path("again.zor")));
    EXPECT_EQ(again.State().Settings, project.State().Settings);
}

// One edited project goes through the failing loads in turn. Nothing read from a bad file may show
// in State(), even when the fault turns up late.
TEST_F(ProjectFile, AFailedOpenLeavesTheProjectAsItWas) {
    struct Case {
        const char* name;
        std::string path;
        ProjectFault fault;
    };
    // The cases fail at different stages. With the deleted template the project document itself
    // can be read, so whatever was taken from it by then must still be kept out of the project.
    const Case cases[] = {
        {"no such file", FixturePath("nothing.zor"), ProjectFault::CannotReadProject},
        {"a folder", FixturePath(""), ProjectFault::CannotReadProject},
        {"malformed", FixturePath("malformed.zor"), ProjectFault::MalformedProject},
        {"no general options", FixturePath("no_general_options.zor"), ProjectFault::MissingElement},
        {"template deleted", FixturePath("missing_template.zor"), ProjectFault::CannotReadTemplate},
        {"template file is not XML", FixturePath("shop.txt"), ProjectFault::MalformedProject},
    };
    CProject project;
    ASSERT_TRUE(project.LoadProject(FixturePath("shop.zor")));
    // The edit gives the loop something to lose: a failed load that put back the text of shop.zor
    // or cleared the modified mark would be noticed.
    project.State().TemplateText = u"edited";
    ASSERT_TRUE(project.IsProjectModified());
    // This must be a copy. A reference to State() would change along with the project, and the
    // comparisons below would then always hold.
    const ProjectState before = project.State();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectResult result = project.LoadProject(c.path);
        EXPECT_FALSE(result);
        // The fault tells the cases apart, while the message is one general sentence for any
        // failed open. The detail must hold some text as well.
        EXPECT_EQ(result.fault, c.fault);
        EXPECT_EQ(result.Message(), u"Невозможно загрузить проект.");
        EXPECT_FALSE(result.detail.empty());
        EXPECT_EQ(project.State().Path, before.Path);
        EXPECT_EQ(project.State().TemplateText, before.TemplateText);
        EXPECT_EQ(project.State().Settings, before.Settings);
        EXPECT_TRUE(project.IsProjectModified());
    }
}

// Starts from the shop settings and adds values that are easily lost on the way through XML: empty
// text, a negative number, a third group, blank lines and markup characters.
TEST_F(ProjectFile, RoundTripsEverySetting) {
    CProject project;
    GenerationSettings settings = ShopSettings();
    settings.AllowedLengthTo = u"";
    settings.DeletingSimilarVersionsOptions.ShingleLength = -2;
    LinkGroupOptions third = settings.LinkGroups[0]; // the global options stay those of group 1
    third.TotalLinks = 0;
    third.ChooseMethod = 1;
    third.FrequencyOptions = 0;
    settings.LinkGroups.push_back(third);
    // The three lines test three rules: an empty line is kept, spaces at the edges go, and the
    // characters < > & " ' come back as themselves.
    settings.LinkLines.push_back({u"", u"  /x [y]  ", u"/<a>&\"' [q]"});
    project.State().Settings = settings;
    // The template is not part of the XML, so &amp; must stay these five characters and not turn
    // into a plain &. The text also has a blank line and no line end at its close.
    project.State().TemplateText = u"Строка 1\r\nСтрока 2 <b>&amp;</b>\r\n\r\n{a|b}";
    ASSERT_TRUE(project.IsProjectModified());
    ASSERT_TRUE(project.SaveProject(Path("proj.zor")));
    EXPECT_FALSE(project.IsProjectModified());

    CProject loaded;
    ASSERT_TRUE(loaded.LoadProject(Path("proj.zor")));
    EXPECT_EQ(loaded.State().Settings.LinkLines[2][1], u"/x [y]"); // edges trimmed
    // The expected value takes over the trimmed form, so that the comparison of the whole settings
    // covers the rest.
    settings.LinkLines[2][1] = u"/x [y]";
    EXPECT_EQ(loaded.State().Settings, settings);
    EXPECT_EQ(loaded.State().TemplateText, project.State().TemplateText);
    EXPECT_EQ(loaded.Path(), Path("proj.zor"));

    // The template is 8-bit text beside the project, line ends unchanged.
    EXPECT_EQ(ReadBytes(Path("proj.txt")), EncodeCp1251(project.State().TemplateText));
    const std::string xml = ReadBytes(Path("proj.zor"));
    // The document begins directly with its root element, without an XML declaration.
    EXPECT_TRUE(xml.starts_with("<ZORProject>")) << xml;
    // Only the bare file name is stored. Loading looks for it in the project's own folder.
    EXPECT_NE(xml.find("<TextForGenerationFileName>proj.txt</TextForGenerationFileName>"),
              std::string::npos);
}

// A path without an extension gets .zor, and an existing extension is kept whatever it is. The
// template name is the project name with its last extension replaced by .txt.
TEST_F(ProjectFile, SaveDerivesTheFileNamesFromThePath) {
    struct Case {
        const char* given;
        const char* project;
        const char* templateFile;
        const char16_t* title;
    };
    // In "my.dir/proj" the dot belongs to the folder, so the file still counts as having no
    // extension. "proj.old.zor" loses only the last part and gives proj.old.txt. For ".zor" the
    // template is ".txt", yet the title keeps ".zor", since nothing would be left without it.
    const Case cases[] = {
        {"proj", "proj.zor", "proj.txt", u"proj"},
        {"my.dir/proj", "my.dir/proj.zor", "my.dir/proj.txt", u"proj"},
        {"proj.old.zor", "proj.old.zor", "proj.old.txt", u"proj.old"},
        {"proj.abc", "proj.abc", "proj.txt", u"proj"},
        {".zor", ".zor", ".txt", u".zor"},
        {"Проект", "Проект.zor", "Проект.txt", u"Проект"},
    };
    // Made beforehand because a save into a missing folder fails, as the next test shows.
    fs::create_directory(Path("my.dir"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        CProject project;
        project.State().TemplateText = u"text";
        ASSERT_TRUE(project.SaveProject(Path(c.given)));
        // Path() reports the name actually written, with .zor added where needed, not the one
        // passed in.
        EXPECT_EQ(project.Path(), Path(c.project));
        EXPECT_TRUE(fs::exists(Path(c.project)));
        EXPECT_EQ(ReadBytes(Path(c.templateFile)), "text");
        EXPECT_EQ(project.WindowTitle(u"V"), Text(c.title) + u" - V");
        // Loading by the derived name shows that the template name stored inside the project
        // agrees with the file written beside it.
        CProject loaded;
        EXPECT_TRUE(loaded.LoadProject(Path(c.project)));
        EXPECT_EQ(loaded.State().TemplateText, u"text");
    }
}

// After a refused save the project must be as unsaved as before: still untitled and still
// modified, so the user can try another path.
TEST_F(ProjectFile, SaveRefusesPathsItCannotUse) {
    struct Case {
        std::string path;
        ProjectFault fault;
    };
    // A save wants a folder in the path and refuses a bare name, whereas an open accepts one and
    // takes it from the current folder.
    const Case cases[] = {
        {"proj.zor", ProjectFault::NoFolder},
        {"proj", ProjectFault::NoFolder},
        // The template would be written over the project file.
        {Path("proj.txt"), ProjectFault::TemplateWouldReplaceProject},
        {Path("missing-folder/proj.zor"), ProjectFault::CannotWriteProject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CProject project;
        project.State().TemplateText = u"changed";
        const ProjectResult result = project.SaveProject(c.path);
        EXPECT_EQ(result.fault, c.fault);
        EXPECT_EQ(result.Message(), u"Невозможно сохранить проект.");
        EXPECT_EQ(project.Path(), "Untitled");
        EXPECT_TRUE(project.IsProjectModified());
    }
    // The clash of names must be found before anything is written, so the refused proj.txt does
    // not come into being.
    EXPECT_FALSE(fs::exists(Path("proj.txt")));
}

// A fresh project has two link groups but no line lists yet.
TEST_F(ProjectFile, SavesAFreshProjectWithEmptyLinkLists) {
    CProject project;
    ASSERT_EQ(project.State().Settings.LinkGroups.size(), 2u);
    ASSERT_TRUE(project.State().Settings.LinkLines.empty());
    ASSERT_TRUE(project.SaveProject(Path("fresh.zor")));
    const std::string xml = ReadBytes(Path("fresh.zor"));
    // One empty list is written for each of the two groups, although LinkLines itself has no
    // entries. The second search starts one character after the first hit, so it cannot find the
    // same list again.
    const size_t first = xml.find("<LinkList></LinkList>");
    ASSERT_NE(first, std::string::npos) << xml;
    EXPECT_NE(xml.find("<LinkList></LinkList>", first + 1), std::string::npos) << xml;
    CProject loaded;
    ASSERT_TRUE(loaded.LoadProject(Path("fresh.zor")));
    EXPECT_EQ(loaded.State().Settings.LinkGroups, project.State().Settings.LinkGroups);
    // The lists come back as two empty ones, not as none. The extra parentheses keep the macro
    // from splitting its argument at the comma inside the braces.
    EXPECT_EQ(loaded.State().Settings.LinkLines, (std::vector<std::vector<Text>>{{}, {}}));
    EXPECT_FALSE(loaded.IsProjectModified());
}

// The file name the project stores is only ever a name in the project's own
// folder.
TEST_F(ProjectFile, StoredTemplateNameNeverLeavesTheFolder) {
    // Two files share a name but not their contents, so the loaded text tells which folder it was
    // read from.
    fs::create_directory(Path("p"));
    WriteBytes(Path("secret.txt"), "outside");
    WriteBytes(Path("p/secret.txt"), "inside");
    const std::string shop = ReadBytes(FixturePath("shop.zor"));
    struct Case {
        const char* stored;
        bool ok;
    };
    // Folder parts are dropped up to the last slash or backslash, so "../secret.txt" and
    // "..\\secret.txt" both become secret.txt beside the project. "sub/" leaves an empty name and
    // ".." names a folder, so these are refused along with the empty name.
    for (const Case& c : {Case{"../secret.txt", true},
                          {"..\\secret.txt", true},
                          {"/etc/../tmp/../../secret.txt", true},
                          {"..", false},
                          {"sub/", false},
                          {"", false}}) {
        SCOPED_TRACE(c.stored);
        std::string xml = shop;
        // The closing < is part of the search text so that the whole stored name is replaced. If
        // the sample stopped holding it, replace() would throw at the position npos.
        const std::string from = "<TextForGenerationFileName>shop.txt<";
        xml.replace(xml.find(from), from.size(),
                    std::string("<TextForGenerationFileName>") + c.stored + "<");
        WriteBytes(Path("p/p.zor"), xml);
        CProject project;
        const ProjectResult result = project.LoadProject(Path("p/p.zor"));
        EXPECT_EQ(result.ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(project.State().TemplateText, u"inside");
        } else {
            EXPECT_EQ(result.fault, ProjectFault::BadTemplateName);
        }
    }
}

TEST_F(ProjectFile, OpensARelativePathFromTheCurrentFolder) {
    CopyFixtures({"shop.zor", "shop.txt"});
    // The current folder belongs to the whole process, so it has to be put back for the tests that
    // follow.
    const fs::path previous = fs::current_path();
    fs::current_path(m_dir);
    CProject project;
    // The outcome is kept and asserted later. A failing ASSERT_TRUE here would return at once and
    // leave the process in the temporary folder.
    const bool opened = project.LoadProject("shop.zor").ok();
    fs::current_path(previous);
    ASSERT_TRUE(opened);
    EXPECT_EQ(project.State().TemplateText, kShopTemplate);
}

// Damaged copies of a good project: cut at every byte, or with a markup
// character dropped in. Each is read the way an open reads it and either
// loads or fails; one of them also goes through a whole open.
TEST_F(ProjectFile, DamagedFilesOpenOrFailCleanly) {
    const std::string good = ReadBytes(FixturePath("shop.zor"));
    std::vector<std::string> damaged;
    // The cut stops one byte short of the full length, so the whole file is not among the cut
    // copies. With the six replacements per byte, a file of 100 bytes would give 100 + 600 = 700
    // inputs.
    for (size_t cut = 0; cut < good.size(); ++cut)
        damaged.push_back(good.substr(0, cut));
    for (size_t at = 0; at < good.size(); ++at) {
        // The character overwrites a byte, so the length stays the same. The zero byte stays
        // inside the std::string and does not end it.
        for (char c : {'<', '>', '/', '&', '\0', '\xFF'}) {
            std::string bytes = good;
            bytes[at] = c;
            damaged.push_back(bytes);
        }
    }
    size_t read = 0;
    for (const std::string& bytes : damaged) {
        // Fresh objects for each input keep values read from one damaged copy out of the next.
        ProjectDocument document;
        GenerationSettings settings;
        Text name;
        // The steps run in this order and stop at the first failure; an input counts as read when
        // each of them succeeds.
        if (document.LoadFromBytes(bytes) &&
            document.ReadElementText("ZORProject/TextForGenerationFileName", name) &&
            ReadTextPage(document, settings) &&
            ReadLinksPage(document, settings.LinkGroups, settings.LinkLines))
            ++read;
    }
    // At least one input is intact, because putting < over an existing < changes nothing. At least
    // one must fail, since the cut at 0 leaves an empty document.
    EXPECT_GT(read, 0u);
    EXPECT_LT(read, damaged.size());

    // The template is put in place so that the broken document is the only reason for the failure.
    CopyFixtures({"shop.txt"});
    WriteBytes(Path("shop.zor"), good.substr(0, good.size() / 2));
    CProject project;
    const ProjectResult result = project.LoadProject(Path("shop.zor"));
    EXPECT_EQ(result.fault, ProjectFault::MalformedProject);
    EXPECT_EQ(result.Message(), u"Невозможно загрузить проект.");
}

// Saves over an existing project that cannot complete must leave the old
// files whole.
class FailedSave : public ProjectFile {
protected:
    // Tries to save a different project over the old pair and checks that the failure left no
    // trace in the files or in the unsaved project. PlaceOldFiles() must run first, because the
    // comparison uses the bytes it keeps.
    void ExpectOldFilesKept(const std::string& zor, const std::string& txt) {
        CProject project;
        project.State().TemplateText = u"new text";
        project.State().Settings.VersionCount = u"7";
        if (m_newLinkLines > 0)
            project.State().Settings.LinkLines = {
                std::vector<Text>(m_newLinkLines, u"http://example.com/page [anchor]1"), {}};
        const ProjectResult result = project.SaveProject(zor);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Message(), u"Невозможно сохранить проект.");
        EXPECT_EQ(project.Path(), "Untitled");
        EXPECT_TRUE(project.IsProjectModified());
        // Comparing raw bytes also catches a file that was cut short or partly overwritten. The
        // load further down then shows that the two files still belong together.
        EXPECT_EQ(ReadBytes(zor), m_oldProject);
        EXPECT_EQ(ReadBytes(txt), m_oldTemplate);
        CProject old;
        EXPECT_TRUE(old.LoadProject(zor));
        EXPECT_EQ(old.State().Settings, ShopSettings());
        // A save works through temporary files with this mark in their names, and a failed one
        // must not leave any behind.
        for (const auto& entry : fs::directory_iterator(fs::path(zor).parent_path()))
            EXPECT_EQ(entry.path().string().find(".verbosa-tmp-"), std::string::npos)
                << entry.path();
    }
    // Puts the shop pair under the given names. The template name stored in the document is
    // changed to match, since the load in ExpectOldFilesKept() would otherwise look for shop.txt.
    void PlaceOldFiles(const std::string& zor, const std::string& txt) {
        m_oldProject = ReadBytes(FixturePath("shop.zor"));
        m_oldTemplate = ReadBytes(FixturePath("shop.txt"));
        const std::string name = fs::path(txt).filename().string();
        std::string xml = m_oldProject;
        const std::string from = ">shop.txt<";
        xml.replace(xml.find(from), from.size(), ">" + name + "<");
        // The altered document is what lands on the disk, so it is also what later comparisons
        // must use.
        m_oldProject = xml;
        WriteBytes(zor, m_oldProject);
        WriteBytes(txt, m_oldTemplate);
    }
    std::string m_oldProject;
    std::string m_oldTemplate;
    size_t m_newLinkLines = 0; // link lines of the project that fails to save
};

// Finds out by trying to write, since mode bits say nothing about a user such as root who may
// ignore them. Removing a probe that was never created is not an error.
bool FolderPermissionsHold(const std::string& folder) {
    const std::string probe = folder + "/probe";
    WriteBytes(probe, "x");
    const bool written = fs::exists(probe);
    fs::remove(probe);
    return !written;
}

// A read-only folder whose files are read-only too: nothing there can be
// written (a writable file in it would be written in place).
TEST_F(FailedSave, KeepsTheOldFilesInAReadOnlyFolder) {
    // The order matters: the files have to be placed while the folder can still be written, and
    // its permissions are taken away last.
    fs::create_directory(Path("ro"));
    PlaceOldFiles(Path("ro/proj.zor"), Path("ro/proj.txt"));
    ::chmod(Path("ro/proj.zor").c_str(), 0444);
    ::chmod(Path("ro/proj.txt").c_str(), 0444);
    ::chmod(Path("ro").c_str(), 0555);
    // For a user who is not held back by permissions the save would succeed, and the test would
    // fail without showing anything about failed saves.
    if (!FolderPermissionsHold(Path("ro")))
        GTEST_SKIP() << "this user writes into read-only folders";
    ExpectOldFilesKept(Path("ro/proj.zor"), Path("ro/proj.txt"));
}

// A full disk: the project document (about a megabyte of link lines) does
// not fit, so neither file changes.
TEST_F(FailedSave, KeepsTheOldFilesOnAFullDisk) {
    const std::string small = Path("small");
    // The folder has to exist before the mount, because it serves as the mount point.
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "); needs root where mounts are allowed";
    // Placed after the mount so that the files lie on the small file system. Files put there
    // earlier would be hidden by it.
    PlaceOldFiles(small + "/proj.zor", small + "/proj.txt");
    // Each line has 33 characters, so 30000 of them come to 990000 bytes before any markup,
    // against 65536 bytes of room. The old pair still has to fit, so the size of the mount cannot
    // shrink freely.
    m_newLinkLines = 30000;
    ExpectOldFilesKept(small + "/proj.zor", small + "/proj.txt");
    ::umount(small.c_str());
}

// The temporary file of a save takes a shortened name, so a file name at the
// file system's limit can still be saved.
TEST_F(ProjectFile, SavesUnderTheLongestFileName) {
    // 251 characters and the 4 of ".zor" make 255, the usual limit for a name on Linux file
    // systems. A temporary name built by adding to the full name would be too long.
    const std::string stem(251, 'p');
    CProject project;
    project.State().TemplateText = u"long";
    ASSERT_TRUE(project.SaveProject(Path(stem + ".zor")));
    EXPECT_EQ(ReadBytes(Path(stem + ".txt")), "long");
}

// The folder blocks just the template, so the fault must name the template and not the project
// file. The project stays untitled, and the folder must not be removed to make way.
TEST_F(FailedSave, ReportsATemplateThatCannotBeWritten) {
    fs::create_directory(Path("proj.txt")); // a folder where the template goes
    CProject project;
    const ProjectResult result = project.SaveProject(Path("proj.zor"));
    EXPECT_EQ(result.fault, ProjectFault::CannotWriteTemplate);
    EXPECT_EQ(project.Path(), "Untitled");
    EXPECT_TRUE(fs::is_directory(Path("proj.txt")));
}

} // namespace
