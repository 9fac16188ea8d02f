/*
 * Copies five fields between a LinkGroupOptions record and one titled box of controls. The
 * controls are the only place where the values are kept, and the strip connects no signals itself,
 * so a change reaches a record when ReadOptions is called. ReadOptions leaves the other fields
 * alone; COptionsLinkListDlg fills different ones, so both can fill the same record in either
 * order.
 */
#include "ui/links/options_links_dlg.h"

#include "links/link_group_options.h"
#include "ui/kit/number_edit.h"
#include "ui/kit/ui_strings.h"
#include "ui/links/link_option_number.h"
#include "ui/links/links_strings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

COptionsLinksDlg::COptionsLinksDlg(QWidget* parent) : QWidget(parent) {
    auto* group = new QGroupBox(UiString(LinkIds::kGlobalOptions), this);
    auto* distanceLabel = new QLabel(UiString(LinkIds::kMinDistance), group);
    m_minDistance = new CNumberEdit(group);
    m_minDistance->SetMaxDigits(3);
    m_minDistance->setFixedWidth(
        m_minDistance->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    m_skipIncomplete = new QCheckBox(UiString(LinkIds::kSkipIncompleteTexts), group);
    m_lastParagraph = new QCheckBox(UiString(LinkIds::kLastParagraphOnly), group);
    auto* identicalLabel = new QLabel(UiString(LinkIds::kNoIdentical), group);
    m_identicalUrls = new QCheckBox(UiString(LinkIds::kNoIdenticalUrls), group);
    m_identicalAnchors = new QCheckBox(UiString(LinkIds::kNoIdenticalAnchors), group);

    auto* grid = new QGridLayout(group);
    grid->addWidget(distanceLabel, 0, 0);
    // Left alignment keeps the fixed-width edit next to its label when the column is wider.
    grid->addWidget(m_minDistance, 0, 1, Qt::AlignLeft);
    // Spans columns 2 to 4, above the label and the two check boxes that share the second row.
    grid->addWidget(m_skipIncomplete, 0, 2, 1, 3);
    grid->addWidget(m_lastParagraph, 1, 0, 1, 2);
    grid->addWidget(identicalLabel, 1, 2);
    grid->addWidget(m_identicalUrls, 1, 3);
    grid->addWidget(m_identicalAnchors, 1, 4);
    // Column 5 holds nothing and takes the surplus width, so the other columns stay close
    // together.
    grid->setColumnStretch(5, 1);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
}

void COptionsLinksDlg::ReadOptions(LinkGroupOptions& options) const {
    // An empty edit gives 0.
    options.MinSymbolsBetweenLinks = LinkOptionNumber(m_minDistance->text());
    options.SkipTextsNotMatchedAllTotalLinksNumbers = m_skipIncomplete->isChecked() ? 1 : 0;
    options.PutLinksInLastParagraphOnly = m_lastParagraph->isChecked() ? 1 : 0;
    options.DoNotAllowLinksWithIdenticalUrls = m_identicalUrls->isChecked() ? 1 : 0;
    options.DoNotAllowLinksWithIdenticalAnchors = m_identicalAnchors->isChecked() ? 1 : 0;
}

// Any nonzero switch shows as checked and is read back as 1, so a field holding 2 does not survive
// a write and a read unchanged.
void COptionsLinksDlg::WriteOptions(const LinkGroupOptions& options) {
    m_minDistance->setText(QString::number(options.MinSymbolsBetweenLinks));
    m_skipIncomplete->setChecked(options.SkipTextsNotMatchedAllTotalLinksNumbers != 0);
    m_lastParagraph->setChecked(options.PutLinksInLastParagraphOnly != 0);
    m_identicalUrls->setChecked(options.DoNotAllowLinksWithIdenticalUrls != 0);
    m_identicalAnchors->setChecked(options.DoNotAllowLinksWithIdenticalAnchors != 0);
}
