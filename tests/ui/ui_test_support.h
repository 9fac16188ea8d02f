#pragma once
// Shared set-up of the window tests: the settings file and the user data
// folder live in a temporary folder, so tests never touch the real ones,
// and message boxes can be answered by the test.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR into a fresh
// temporary folder. Call before the first use of the settings store.
inline std::unique_ptr<QTemporaryDir> UseTemporaryUserFolders() {
    auto dir = std::make_unique<QTemporaryDir>();
    const QString root = dir->path();
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/data"));
    QDir().mkpath(root + QStringLiteral("/runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/runtime")));
    return dir;
}

// Answers the message boxes that open from now on, one answer each, in
// order; records their texts. A box that opens when no answer is left is
// closed with Escape and recorded too, so a test never hangs. While several
// are alive, only the newest answers, so an earlier one cannot take the
// boxes meant for a later one.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(std::vector<QMessageBox::StandardButton> answers)
        : m_answers(std::move(answers)), m_previous(Newest()) {
        Newest() = this;
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    ~MessageBoxAnswerer() {
        if (Newest() == this)
            Newest() = m_previous;
    }
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    const QStringList& Texts() const { return m_texts; }
    size_t Unanswered() const { return m_answers.size() - m_next; }

private:
    static MessageBoxAnswerer*& Newest() {
        static MessageBoxAnswerer* newest = nullptr;
        return newest;
    }

    void Poll() {
        if (Newest() != this)
            return;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_lastBox)
            return;
        m_lastBox = box;
        m_texts.append(box->text());
        if (m_next < m_answers.size()) {
            if (QAbstractButton* button = box->button(m_answers[m_next++])) {
                button->click();
                return;
            }
        }
        box->reject();
    }

    std::vector<QMessageBox::StandardButton> m_answers;
    MessageBoxAnswerer* m_previous;
    size_t m_next = 0;
    QStringList m_texts;
    QTimer m_timer;
    QPointer<QMessageBox> m_lastBox;
};

// Runs `action` on the first modal dialog of type T that opens, then
// returns; for dialogs that are not message boxes.
template <typename T> void OnNextDialog(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}
