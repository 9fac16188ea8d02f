/*
 * Lays out one row of controls for a link group and copies their values to and from a
 * LinkGroupOptions record. The controls themselves hold the state, so ReadOptions and FrequencyOn
 * give what is on screen at that moment. Both ReadOptions and the arrow buttons take the total
 * through LinkOptionNumber, so empty or signed text means the same number to both.
 */
#include "ui/links/options_link_list_dlg.h"

#include "links/link_group_options.h"
#include "ui/kit/number_edit.h"
#include "ui/kit/ui_strings.h"
#include "ui/links/link_option_number.h"
#include "ui/links/links_strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* MakeSpinButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Holding the button down repeats clicked, so the number keeps stepping. Without focus of its
    // own, the button leaves the keyboard focus where it was.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 11);
    return button;
}

} // namespace

COptionsLinkListDlg::COptionsLinkListDlg(QWidget* parent) : QWidget(parent) {
    auto* totalLabel = new QLabel(UiString(LinkIds::kTotalLinks), this);
    m_totalLinks = new CNumberEdit(this);
    m_totalLinks->SetMaxDigits(2);
    m_totalLinks->setFixedWidth(
        m_totalLinks->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    m_up = MakeSpinButton(Qt::UpArrow, this);
    m_down = MakeSpinButton(Qt::DownArrow, this);
    auto* methodLabel = new QLabel(UiString(LinkIds::kChooseMethod), this);
    m_method = new QComboBox(this);
    // WriteOptions uses ChooseMethod as the index into this list, so the order here must match its
    // values. ReadOptions goes by the shown text instead.
    m_method->addItems({UiString(LinkIds::kInOrder), UiString(LinkIds::kRandom)});
    m_frequency = new QCheckBox(UiString(LinkIds::kFrequencyOptions), this);

    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin->addWidget(m_up);
    spin->addWidget(m_down);

    // The labels stay whole; the spacing between the three parts is what
    // gives way on a small window.
    for (QLabel* label : {totalLabel, methodLabel})
        label->setMinimumWidth(label->sizeHint().width());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(totalLabel);
    layout->addWidget(m_totalLinks);
    layout->addLayout(spin);
    layout->addSpacing(4);
    layout->addWidget(methodLabel);
    layout->addWidget(m_method);
    layout->addSpacing(4);
    layout->addWidget(m_frequency);
    // The stretch takes the surplus width, which keeps the controls together at the left.
    layout->addStretch(1);

    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    // clicked comes from the user only; setChecked in WriteOptions does not emit it, so showing a
    // record does not raise frequencyClicked.
    connect(m_frequency, &QCheckBox::clicked, this, &COptionsLinkListDlg::frequencyClicked);
}

void COptionsLinkListDlg::Step(int step) {
    const int value = LinkOptionNumber(m_totalLinks->text()) + step;
    // A step out of range is dropped and the text stays as typed: 99 does not go up and 0 does not
    // go down. An empty edit counts as 0, so the first step up shows 1.
    if (value >= 0 && value <= 99)
        m_totalLinks->setText(QString::number(value));
}

void COptionsLinkListDlg::ReadOptions(LinkGroupOptions& options) const {
    options.TotalLinks = LinkOptionNumber(m_totalLinks->text());
    const QString method = m_method->currentText();
    if (method == UiString(LinkIds::kRandom))
        options.ChooseMethod = 1;
    else if (method == UiString(LinkIds::kInOrder))
        options.ChooseMethod = 0;
    options.FrequencyOptions = m_frequency->isChecked() ? 1 : 0;
}

void COptionsLinkListDlg::WriteOptions(const LinkGroupOptions& options) {
    m_totalLinks->setText(QString::number(options.TotalLinks));
    // The list holds "По порядку" at index 0 and "Случайно" at index 1, the
    // values of ChooseMethod; another value leaves the choice as it is.
    if (options.ChooseMethod == 0 || options.ChooseMethod == 1)
        m_method->setCurrentIndex(options.ChooseMethod);
    // Any nonzero value checks the box, and ReadOptions gives it back as 1.
    m_frequency->setChecked(options.FrequencyOptions != 0);
}

bool COptionsLinkListDlg::FrequencyOn() const {
    return m_frequency->isChecked();
}
