// Projects keep every character the user typed: a project that Windows-1251
// can hold is written as it always was, any other in UTF-8 with a
// declaration, and both read back unchanged.

#include "../support/unicode_samples.h"
#include "platform/cp1251.h"
#include "project/project.h"
#include "project_test_support.h"

#include <gtest/gtest.h>

namespace {

using project_test::ReadBytes;
using project_test::WriteBytes;
using unicode_samples::kSamples;

// Compared as a prefix of the saved file, so its quotes, spacing and letter case have to match
// exactly.
constexpr char kUtf8Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

class ProjectUnicode : public project_test::TempFolderTest {};

TEST_F(ProjectUnicode, TemplatesAndLinkLinesReadBackUnchanged) {
    for (const auto& sample : kSamples) {
        SCOPED_TRACE(sample.name);
        const Text text(sample.text);
        CProject project;
        project.State().TemplateText = u"{" + text + u"|b}\r\n" + text;
        project.State().Settings.LinkLines = {{u"http://x.ru/ [" + text + u"]"}, {}};
        // Each sample is saved over the files of the one before, so a save must replace the old
        // content entirely.
        ASSERT_TRUE(project.SaveProject(Path("proj.zor")));

        CProject loaded;
        ASSERT_TRUE(loaded.LoadProject(Path("proj.zor")));
        EXPECT_EQ(loaded.State().TemplateText, project.State().TemplateText);
        EXPECT_EQ(loaded.State().Settings.LinkLines, project.State().Settings.LinkLines);
        // Filling in the loaded values must not count as an edit.
        EXPECT_FALSE(loaded.IsProjectModified());
    }
}

TEST_F(ProjectUnicode, OnlyProjectsWindows1251CannotHoldAreWrittenAsUtf8) {
    for (const auto& sample : kSamples) {
        SCOPED_TRACE(sample.name);
        CProject project;
        project.State().TemplateText = sample.text;
        ASSERT_TRUE(project.SaveProject(Path("proj.zor")));
        const std::string xml = ReadBytes(Path("proj.zor"));
        // Saving proj.zor also writes the template as plain text to proj.txt beside it, and both
        // files must agree on the encoding.
        const std::string templateBytes = ReadBytes(Path("proj.txt"));
        // Bytes that would read back as UTF-8 go out as UTF-8 as well.
        const bool asUtf8 = !sample.fitsCp1251 || Text(sample.text) == u"Рё";
        // The two letters compared above are the bytes D0 B8 in Windows-1251, and the same bytes
        // are one valid UTF-8 letter, "и". Written the old way, the template would read back as a
        // different text.
        if (asUtf8) {
            EXPECT_TRUE(xml.starts_with(kUtf8Declaration)) << xml;
            EXPECT_EQ(templateBytes, TextToUtf8(sample.text));
        } else {
            // The Windows-1251 form has no declaration at all; the file begins with its root
            // element.
            EXPECT_TRUE(xml.starts_with("<ZORProject>")) << xml;
            EXPECT_EQ(templateBytes, EncodeCp1251(sample.text));
        }
    }
}

TEST_F(ProjectUnicode, AForeignLinkLineAloneDeclaresUtf8) {
    CProject project;
    // This text fits Windows-1251, so the Greek link line is the one reason for UTF-8.
    project.State().TemplateText = u"просто текст";
    project.State().Settings.LinkLines = {{u"http://x.gr/ [Ελλάδα]"}, {}};
    ASSERT_TRUE(project.SaveProject(Path("proj.zor")));
    EXPECT_TRUE(ReadBytes(Path("proj.zor")).starts_with(kUtf8Declaration));
    CProject loaded;
    ASSERT_TRUE(loaded.LoadProject(Path("proj.zor")));
    EXPECT_EQ(loaded.State().Settings.LinkLines[0][0], u"http://x.gr/ [Ελλάδα]");
    EXPECT_EQ(loaded.State().TemplateText, u"просто текст");
}

TEST_F(ProjectUnicode, ATemplateReEncodedByHandStillOpens) {
    CProject project;
    project.State().TemplateText = u"Καλημέρα";
    ASSERT_TRUE(project.SaveProject(Path("proj.zor")));
    // Edited since in an editor that wrote Windows-1251: not valid UTF-8.
    WriteBytes(Path("proj.txt"), EncodeCp1251(u"Привет"));
    CProject loaded;
    // The project was saved as UTF-8, yet the template must be read by what its bytes are now.
    ASSERT_TRUE(loaded.LoadProject(Path("proj.zor")));
    EXPECT_EQ(loaded.State().TemplateText, u"Привет");
    // Falling back to Windows-1251 is not damage, so nothing is reported.
    EXPECT_FALSE(loaded.DamagedTemplate());
}

// A UTF-8 template with a damaged byte opens, and the project says where.
TEST_F(ProjectUnicode, ATemplateWithADamagedByteOpensAndIsNamed) {
    CProject project;
    ASSERT_TRUE(project.SaveProject(Path("proj.zor")));
    WriteBytes(Path("proj.txt"), "Привет\xFF мир");
    CProject loaded;
    ASSERT_TRUE(loaded.LoadProject(Path("proj.zor")));
    EXPECT_EQ(loaded.State().TemplateText, u"Привет\uFFFD мир");
    ASSERT_TRUE(loaded.DamagedTemplate());
    EXPECT_EQ(loaded.DamagedTemplate()->path, Path("proj.txt"));
    // Counted in bytes from 0: the six Cyrillic letters take two bytes each and fill 0 to 11,
    // which puts the bad byte at 12.
    EXPECT_EQ(loaded.DamagedTemplate()->damage.firstBadByte, 12);
    // The report belongs to the loaded project and must go away with it.
    loaded.StartNewProject();
    EXPECT_FALSE(loaded.DamagedTemplate());
}

} // namespace
