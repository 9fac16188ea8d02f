/*
 * Edits a copy of the project's table settings, which the caller collects through Result(). The
 * constructor, ChooseFile and Detach each settle m_head and the column label first and then call
 * ShowTable, which brings the other controls in line with the path, the columns and the key.
 * Between these calls m_head is either empty or describes the file at m_table.Path. The key and
 * the number of texts per row live in their controls and enter the table only in Result().
 */
#include "ui/main_window/data_table_dlg.h"

#include "resources/string_table.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

CDataTableDlg::CDataTableDlg(const ProjectDataTable& current,
                             const std::optional<DataTableHead>& known,
                             std::function<QString()> chooseFile, QWidget* parent)
    : QDialog(parent), m_table(current), m_chooseFile(std::move(chooseFile)) {
    UseDialogFrame(this);
    setWindowTitle(UiString(Ids::kDataTableTitle));

    m_file = MakePlainLabel(QString(), this);
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_file->setWordWrap(true);
    m_columns = MakePlainLabel(QString(), this);
    m_columns->setWordWrap(true);
    m_key = new QComboBox(this);
    m_perRow = new QSpinBox(this);
    // The range has to come before the value: a QSpinBox starts with 0 to 99 and would cut a
    // larger number set first down to 99.
    m_perRow->setRange(1, kMaxTextsPerRow);
    m_perRow->setValue(m_table.TextsPerRow);
    m_choose = new QPushButton(UiString(Ids::kDataTableChoose), this);
    m_detach = new QPushButton(UiString(Ids::kDataTableDetach), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(MakePlainLabel(UiString(Ids::kDataTableKeyLabel), this));
    keyRow->addWidget(m_key, 1);
    keyRow->addWidget(MakePlainLabel(UiString(Ids::kDataTablePerRow), this));
    keyRow->addWidget(m_perRow);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(m_choose);
    fileButtons->addWidget(m_detach);
    fileButtons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_file);
    layout->addWidget(m_columns);
    layout->addLayout(keyRow);
    layout->addLayout(fileButtons);
    layout->addWidget(buttons);

    connect(m_choose, &QPushButton::clicked, this, &CDataTableDlg::ChooseFile);
    connect(m_detach, &QPushButton::clicked, this, &CDataTableDlg::Detach);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // An attached table shows its columns as the file has them now; a file
    // gone since keeps the stored key, with the reason in place of the list.
    QStringList columns;
    if (m_table.Attached()) {
        QString fault;
        // What the window already knows is reused while the file is unchanged, which spares
        // reading it again.
        if (known && known->IsCurrentFor(m_table.Path))
            m_head = known;
        else
            m_head = ReadDataTableHead(m_table.Path, fault);
        if (m_head)
            columns = m_head->Columns;
        else
            m_columns->setText(fault);
        // The stored key becomes the only column on offer, so that it is selected below and
        // Result() returns it instead of an empty key.
        if (columns.isEmpty() && !m_table.KeyColumn.empty())
            columns << ToQString(m_table.KeyColumn);
    }
    ShowTable(m_table.Path, columns, ToQString(m_table.KeyColumn));
    setMinimumWidth(420);
}

// Expects the caller to have dealt with m_columns: the label is filled here only when it is empty.
// That lets the constructor's fault text survive, and it is why the other callers clear the label
// first.
void CDataTableDlg::ShowTable(const std::string& path, const QStringList& columns,
                              const QString& key) {
    m_table.Path = path;
    const bool attached = !path.empty();
    m_file->setText(attached ? FromPath(path) : UiString(Ids::kDataTableNone));
    if (attached && !columns.isEmpty() && m_columns->text().isEmpty()) {
        const Text names = ToText(columns.join(QStringLiteral(", ")));
        m_columns->setText(
            ToQString(FormatString(LoadString(Ids::kDataTableColumns), {TextView(names)})));
    }
    if (!attached)
        m_columns->clear();
    m_key->clear();
    m_key->addItem(UiString(Ids::kDataTableNoKey));
    m_key->addItems(columns);
    // Item 0 is the entry for no key, so column i is item i + 1: with columns a, b, c and key b,
    // indexOf gives 1 and item 2 is selected. A key the table lacks gives -1 and selects item 0.
    // An empty key is not looked up, since it could match a column with an empty name.
    const qsizetype at = key.isEmpty() ? -1 : columns.indexOf(key);
    m_key->setCurrentIndex(at < 0 ? 0 : int(at) + 1);
    m_key->setEnabled(attached);
    m_perRow->setEnabled(attached);
    m_detach->setEnabled(attached);
}

// The file is read into a local first, so a cancelled choice or a failed read leaves the table,
// the head and the controls as they were. Without a chooser function the call acts as if
// cancelled.
void CDataTableDlg::ChooseFile() {
    const QString chosen = m_chooseFile ? m_chooseFile() : QString();
    if (chosen.isEmpty())
        return;
    const std::string path = ToPath(chosen);
    QString fault;
    std::optional<DataTableHead> head = ReadDataTableHead(path, fault);
    if (!head) {
        const Text reason = ToText(fault);
        ShowWarning(this, ToQString(FormatString(LoadString(Ids::kDataTableOpenFailed),
                                                 {TextView(reason)})));
        return;
    }
    // The key stays when the new table has that column; else the first
    // column, the usual place of a page's name.
    const QStringList& columns = head->Columns;
    // The current key must be read before ShowTable empties the list. With key "city", a table of
    // "url, city" keeps it and one of "url, title" gets "url". The index test keeps the text of
    // the no-key entry from passing as a column name; with that entry selected, the first column
    // is taken.
    const QString key = m_key->currentIndex() > 0 && columns.contains(m_key->currentText())
                            ? m_key->currentText()
                            : columns.value(0);
    // `columns` refers into `head` and must not be used after this move, hence m_head->Columns
    // below.
    m_head = std::move(head);
    m_columns->clear();
    ShowTable(path, m_head->Columns, key);
    // The table is usable, but a character or more of it is lost: said now,
    // before its rows make pages.
    if (m_head->Damage.any())
        ShowWarning(this, ToQString(TextDamageWarning(u"таблица данных " + Utf8ToText(path),
                                                      m_head->Damage)));
}

// The old key remains in m_table.KeyColumn; Result() leaves it out because the table is no longer
// attached.
void CDataTableDlg::Detach() {
    m_head.reset();
    m_columns->clear();
    ShowTable({}, {}, {});
}

// Starts from m_table so that fields without a control here pass through unchanged. A detached
// table gets an empty key and 1 text per row, whatever the disabled controls still show.
ProjectDataTable CDataTableDlg::Result() const {
    ProjectDataTable table = m_table;
    table.KeyColumn =
        table.Attached() && m_key->currentIndex() > 0 ? ToText(m_key->currentText()) : Text();
    table.TextsPerRow = table.Attached() ? m_perRow->value() : 1;
    return table;
}
