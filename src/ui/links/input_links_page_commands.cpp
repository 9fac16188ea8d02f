// The commands of the links page: adding, editing and deleting links of the
// active list with their questions and messages, and reading and writing a
// list as a text file. After each command the active list gets the focus.

#include "links/link_line.h"
#include "links/link_list_rows.h"
#include "output/result_files.h"
#include "platform/cp1251.h"
#include "platform/text_file.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"
#include "ui/links/add_edit_link_dlg.h"
#include "ui/links/add_edit_multiple_links_dlg.h"
#include "ui/links/input_links_page.h"
#include "ui/links/link_list_model.h"
#include "ui/links/links_strings.h"
#include "ui/links/options_link_list_dlg.h"

#include <QFileDialog>
#include <QTimer>
#include <algorithm>

namespace {

// Link files are written in Windows-1251, the code page of every other text
// file of the program, unless that would turn characters into "?"; such a
// list is written as UTF-8, which reading recognises.
TextEncoding LinkFileEncoding(TextView text) {
    const bool fits = std::all_of(text.begin(), text.end(), [](char16_t ch) {
        return ch == u'?' || CharToCp1251Byte(ch) != '?';
    });
    return fits ? TextEncoding::Cp1251 : TextEncoding::Utf8;
}

} // namespace

void CInputLinksPage::RunCommand(LinksCommand command) {
    switch (command) {
    case LinksCommand::Add:
        AddLink();
        break;
    case LinksCommand::AddSeveral:
        AddSeveralLinks();
        break;
    case LinksCommand::Edit:
        EditSelectedLink();
        break;
    case LinksCommand::EditAll:
        EditAllLinks();
        break;
    case LinksCommand::Delete:
        DeleteSelectedLink();
        break;
    case LinksCommand::DeleteAll:
        DeleteAllLinks();
        break;
    case LinksCommand::LoadFromFile:
        LoadLinksFromFile();
        break;
    case LinksCommand::SaveToFile:
        SaveLinksToFile();
        break;
    }
    RefreshColumnsAndFrequencies();
    // Posted, so that it follows whatever the command's dialogs did.
    QTimer::singleShot(0, this, &CInputLinksPage::FocusList);
}

bool CInputLinksPage::FrequencyOn() const {
    return GroupStrip(m_active)->FrequencyOn();
}

void CInputLinksPage::AppendRowsAndSelectLast(std::vector<LinkListRow> rows) {
    CLinkListModel* model = Model(m_active);
    model->AppendRows(std::move(rows));
    SelectRow(m_active, model->Count() - 1);
}

void CInputLinksPage::AddLink() {
    if (!m_linkDialog->Run(UiString(LinkIds::kCaptionAddLink), {}, {}, {}, FrequencyOn()))
        return;
    const Text line =
        ComposeLinkLine(m_linkDialog->Url(), m_linkDialog->Anchors(), m_linkDialog->Coefficient());
    AppendRowsAndSelectLast({LinkRowFromLine(line)});
}

void CInputLinksPage::AddSeveralLinks() {
    if (!m_linksDialog->Run(UiString(LinkIds::kCaptionAddLinks), {}))
        return;
    std::vector<LinkListRow> rows;
    for (const Text& line : m_linksDialog->Lines())
        rows.push_back(LinkRowFromLine(line));
    AppendRowsAndSelectLast(std::move(rows));
}

void CInputLinksPage::EditSelectedLink() {
    const int row = SelectedRow(m_active);
    if (row < 0) {
        ShowWarning(this, UiString(LinkIds::kNoLinkSelected));
        return;
    }
    EditLink(row);
}

void CInputLinksPage::EditLink(int row) {
    CLinkListModel* model = Model(m_active);
    // The row's own line, not its two columns joined: a line without a
    // coefficient must not gain the "1" the column shows.
    const ParsedLinkLine parsed = ParseLinkLine(model->RowLine(row));
    if (!m_linkDialog->Run(UiString(LinkIds::kCaptionEditLink), parsed.Url, parsed.Anchors,
                           parsed.Coefficient, FrequencyOn()))
        return;
    const Text line =
        ComposeLinkLine(m_linkDialog->Url(), m_linkDialog->Anchors(), m_linkDialog->Coefficient());
    model->ReplaceRow(row, LinkRowFromLine(line));
}

void CInputLinksPage::EditAllLinks() {
    CLinkListModel* model = Model(m_active);
    std::vector<Text> lines;
    lines.reserve(size_t(model->Count()));
    for (int row = 0; row < model->Count(); ++row)
        lines.push_back(model->RowLine(row));
    if (!m_linksDialog->Run(UiString(LinkIds::kCaptionEditAllLinks), lines))
        return;
    std::vector<LinkListRow> rows;
    for (const Text& line : m_linksDialog->Lines())
        rows.push_back(LinkRowFromLine(line));
    model->ReplaceAll(std::move(rows));
    SelectRow(m_active, model->Count() - 1);
}

void CInputLinksPage::DeleteSelectedLink() {
    const int row = SelectedRow(m_active);
    if (row < 0) {
        ShowWarning(this, UiString(LinkIds::kNoLinkSelected));
        return;
    }
    if (AskQuestion(this, UiString(LinkIds::kAskDeleteLink), QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::Warning) != QMessageBox::Yes)
        return;
    CLinkListModel* model = Model(m_active);
    model->RemoveRow(row);
    // The row that took the deleted one's place, else the one before it.
    SelectRow(m_active, std::min(row, model->Count() - 1));
}

void CInputLinksPage::DeleteAllLinks() {
    CLinkListModel* model = Model(m_active);
    if (model->Count() == 0) {
        ShowWarning(this, UiString(LinkIds::kListAlreadyEmpty));
        return;
    }
    if (AskQuestion(this, UiString(LinkIds::kAskDeleteAllLinks), QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::Warning) != QMessageBox::Yes)
        return;
    model->Clear();
}

QString CInputLinksPage::ChooseFile(bool forSaving) {
    if (m_fileChooser)
        return m_fileChooser(forSaving);
    const QString filter = QtFileFilter(UiString(Ids::kResultsFilter));
    return forSaving ? QFileDialog::getSaveFileName(this, QString(), m_fileFolder, filter)
                     : QFileDialog::getOpenFileName(this, QString(), m_fileFolder, filter);
}

void CInputLinksPage::LoadLinksFromFile() {
    const QString path = ChooseFile(false);
    if (path.isEmpty())
        return;
    Text text;
    if (ReadTextFile(ToPath(path), text) != kReadOk) {
        ShowWarning(this, FormatText(UiString(LinkIds::kCannotReadLinkFile), path));
        return;
    }
    AppendRowsAndSelectLast(LinkRowsFromText(text));
}

void CInputLinksPage::SaveLinksToFile() {
    const QString chosen = ChooseFile(true);
    if (chosen.isEmpty())
        return;
    // A name typed without an extension gets ".txt", as saved results do.
    const QString path = FromPath(WithTextExtension(ToPath(chosen)));
    Text text;
    for (const Text& line : Model(m_active)->Lines()) {
        text += line;
        text += u"\r\n";
    }
    if (!WriteTextFile(ToPath(path), text, true, LinkFileEncoding(text)))
        ShowWarning(this, FormatText(UiString(LinkIds::kCannotWriteLinkFile), path));
}
