/*
 * Edits the caller's filter settings through a reference, so that object must outlive the dialog.
 * The constructor fills the controls from it, and accept() writes them back. The mode changes only
 * the caption and the confirm button's text; no deletion happens here.
 */
#include "ui/main_window/deleting_options_dlg.h"

#include "ui/kit/dialog_look.h"
#include "ui/kit/ui_strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDeletingOptionsDlg::CDeletingOptionsDlg(SimilarityOptions& settings, Mode mode, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_controls(this) {
    UseDialogFrame(this);
    const bool deleteNow = mode == Mode::DeleteNow;
    setWindowTitle(
        UiString(deleteNow ? Ids::kDeletingCaptionDelete : Ids::kDeletingCaptionOptions));

    auto* note = MakePlainLabel(UiString(Ids::kDeletingHtmlNote), this);
    m_confirm =
        new QPushButton(UiString(deleteNow ? Ids::kDeletingDeleteButton : Ids::kDialogOk), this);
    auto* cancel = new QPushButton(UiString(Ids::kDialogCancel), this);
    m_confirm->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    m_controls.AddTo(layout);
    layout->addWidget(note);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_controls.Show(m_settings);
}

// The button's connection to QDialog::accept arrives here because the slot is virtual. The
// settings are stored before the base class closes the dialog, so they are ready when exec()
// returns.
void CDeletingOptionsDlg::accept() {
    m_controls.Store(m_settings);
    QDialog::accept();
}
